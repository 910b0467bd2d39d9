// Opens title 06, sub-pane 06_11 and clicks item 06_11_04; in the dialog it moves the choice of three radio
// buttons from the first to the second, then clicks a fixed area of the dialog picture.
#include "questions/bank3/CTM1225.h"

namespace q1225 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_11").Items("06_11_04").Blink("06_11", "06_11_04", "T06"),
    Radio(2, "m_pCheck1", Box(265, 333, 275, 345), 1),
    Radio(2, "m_pCheck2", Box(265, 352, 275, 363), 0),
    Radio(2, "m_pCheck3", Box(265, 372, 275, 383), 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_11_04")),
    Row(2, 1, ClickedAny("m_pCheck2").If(State("m_pCheck1") == 0, State("m_pCheck2") == 1, State("m_pCheck3") == 0)),
    Row(3, 1, LDown(Hot(454, 543, 106, 131))),
};

constexpr CQuestionScript kScript { 1225, 4, kSetup, kRows };
} // namespace q1225

CTM_SCRIPTED_DEFINE(CTM1225, CTM1225_CALLBACKS, q1225::kScript)
