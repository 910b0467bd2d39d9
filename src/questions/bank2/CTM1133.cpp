// Item 03_02_06, a typed value, then a click.
#include "questions/bank2/CTM1133.h"

namespace q1133 {
using namespace script;

// The menu and edit box steps, 1 and 2, must agree with the rows that use them below.
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("03", "03_02").Items("03_02_06").Blink("03_02_06", "03_02", "T03"),
    Edit(2, "m_pEdit", Box(415, 305, 447, 322), "0"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_06")),
    Row(2, 1, EditBecomes("m_pEdit", "30")),
    Row(3, 1, LDown(Hot(470, 557, 256, 280))),
};

// Steps run from 1 to 3, so the number after the id is 4.
constexpr CQuestionScript kScript { 1133, 4, kSetup, kRows };
} // namespace q1133

CTM_SCRIPTED_DEFINE(CTM1133, CTM1133_CALLBACKS, q1133::kScript)
