// Opens title 06, sub-pane 06_04 and clicks item 06_04_02; changes the one value box from "1.0" to "2.0" (or
// "2") and finishes with a click on a fixed area of the dialog picture.
#include "questions/bank3/CTM1217.h"

namespace q1217 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_04").Items("06_04_02").Blink("06_04", "06_04_02", "T06"),
    Edit(2, "m_pEdit1", Box(390, 353, 433, 371), "1.0"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_04_02")),
    Row(2, 1, EditBecomes("m_pEdit1", "2.0")),
    Row(2, 1, EditBecomes("m_pEdit1", "2")),
    Row(3, 1, LDown(Hot(415, 502, 209, 234))),
};

constexpr CQuestionScript kScript { 1217, 4, kSetup, kRows };
} // namespace q1217

CTM_SCRIPTED_DEFINE(CTM1217, CTM1217_CALLBACKS, q1217::kScript)
