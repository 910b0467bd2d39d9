// On frame 1 opens title 06, sub-pane 06_06, and clicks item 06_06_01; on frames 2, 3 and 4 changes one
// value box each, from "50" to "100", from "1.0" to "10" and from "0" to "10"; on frame 5 clicks a fixed
// area of the picture.
#include "questions/bank3/CTM1236.h"

namespace q1236 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_06").Items("06_06_01").Blink("06_06", "06_06_01", "T06"),
    Edit(2, "m_pEdit1", Box(326, 435, 355, 452), "50"),
    Edit(3, "m_pEdit2", Box(326, 479, 355, 495), "1.0"),
    Edit(4, "m_pEdit3", Box(326, 523, 355, 539), "0"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_06_01")),
    Row(2, 1, EditBecomes("m_pEdit1", "100")),
    Row(3, 1, EditBecomes("m_pEdit2", "10")),
    Row(4, 1, EditBecomes("m_pEdit3", "10")),
    Row(5, 1, LDown(Hot(386, 473, 290, 315))),
};

constexpr CQuestionScript kScript { 1236, 6, kSetup, kRows };
} // namespace q1236

CTM_SCRIPTED_DEFINE(CTM1236, CTM1236_CALLBACKS, q1236::kScript)
