// Item 02_21_03, then two pages of radio buttons (only the button to choose has a callback, which
// reads the group after the click), then a click.
#include "questions/bank1/CTM1079.h"

namespace q1079 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("02", "02_21").Items("02_21_03").Blink("02_21_03", "02_21", "T02"),
    Radio(2, "m_pRadio1", Box(269, 400, 280, 410), 1),
    Radio(2, "m_pRadio2", Box(269, 420, 280, 430), 0),
    Radio(3, "m_pRadio3", Box(64, 400, 75, 410), 0),
    Radio(3, "m_pRadio4", Box(64, 420, 75, 430), 0),
    Radio(3, "m_pRadio5", Box(64, 440, 75, 450), 1),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("02_21_03")),
    Row(2, 1, ClickedAny("m_pRadio2").If(State("m_pRadio1") == 0, State("m_pRadio2") == 1)),
    Row(3, 1, ClickedAny("m_pRadio3").If(State("m_pRadio3") == 1, State("m_pRadio4") == 0, State("m_pRadio5") == 0)),
    Row(4, 1, LDown(Hot(460, 545, 210, 235))),
};

constexpr CQuestionScript kScript { 1079, 5, kSetup, kRows };
} // namespace q1079

CTM_SCRIPTED_DEFINE(CTM1079, CTM1079_CALLBACKS, q1079::kScript)
