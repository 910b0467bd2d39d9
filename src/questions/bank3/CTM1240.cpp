// On frame 1 opens title 06, sub-pane 06_09, and clicks item 06_09_03; on frames 2, 3 and 4 changes one
// value box each, from "10" to "20", from "5" to "1" and from "5" to "8" (each step is complete as soon as
// the box holds the new value); on frame 5 clicks a fixed area of the picture.
#include "questions/bank3/CTM1240.h"

namespace q1240 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_09").Items("06_09_03").Blink("06_09", "06_09_03", "T06"),
    Edit(2, "m_pEdit1", Box(416, 281, 442, 294), "10"),
    Edit(3, "m_pEdit2", Box(416, 321, 442, 333), "5"),
    Edit(4, "m_pEdit3", Box(416, 365, 442, 378), "5"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_09_03")),
    Row(2, 1, EditBecomes("m_pEdit1", "20")),
    Row(3, 1, EditBecomes("m_pEdit2", "1")),
    Row(4, 1, EditBecomes("m_pEdit3", "8")),
    Row(5, 1, LDown(Hot(413, 504, 131, 157))),
};

constexpr CQuestionScript kScript { 1240, 6, kSetup, kRows };
} // namespace q1240

CTM_SCRIPTED_DEFINE(CTM1240, CTM1240_CALLBACKS, q1240::kScript)
