// Item 03_04, the blend mode "强光" chosen, then the confirming click.
#include "questions/bank2/CTM1158.h"
#include "questions/bank1/ItemLists.h"

namespace q1158 {
using namespace script;

// The combo belongs to step 2 and starts at index 0 of the shared list.
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("03").Items("03_04").Blink("03_04", "T03"),
    Combo(2, "m_pCombo", Box(317, 304, 403, 624), ItemLists::L6, 0),
};

// The 11 is an index into ItemLists::L6, so an edit to that list can change which entry answers
// step 2.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_04")),
    Row(2, 1, ComboSelects("m_pCombo", 11)),
    Row(3, 1, LDown(Hot(582, 669, 175, 200))),
};

constexpr CQuestionScript kScript { 1158, 4, kSetup, kRows };
} // namespace q1158

CTM_SCRIPTED_DEFINE(CTM1158, CTM1158_CALLBACKS, q1158::kScript)
