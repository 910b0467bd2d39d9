// On frame 1 opens title 06, sub-pane 06_03, and clicks item 06_03_08; on frames 2, 3 and 4 changes one
// value box each, from "2" to "4", from "10" to "15" and from "5" to "8" (each step is complete as soon as
// the box holds the new value); on frame 5 clicks a fixed area of the picture.
#include "questions/bank3/CTM1234.h"

namespace q1234 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_03").Items("06_03_08").Blink("06_03", "06_03_08", "T06"),
    Edit(2, "m_pEdit1", Box(416, 281, 442, 294), "2"),
    Edit(3, "m_pEdit2", Box(416, 321, 442, 333), "10"),
    Edit(4, "m_pEdit3", Box(416, 366, 442, 378), "5"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_03_08")),
    Row(2, 1, EditBecomes("m_pEdit1", "4")),
    Row(3, 1, EditBecomes("m_pEdit2", "15")),
    Row(4, 1, EditBecomes("m_pEdit3", "8")),
    Row(5, 1, LDown(Hot(415, 505, 131, 157))),
};

constexpr CQuestionScript kScript { 1234, 6, kSetup, kRows };
} // namespace q1234

CTM_SCRIPTED_DEFINE(CTM1234, CTM1234_CALLBACKS, q1234::kScript)
