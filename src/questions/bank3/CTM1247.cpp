// Opens title 06, sub-pane 06_12 and clicks item 06_12_10; it changes the three value boxes from "4" to
// "10", from "0" to "5" and from "10" to "6", then clicks the confirming area on frame 5.
#include "questions/bank3/CTM1247.h"

namespace q1247 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_12").Items("06_12_10").Blink("06_12", "06_12_10", "T06"),
    Edit(2, "m_pEdit1", Box(416, 281, 442, 294), "4"),
    Edit(3, "m_pEdit2", Box(416, 321, 442, 333), "0"),
    Edit(4, "m_pEdit3", Box(416, 365, 442, 378), "10"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_12_10")),
    Row(2, 1, EditBecomes("m_pEdit1", "10")),
    Row(3, 1, EditBecomes("m_pEdit2", "5")),
    Row(4, 1, EditBecomes("m_pEdit3", "6")),
    Row(5, 1, LDown(Hot(416, 505, 130, 157))),
};

constexpr CQuestionScript kScript { 1247, 6, kSetup, kRows };
} // namespace q1247

CTM_SCRIPTED_DEFINE(CTM1247, CTM1247_CALLBACKS, q1247::kScript)
