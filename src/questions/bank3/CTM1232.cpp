// On frame 1 clicks a fixed area of the picture; on frame 2 opens title 06, sub-pane 06_02, and clicks item
// 06_02_08; on frame 3 changes the two value boxes from "30" to "40", moves the choice of a pair of radio
// buttons from the first to the second and confirms with a click on the dialog's button area, which tests
// all four settings at once.
#include "questions/bank3/CTM1232.h"

namespace q1232 {
using namespace script;

// A radio button whose state the set-up leaves as created (unchecked).
constexpr CScriptSetup RadioUnset(int nFrame, const char* pszMember, CCtlBox box)
{
    CScriptSetup s = Radio(nFrame, pszMember, box, 0);
    s.m_bValue = false;
    return s;
}

constexpr CScriptSetup kSetup[] = {
    Menu(2, "m_pMenu").Origin(1, 26).Panes("06", "06_02").Items("06_02_08").Blink("06_02", "06_02_08", "T06"),
    Edit(3, "m_pEdit1", Box(263, 203, 300, 215), "30"),
    Edit(3, "m_pEdit2", Box(263, 238, 300, 251), "30"),
    Radio(3, "m_pCheck1", Box(315, 239, 326, 251), 1),
    RadioUnset(3, "m_pCheck2", Box(406, 239, 418, 251)),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(623, 770, 466, 495))),
    Row(2, 1, Item("06_02_08")),
    Row(3, 1, LDown(Hot(517, 607, 166, 189)).If(Text("m_pEdit1") == "40", Text("m_pEdit2") == "40", State("m_pCheck1") == 0, State("m_pCheck2") == 1)),
};

constexpr CQuestionScript kScript { 1232, 4, kSetup, kRows };
} // namespace q1232

CTM_SCRIPTED_DEFINE(CTM1232, CTM1232_CALLBACKS, q1232::kScript)
