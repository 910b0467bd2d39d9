// Item 04_24, a click, then the blend mode "变亮".
#include "questions/bank2/CTM1185.h"
#include "questions/bank1/ItemLists.h"

namespace q1185 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("04").Items("04_24").Blink("04_24", "T04"),
    Combo(3, "m_pCombo", Box(584, 390, 663, 608), ItemLists::L3, 0),
};

// The combo starts at index 0, so "变亮", index 6 in the shared list L3, has to be chosen. Changing
// that list's order would change the answer here too.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("04_24")),
    Row(2, 1, LDown(Hot(580, 605, 475, 497))),
    Row(3, 1, ComboSelects("m_pCombo", 6)),
};

// Three steps, so the end is 4.
constexpr CQuestionScript kScript { 1185, 4, kSetup, kRows };
} // namespace q1185

CTM_SCRIPTED_DEFINE(CTM1185, CTM1185_CALLBACKS, q1185::kScript)
