// One click, then the percentage "20%" picked in a list of eleven percentages from "0%" to "100%", then one
// more click.
#include "questions/bank3/CTM1207.h"

namespace q1207 {
using namespace script;

constexpr const char* kList1[] = { "0%", "10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%" };

constexpr CScriptSetup kSetup[] = {
    Combo(2, "m_pCombo1", Box(407, 246, 466, 363), kList1, 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(716, 777, 53, 74))),
    Row(2, 1, ComboSelects("m_pCombo1", 2)),
    Row(3, 1, LDown(Hot(558, 574, 133, 148))),
};

constexpr CQuestionScript kScript { 1207, 4, kSetup, kRows };
} // namespace q1207

CTM_SCRIPTED_DEFINE(CTM1207, CTM1207_CALLBACKS, q1207::kScript)
