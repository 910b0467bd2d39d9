// Opens title 06, sub-pane 06_14 and clicks item 06_14_02; in the dialog it changes the one value box from
// "10.0" to "20" (or "20.0"), then clicks a fixed area of the dialog picture on frame 3.
#include "questions/bank3/CTM1250.h"

namespace q1250 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_14").Items("06_14_02").Blink("06_14", "06_14_02", "T06"),
    Edit(2, "m_pEdit1", Box(388, 506, 429, 525), "10.0"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_14_02")),
    Row(2, 1, EditBecomes("m_pEdit1", "20")),
    Row(2, 1, EditBecomes("m_pEdit1", "20.0")),
    Row(3, 1, LDown(Hot(414, 499, 362, 387))),
};

constexpr CQuestionScript kScript { 1250, 4, kSetup, kRows };
} // namespace q1250

CTM_SCRIPTED_DEFINE(CTM1250, CTM1250_CALLBACKS, q1250::kScript)
