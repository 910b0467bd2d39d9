// On frame 1 opens title 06, sub-pane 06_03, and clicks item 06_03_01; on frames 2, 3 and 4 changes one
// value box each, from "50" to "40", from "15" to "20" and from "3" to "5" (each step is complete as soon as
// the box holds the new value); on frame 5 clicks a fixed area of the picture.
#include "questions/bank3/CTM1233.h"

namespace q1233 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_03").Items("06_03_01").Blink("06_03", "06_03_01", "T06"),
    Edit(2, "m_pEdit1", Box(416, 281, 442, 294), "50"),
    Edit(3, "m_pEdit2", Box(416, 321, 442, 333), "15"),
    Edit(4, "m_pEdit3", Box(416, 366, 442, 379), "3"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_03_01")),
    Row(2, 1, EditBecomes("m_pEdit1", "40")),
    Row(3, 1, EditBecomes("m_pEdit2", "20")),
    Row(4, 1, EditBecomes("m_pEdit3", "5")),
    Row(5, 1, LDown(Hot(415, 504, 134, 158))),
};

constexpr CQuestionScript kScript { 1233, 6, kSetup, kRows };
} // namespace q1233

CTM_SCRIPTED_DEFINE(CTM1233, CTM1233_CALLBACKS, q1233::kScript)
