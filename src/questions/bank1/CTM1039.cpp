// Two clicks, then the mode list laid over the picture.
#include "questions/bank1/CTM1039.h"

#include "questions/bank1/ItemLists.h"

namespace q1039 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Combo(3, "m_pCombo", Box(184, 60, 266, 307), ItemLists::L1, 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(15, 28, 413, 426))),
    Row(2, 1, LDown(Hot(47, 62, 380, 394))),
    Row(3, 1, LDown(Hot(81, 219, 118, 226)).If(Sel("m_pCombo") == 13)),
};

constexpr CQuestionScript kScript { 1039, 4, kSetup, kRows };
} // namespace q1039

CTM_SCRIPTED_DEFINE(CTM1039, CTM1039_CALLBACKS, q1039::kScript)
