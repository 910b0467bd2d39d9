// The page of item 02_21_02 with a check box, an edit box and two combo boxes.
#include "questions/bank1/CTM1002.h"

namespace q1002 {
using namespace script;

// Sel compares zero-based positions, so the order of the entries is part of the answer: 2 is 存储时提问
// here and 0 is 使用小写 below.
constexpr const char* kSaveModes[] = { "总不存储", "总是存储", "存储时提问" };
constexpr const char* kCases[] = { "使用小写", "使用大写" };

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("02", "02_21").Items("02_21_02").Blink("02_21_02", "02_21", "T02"),
    CheckUnset(2, "m_pCheck", Box(65, 337, 74, 346)),
    Edit(2, "m_pEdit", Box(180, 369, 196, 386), "2"),
    Combo(2, "m_pCombo1", Box(179, 234, 278, 355), kSaveModes, 0),
    Combo(2, "m_pCombo2", Box(179, 266, 278, 405), kCases, 1),
};

// Hot gives both x bounds before the y bounds, unlike Box: the click must land in x 458..542, y
// 213..235, with all four conditions true at once.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("02_21_02")),
    Row(2, 1, LDown(Hot(458, 542, 213, 235)).If(State("m_pCheck") == 1, Text("m_pEdit") == "4", Sel("m_pCombo1") == 2,
        Sel("m_pCombo2") == 0)),
};

constexpr CQuestionScript kScript { 1002, 3, kSetup, kRows };
} // namespace q1002

CTM_SCRIPTED_DEFINE(CTM1002, CTM1002_CALLBACKS, q1002::kScript)
