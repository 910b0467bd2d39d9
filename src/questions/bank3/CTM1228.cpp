// Opens title 06, sub-pane 06_02 and clicks item 06_02_03; in the dialog it moves the choice of a group of
// three radio buttons from the second to the first, then the choice of a pair of radio buttons (on the next
// picture) from the first to the second, then clicks the fixed area.
#include "questions/bank3/CTM1228.h"

namespace q1228 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_02").Items("06_02_03").Blink("06_02", "06_02_03", "T06"),
    Radio(2, "m_pCheck1", Box(309, 283, 320, 294), 0),
    Radio(2, "m_pCheck2", Box(309, 304, 320, 316), 1),
    Radio(2, "m_pCheck3", Box(309, 323, 320, 334), 0),
    Radio(3, "m_pCheck4", Box(309, 380, 320, 390), 1),
    Radio(3, "m_pCheck5", Box(309, 400, 320, 410), 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_02_03")),
    Row(2, 1, ClickedAny("m_pCheck1").If(State("m_pCheck1") == 1, State("m_pCheck2") == 0, State("m_pCheck3") == 0)),
    Row(3, 1, ClickedAny("m_pCheck5").If(State("m_pCheck4") == 0, State("m_pCheck5") == 1)),
    Row(4, 1, LDown(Hot(414, 503, 120, 146))),
};

constexpr CQuestionScript kScript { 1228, 5, kSetup, kRows };
} // namespace q1228

CTM_SCRIPTED_DEFINE(CTM1228, CTM1228_CALLBACKS, q1228::kScript)
