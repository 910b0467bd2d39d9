// Opens title 06, sub-pane 06_05 and clicks item 06_05_11; changes the value box from "50" to "100", then
// clicks the fixed area.
#include "questions/bank3/CTM1220.h"

namespace q1220 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_05").Items("06_05_11").Blink("06_05", "06_05_11", "T06"),
    Edit(2, "m_pEdit1", Box(438, 261, 477, 274), "50"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_05_11")),
    Row(2, 1, EditBecomes("m_pEdit1", "100")),
    Row(3, 1, LDown(Hot(415, 505, 112, 136))),
};

constexpr CQuestionScript kScript { 1220, 4, kSetup, kRows };
} // namespace q1220

CTM_SCRIPTED_DEFINE(CTM1220, CTM1220_CALLBACKS, q1220::kScript)
