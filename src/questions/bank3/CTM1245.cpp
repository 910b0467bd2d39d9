// On frame 1 clicks a fixed area of the picture; on frame 2 opens title 06, sub-pane 06_12, and clicks item
// 06_12_06; on frames 3, 4 and 5 changes one value box each, from "2" to "4", from "8" to "10" and from "1"
// to "2"; on frame 6 clicks a fixed area of the picture.
#include "questions/bank3/CTM1245.h"

namespace q1245 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(2, "m_pMenu").Origin(1, 26).Panes("06", "06_12").Items("06_12_06").Blink("06_12", "06_12_06", "T06"),
    Edit(3, "m_pEdit1", Box(416, 281, 442, 295), "2"),
    Edit(4, "m_pEdit2", Box(416, 320, 442, 334), "8"),
    Edit(5, "m_pEdit3", Box(416, 365, 442, 379), "1"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(625, 768, 434, 462))),
    Row(2, 1, Item("06_12_06")),
    Row(3, 1, EditBecomes("m_pEdit1", "4")),
    Row(4, 1, EditBecomes("m_pEdit2", "10")),
    Row(5, 1, EditBecomes("m_pEdit3", "2")),
    Row(6, 1, LDown(Hot(416, 504, 133, 157))),
};

constexpr CQuestionScript kScript { 1245, 7, kSetup, kRows };
} // namespace q1245

CTM_SCRIPTED_DEFINE(CTM1245, CTM1245_CALLBACKS, q1245::kScript)
