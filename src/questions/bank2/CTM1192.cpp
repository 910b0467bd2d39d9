// Item 02_11 with the content "图案", a pattern picked, then the mode "颜色加深", "60" and a ticked box before the click.
#include "questions/bank2/CTM1192.h"
#include "questions/bank1/ItemLists.h"

namespace q1192 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("02").Items("02_11").Blink("02_11", "T02"),
    Combo(2, "m_pCombo1", Box(346, 219, 433, 439), ItemLists::L8, 0),
    CheckUnset(5, "m_pCheck", Box(268, 381, 277, 392)),
    Edit(5, "m_pEdit", Box(347, 351, 383, 369), "100"),
    Combo(5, "m_pCombo2", Box(346, 318, 432, 638), ItemLists::L5, 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("02_11")),
    Row(2, 1, ComboSelects("m_pCombo1", 2)),
    Row(3, 1, LDown(Hot(392, 434, 247, 277))),
    Row(4, 1, DblClk(Hot(393, 428, 287, 321))),
    Row(5, 1,
        LDown(Hot(457, 540, 193, 218)).If(State("m_pCheck") == 1, Sel("m_pCombo2") == 6, Text("m_pEdit") == "60")),
};

constexpr CQuestionScript kScript { 1192, 6, kSetup, kRows };
} // namespace q1192

CTM_SCRIPTED_DEFINE(CTM1192, CTM1192_CALLBACKS, q1192::kScript)
