// On frame 1 clicks a fixed area of the picture; on frame 2 opens title 06, sub-pane 06_10, and clicks item
// 06_10_05; on frame 3 changes the value box from "47" to "60" (the step is complete as soon as the box
// holds the new value); on frame 4 clicks a fixed area of the picture.
#include "questions/bank3/CTM1243.h"

namespace q1243 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(2, "m_pMenu").Origin(1, 26).Panes("06", "06_10").Items("06_10_05").Blink("06_10", "06_10_05", "T06"),
    Edit(3, "m_pEdit1", Box(415, 354, 445, 370), "47"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(624, 769, 463, 493))),
    Row(2, 1, Item("06_10_05")),
    Row(3, 1, EditBecomes("m_pEdit1", "60")),
    Row(4, 1, LDown(Hot(415, 500, 210, 234))),
};

constexpr CQuestionScript kScript { 1243, 5, kSetup, kRows };
} // namespace q1243

CTM_SCRIPTED_DEFINE(CTM1243, CTM1243_CALLBACKS, q1243::kScript)
