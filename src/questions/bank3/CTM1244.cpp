// On frame 1 opens title 06, sub-pane 06_10, and clicks item 06_10_03; on frame 2 changes the value box from
// "5" to "20"; on frame 3 clicks a fixed area of the picture.
#include "questions/bank3/CTM1244.h"

namespace q1244 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_10").Items("06_10_03").Blink("06_10", "06_10_03", "T06"),
    Edit(2, "m_pEdit1", Box(460, 308, 497, 321), "5"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_10_03")),
    Row(2, 1, EditBecomes("m_pEdit1", "20")),
    Row(3, 1, LDown(Hot(415, 505, 160, 184))),
};

constexpr CQuestionScript kScript { 1244, 4, kSetup, kRows };
} // namespace q1244

CTM_SCRIPTED_DEFINE(CTM1244, CTM1244_CALLBACKS, q1244::kScript)
