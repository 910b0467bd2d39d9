// Opens menu title 06, item 06_04 and its sub-pane item 06_04_01, changes a field from "20" to "5" and
// confirms with a click.
#include "questions/bank3/CTM1214.h"

namespace q1214 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_04").Items("06_04_01").Blink("06_04", "06_04_01", "T06"),
    Edit(2, "m_pEdit1", Box(390, 378, 432, 396), "20"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_04_01")),
    Row(2, 1, EditBecomes("m_pEdit1", "5")),
    Row(3, 1, LDown(Hot(416, 504, 183, 209))),
};

constexpr CQuestionScript kScript { 1214, 4, kSetup, kRows };
} // namespace q1214

CTM_SCRIPTED_DEFINE(CTM1214, CTM1214_CALLBACKS, q1214::kScript)
