// On frame 1 clicks a fixed area of the picture; on frame 2 opens title 06, sub-pane 06_08, and clicks item
// 06_08_03; on frames 3, 4 and 5 changes one value box each, from "25" to "40", from "10" to "15" and from
// "11" to "15" (each step is complete as soon as the box holds the new value); on frame 6 clicks a fixed
// area of the picture.
#include "questions/bank3/CTM1237.h"

namespace q1237 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(2, "m_pMenu").Origin(1, 26).Panes("06", "06_08").Items("06_08_03").Blink("06_08", "06_08_03", "T06"),
    Edit(3, "m_pEdit1", Box(416, 281, 442, 294), "25"),
    Edit(4, "m_pEdit2", Box(416, 320, 442, 333), "10"),
    Edit(5, "m_pEdit3", Box(416, 366, 442, 378), "11"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(625, 771, 472, 502))),
    Row(2, 1, Item("06_08_03")),
    Row(3, 1, EditBecomes("m_pEdit1", "40")),
    Row(4, 1, EditBecomes("m_pEdit2", "15")),
    Row(5, 1, EditBecomes("m_pEdit3", "15")),
    Row(6, 1, LDown(Hot(414, 505, 131, 156))),
};

constexpr CQuestionScript kScript { 1237, 7, kSetup, kRows };
} // namespace q1237

CTM_SCRIPTED_DEFINE(CTM1237, CTM1237_CALLBACKS, q1237::kScript)
