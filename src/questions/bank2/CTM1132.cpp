// Item 03_02_07, a typed value, then a click.
#include "questions/bank2/CTM1132.h"

namespace q1132 {
using namespace script;

// One edit box is set up, in nearly the same place as the second of question 1130's three.
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("03", "03_02").Items("03_02_07").Blink("03_02_07", "03_02", "T03"),
    Edit(2, "m_pEdit", Box(348, 453, 380, 470), "0"),
};

// Item 03_02_07 is the only answer listed for step 1 here.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_07")),
    Row(2, 1, EditBecomes("m_pEdit", "20")),
    Row(3, 1, LDown(Hot(448, 535, 392, 418))),
};

constexpr CQuestionScript kScript { 1132, 4, kSetup, kRows };
} // namespace q1132

CTM_SCRIPTED_DEFINE(CTM1132, CTM1132_CALLBACKS, q1132::kScript)
