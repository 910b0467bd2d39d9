// Item 03_02_09, three typed values, then a click.
#include "questions/bank2/CTM1114.h"

namespace q1114 {
using namespace script;

// The step number ties each control to its row below; steps 2 to 4 get one edit box each, starting
// at "0".
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("03", "03_02").Items("03_02_09").Blink("03_02_09", "03_02", "T03"),
    Edit(2, "m_pEdit1", Box(522, 401, 554, 417), "0"),
    Edit(3, "m_pEdit2", Box(522, 436, 554, 452), "0"),
    Edit(4, "m_pEdit3", Box(522, 473, 554, 488), "0"),
};

// The strings must match the member names given in kSetup, and the values are taken in order: 44,
// 34, then 10.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_09")),
    Row(2, 1, EditBecomes("m_pEdit1", "44")),
    Row(3, 1, EditBecomes("m_pEdit2", "34")),
    Row(4, 1, EditBecomes("m_pEdit3", "10")),
    Row(5, 1, LDown(Hot(579, 665, 133, 158))),
};

constexpr CQuestionScript kScript { 1114, 6, kSetup, kRows };
} // namespace q1114

CTM_SCRIPTED_DEFINE(CTM1114, CTM1114_CALLBACKS, q1114::kScript)
