// A click, then a mode list, a percentage list and a check box laid over the picture.
#include "questions/bank1/CTM1038.h"

#include "questions/bank1/ItemLists.h"

namespace q1038 {
using namespace script;

constexpr const char* kPercents[] = { "100%", "90%", "80%", "70%", "60%", "50%", "40%", "30%", "20%", "10%" };

constexpr CScriptSetup kSetup[] = {
    CheckUnset(2, "m_pCheck", Box(401, 66, 409, 73)),
    Combo(2, "m_pCombo1", Box(184, 60, 266, 307), ItemLists::L1, 0),
    Combo(2, "m_pCombo2", Box(336, 62, 382, 206), kPercents, 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(40, 65, 199, 220))),
    Row(2, 1, LDown(Hot(78, 287, 88, 321)).If(State("m_pCheck") == 1, Sel("m_pCombo1") == 5, Sel("m_pCombo2") == 5)),
};

constexpr CQuestionScript kScript { 1038, 3, kSetup, kRows };
} // namespace q1038

CTM_SCRIPTED_DEFINE(CTM1038, CTM1038_CALLBACKS, q1038::kScript)
