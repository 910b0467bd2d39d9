// Clicks item 06_02_01 (title 06, sub-pane 06_02) on frame 1; opens the save-as dialog on frame 2; with the
// name box changed from "红玫瑰.jpg" to "素描.jpg" clicks a fixed area of the dialog picture on frame 3; changes
// the value box from "10" to "8" on frame 4; clicks a fixed area on frame 5.
#include "questions/bank3/CTM1257.h"

namespace q1257 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Origin(1, 26).Panes("06", "06_02").Items("06_02_01").Blink("06_02", "06_02_01", "T06"),
    Menu(2, "m_pMenu2").Origin(1, 26).Panes("01").Items("01_07").Blink("01_07", "T01"),
    Edit(3, "m_pEdit1", Box(264, 257, 501, 272), "红玫瑰.jpg"),
    Edit(4, "m_pEdit2", Box(303, 214, 322, 230), "10"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_02_01")),
    Row(2, 1, Item("01_07")),
    Row(2, 2, Key(0x53, kShift | kCtrl)),
    Row(3, 1, LDown(Hot(517, 597, 252, 279)).If(Text("m_pEdit1") == "素描.jpg")),
    Row(4, 1, EditBecomes("m_pEdit2", "8")),
    Row(5, 1, LDown(Hot(480, 565, 156, 182))),
};

constexpr CQuestionScript kScript { 1257, 6, kSetup, kRows };
} // namespace q1257

CTM_SCRIPTED_DEFINE(CTM1257, CTM1257_CALLBACKS, q1257::kScript)
