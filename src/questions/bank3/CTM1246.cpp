// Opens title 06, sub-pane 06_12 and clicks item 06_12_07; in the dialog it changes the three value boxes
// from "2" to "1", from "4" to "2" and from "3" to "2", then clicks the confirming area on frame 5.
#include "questions/bank3/CTM1246.h"

namespace q1246 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_12").Items("06_12_07").Blink("06_12", "06_12_07", "T06"),
    Edit(2, "m_pEdit1", Box(416, 281, 442, 294), "2"),
    Edit(3, "m_pEdit2", Box(416, 321, 442, 333), "4"),
    Edit(4, "m_pEdit3", Box(416, 365, 442, 378), "3"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_12_07")),
    Row(2, 1, EditBecomes("m_pEdit1", "1")),
    Row(3, 1, EditBecomes("m_pEdit2", "2")),
    Row(4, 1, EditBecomes("m_pEdit3", "2")),
    Row(5, 1, LDown(Hot(416, 505, 130, 158))),
};

constexpr CQuestionScript kScript { 1246, 6, kSetup, kRows };
} // namespace q1246

CTM_SCRIPTED_DEFINE(CTM1246, CTM1246_CALLBACKS, q1246::kScript)
