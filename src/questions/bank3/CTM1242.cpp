// On frame 1 opens title 06, sub-pane 06_10, and clicks item 06_10_02; on frame 2 sets five value boxes,
// from "4" to "8", from "110" to "100", from "145" to "140", from "89" to "80" and from "45" to "60", and
// confirms with a click on the dialog's button area, which tests all five at once.
#include "questions/bank3/CTM1242.h"

namespace q1242 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_10").Items("06_10_02").Blink("06_10", "06_10_02", "T06"),
    Edit(2, "m_pEdit1", Box(354, 156, 391, 169), "4"),
    Edit(2, "m_pEdit2", Box(337, 211, 375, 224), "110"),
    Edit(2, "m_pEdit3", Box(337, 241, 375, 254), "145"),
    Edit(2, "m_pEdit4", Box(337, 270, 375, 283), "89"),
    Edit(2, "m_pEdit5", Box(337, 300, 375, 314), "45"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_10_02")),
    Row(2, 1, LDown(Hot(456, 543, 150, 177)).If(Text("m_pEdit1") == "8", Text("m_pEdit2") == "100", Text("m_pEdit3") == "140", Text("m_pEdit4") == "80", Text("m_pEdit5") == "60")),
};

constexpr CQuestionScript kScript { 1242, 3, kSetup, kRows };
} // namespace q1242

CTM_SCRIPTED_DEFINE(CTM1242, CTM1242_CALLBACKS, q1242::kScript)
