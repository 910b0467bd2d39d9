// A layer duplicated into "银杏.jpg" by item 04_02, then its blend mode set to "变亮".
#include "questions/bank2/CTM1175.h"
#include "questions/bank1/ItemLists.h"

namespace q1175 {
using namespace script;

// Step 3 expects index 1, counted from zero, which is "银杏.jpg"; reordering the list changes the
// answer.
constexpr const char* kDocuments[] = { "花朵.dvn", "银杏.jpg", "新建" };

constexpr CScriptSetup kSetup[] = {
    Menu(2, "m_pMenu").Origin(1, 26).Panes("04").Items("04_02").Blink("04_02", "T04"),
    Combo(3, "m_pCombo1", Box(279, 309, 470, 430), kDocuments, 0),
    Combo(6, "m_pCombo2", Box(584, 390, 663, 608), ItemLists::L3, 0),
};

// Each combo choice is a step of its own here, so the document is chosen in step 3 before the
// click of step 4. Index 6 in step 6 stands for "变亮" in the shared list L3.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(624, 770, 460, 485))),
    Row(2, 1, Item("04_02")),
    Row(3, 1, ComboSelects("m_pCombo1", 1)),
    Row(4, 1, LDown(Hot(502, 590, 228, 252))),
    Row(5, 1, LDown(Hot(95, 308, 96, 162))),
    Row(6, 1, ComboSelects("m_pCombo2", 6)),
};

constexpr CQuestionScript kScript { 1175, 7, kSetup, kRows };
} // namespace q1175

CTM_SCRIPTED_DEFINE(CTM1175, CTM1175_CALLBACKS, q1175::kScript)
