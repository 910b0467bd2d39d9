// Item 08_15, item 02_21_03 on a second menu, then a click that needs the check box ticked.
#include "questions/bank1/CTM1081.h"

namespace q1081 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Panes("08").Items("08_15").Blink("08_15", "T08"),
    Menu(2, "m_pMenu2").Panes("02", "02_21").Items("02_21_03").Blink("02_21_03", "02_21", "T02"),
    CheckUnset(3, "m_pCheck", Box(64, 256, 74, 266)),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("08_15")),
    Row(2, 1, Item("02_21_03")),
    Row(3, 1, LDown(Hot(460, 546, 210, 235)).If(State("m_pCheck") == 1)),
};

constexpr CQuestionScript kScript { 1081, 4, kSetup, kRows };
} // namespace q1081

CTM_SCRIPTED_DEFINE(CTM1081, CTM1081_CALLBACKS, q1081::kScript)
