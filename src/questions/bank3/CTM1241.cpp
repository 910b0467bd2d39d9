// On frame 1 clicks a small area at the left of the picture; on frame 2 clicks anywhere in a large area of
// it; on frame 3 either opens title 05 and clicks item 05_04 (method 1) or presses Ctrl+Shift+I (method 2);
// on frame 4 opens title 06, sub-pane 06_09, and clicks item 06_09_04; on frames 5 and 6 changes the value
// boxes from "4" to "6" and from "8" to "10"; on frame 7 clicks a fixed area of the picture.
#include "questions/bank3/CTM1241.h"

namespace q1241 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(3, "m_pMenu1").Origin(1, 26).Panes("05").Items("05_04").Blink("05_04", "T05"),
    Menu(4, "m_pMenu2").Origin(1, 26).Panes("06", "06_09").Items("06_09_04").Blink("06_09", "06_09_04", "T06"),
    Edit(5, "m_pEdit1", Box(416, 282, 442, 296), "4"),
    Edit(6, "m_pEdit2", Box(416, 321, 442, 333), "8"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(37, 65, 152, 175))),
    Row(2, 1, LDown(Hot(83, 432, 112, 494))),
    Row(3, 1, Item("05_04")),
    Row(3, 2, Key(0x49, kShift | kCtrl)),
    Row(4, 1, Item("06_09_04")),
    Row(5, 1, EditBecomes("m_pEdit1", "6")),
    Row(6, 1, EditBecomes("m_pEdit2", "10")),
    Row(7, 1, LDown(Hot(415, 504, 130, 161))),
};

constexpr CQuestionScript kScript { 1241, 8, kSetup, kRows };
} // namespace q1241

CTM_SCRIPTED_DEFINE(CTM1241, CTM1241_CALLBACKS, q1241::kScript)
