// Clicks through three frames and types the text "绿叶" into an edit box. After two more clicks it runs three
// menu commands in a row, each also reachable by a shortcut:
#include "questions/bank3/CTM1202.h"

namespace q1202 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Edit(4, "m_pEdit1", Box(90, 142, 166, 195), ""),
    Menu(7, "m_pMenu1").Origin(1, 26).Panes("05").Items("05_01").Blink("05_01", "T05"),
    Menu(8, "m_pMenu2").Origin(1, 26).Panes("02").Items("02_06").Blink("02_06", "T02"),
    Menu(10, "m_pMenu3").Origin(1, 26).Panes("02").Items("02_09").Blink("02_09", "T02"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(38, 64, 286, 308))),
    Row(2, 1, LDown(Hot(65, 88, 52, 75))),
    Row(3, 1, LDown(Hot(81, 354, 127, 343))),
    Row(4, 1, EditBecomes("m_pEdit1", "绿叶")),
    Row(5, 1, LDown(Hot(740, 766, 50, 77))),
    Row(6, 1, LDown(Hot(370, 526, 207, 337))),
    Row(7, 1, Item("05_01")),
    Row(7, 2, Key(0x41, kCtrl)),
    Row(8, 1, Item("02_06")),
    Row(8, 2, Key(0x43, kCtrl)),
    Row(9, 1, LDown(Hot(79, 360, 92, 350))),
    Row(10, 1, Item("02_09")),
    Row(10, 2, Key(0x56, kCtrl | kShift)),
};

constexpr CQuestionScript kScript { 1202, 11, kSetup, kRows };
} // namespace q1202

CTM_SCRIPTED_DEFINE(CTM1202, CTM1202_CALLBACKS, q1202::kScript)
