// The blend mode "柔光".
#include "questions/bank2/CTM1186.h"
#include "questions/bank1/ItemLists.h"

namespace q1186 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Combo(1, "m_pCombo", Box(584, 390, 663, 608), ItemLists::L3, 0),
};

// Index 11 must stay the place of "柔光" in L3, a list that other questions also index by number.
constexpr CScriptRow kRows[] = {
    Row(1, 1, ComboSelects("m_pCombo", 11)),
};

// The single step ends at 2.
constexpr CQuestionScript kScript { 1186, 2, kSetup, kRows };
} // namespace q1186

CTM_SCRIPTED_DEFINE(CTM1186, CTM1186_CALLBACKS, q1186::kScript)
