// Opens title 06, sub-pane 06_02 and clicks item 06_02_06; on a single dialog picture it changes both value
// boxes from "10" to "8" and moves the choice of two radio buttons from the first to the second; all four
// values are tested together when the fixed area is clicked.
#include "questions/bank3/CTM1230.h"

namespace q1230 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_02").Items("06_02_06").Blink("06_02", "06_02_06", "T06"),
    Edit(2, "m_pEdit1", Box(343, 175, 380, 188), "10"),
    Edit(2, "m_pEdit2", Box(343, 205, 380, 218), "10"),
    Radio(2, "m_pCheck1", Box(236, 255, 247, 266), 1),
    Radio(2, "m_pCheck2", Box(350, 255, 361, 266), 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_02_06")),
    Row(2, 1, LDown(Hot(478, 567, 168, 193)).If(Text("m_pEdit1") == "8", Text("m_pEdit2") == "8", State("m_pCheck1") == 0, State("m_pCheck2") == 1)),
};

constexpr CQuestionScript kScript { 1230, 3, kSetup, kRows };
} // namespace q1230

CTM_SCRIPTED_DEFINE(CTM1230, CTM1230_CALLBACKS, q1230::kScript)
