// Item 03_04, a source file and the blend mode "强光" chosen, two boxes ticked, then the confirming click.
#include "questions/bank2/CTM1150.h"
#include "questions/bank1/ItemLists.h"

namespace q1150 {
using namespace script;

// Row 2 picks by index: 1 is "月季花.dvn", so reordering the list changes the answer.
constexpr const char* kFiles[] = { "红玫瑰.jpg", "月季花.dvn", "小鸭.jpg", "草莓.jpg", "绿叶.jpg", "风景.jpg", "熊.jpg" };

// Each control has a step of its own, 2 to 5, so the rows take them in that order instead of
// checking them together at the last click.
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("03").Items("03_04").Blink("03_04", "T03"),
    Combo(2, "m_pCombo1", Box(316, 179, 536, 400), kFiles, 0),
    Combo(3, "m_pCombo2", Box(317, 304, 404, 624), ItemLists::L6, 0),
    CheckUnset(4, "m_pCheck1", Box(250, 387, 260, 398)),
    CheckUnset(5, "m_pCheck2", Box(494, 449, 503, 460)),
};

// The 11 in row 3 indexes the shared list ItemLists::L6, so a change to that list can shift the
// answer here.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_04")),
    Row(2, 1, ComboSelects("m_pCombo1", 1)),
    Row(3, 1, ComboSelects("m_pCombo2", 11)),
    Row(4, 1, Clicked("m_pCheck1", 1)),
    Row(5, 1, Clicked("m_pCheck2", 1)),
    Row(6, 1, LDown(Hot(584, 670, 174, 203))),
};

constexpr CQuestionScript kScript { 1150, 7, kSetup, kRows };
} // namespace q1150

CTM_SCRIPTED_DEFINE(CTM1150, CTM1150_CALLBACKS, q1150::kScript)
