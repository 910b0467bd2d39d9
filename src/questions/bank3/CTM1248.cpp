// Opens title 06, sub-pane 06_13 and clicks item 06_13_04; it changes the one value box from "8" to "5",
// then clicks the confirming area on frame 3.
#include "questions/bank3/CTM1248.h"

namespace q1248 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_13").Items("06_13_04").Blink("06_13", "06_13_04", "T06"),
    Edit(2, "m_pEdit1", Box(391, 354, 433, 371), "8"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_13_04")),
    Row(2, 1, EditBecomes("m_pEdit1", "5")),
    Row(3, 1, LDown(Hot(416, 501, 209, 235))),
};

constexpr CQuestionScript kScript { 1248, 4, kSetup, kRows };
} // namespace q1248

CTM_SCRIPTED_DEFINE(CTM1248, CTM1248_CALLBACKS, q1248::kScript)
