// Item 04_06_03, the fill layer named "考试" in the mode "颜色", then a pattern picked and confirmed.
#include "questions/bank2/CTM1189.h"
#include "questions/bank1/ItemLists.h"

namespace q1189 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("04", "04_06").Items("04_06_03").Blink("04_06", "04_06_03", "T04"),
    Edit(2, "m_pEdit", Box(264, 251, 493, 270), "图案填充 1"),
    Combo(2, "m_pCombo", Box(262, 330, 350, 651), ItemLists::L3, 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("04_06_03")),
    Row(2, 1, LDown(Hot(508, 592, 244, 272)).If(Sel("m_pCombo") == 20, Text("m_pEdit") == "考试")),
    Row(3, 1, LDown(Hot(182, 256, 328, 396))),
    Row(4, 1, DblClk(Hot(196, 232, 405, 439))),
    Row(5, 1, LDown(Hot(418, 505, 317, 343))),
};

constexpr CQuestionScript kScript { 1189, 6, kSetup, kRows };
} // namespace q1189

CTM_SCRIPTED_DEFINE(CTM1189, CTM1189_CALLBACKS, q1189::kScript)
