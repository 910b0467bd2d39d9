// Item 03_02_11, a typed value and a check box, then a click.
#include "questions/bank2/CTM1135.h"

namespace q1135 {
using namespace script;

// The check box area is 9 by 9, from 350, 414 to 359, 423, and starts unset.
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("03", "03_02").Items("03_02_11").Blink("03_02_11", "03_02", "T03"),
    Edit(2, "m_pEdit", Box(521, 371, 550, 388), "0"),
    CheckUnset(3, "m_pCheck", Box(350, 414, 359, 423)),
};

// The typed value comes before the check box: step 2 wants "20" and step 3 wants the click on
// m_pCheck.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_11")),
    Row(2, 1, EditBecomes("m_pEdit", "20")),
    Row(3, 1, Clicked("m_pCheck", 1)),
    Row(4, 1, LDown(Hot(590, 677, 170, 194))),
};

constexpr CQuestionScript kScript { 1135, 5, kSetup, kRows };
} // namespace q1135

CTM_SCRIPTED_DEFINE(CTM1135, CTM1135_CALLBACKS, q1135::kScript)
