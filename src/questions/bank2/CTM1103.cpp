// Item 05_07_02 and a typed value, then item 02_12 and its stroke settings: width, position and blend mode.
#include "questions/bank2/CTM1103.h"
#include "questions/bank1/ItemLists.h"

namespace q1103 {
using namespace script;

// The opening values don't meet the conditions in kRows: the radios start as 0, 1, 0 and the combo
// at 0, so the step can't be passed untouched.
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Panes("05", "05_07").Items("05_07_02").Blink("05_07_02", "05_07", "T05"),
    Edit(2, "m_pEdit1", Box(361, 278, 390, 297), "1"),
    Menu(3, "m_pMenu2").Panes("02").Items("02_12").Blink("02_12", "T02"),
    Edit(4, "m_pEdit2", Box(331, 193, 367, 211), "3 px"),
    Radio(4, "m_pRadio1", Box(252, 294, 263, 306), 0),
    Radio(4, "m_pRadio2", Box(322, 294, 333, 306), 1),
    Radio(4, "m_pRadio3", Box(391, 294, 404, 306), 0),
    Combo(4, "m_pCombo", Box(330, 347, 418, 568), ItemLists::L1, 0),
};

// Step 4 checks the whole dialog on one click: "2 px" with its blank and unit, combo index 12, and
// the radios at 0, 0, 1. Listing each radio pins down the full group.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("05_07_02")),
    Row(2, 1, LDown(Hot(433, 520, 273, 298)).If(Text("m_pEdit1") == "3")),
    Row(3, 1, Item("02_12")),
    Row(4, 1, LDown(Hot(475, 562, 165, 188)).If(Text("m_pEdit2") == "2 px", Sel("m_pCombo") == 12, State("m_pRadio1") == 0, State("m_pRadio2") == 0, State("m_pRadio3") == 1)),
};

constexpr CQuestionScript kScript { 1103, 5, kSetup, kRows };
} // namespace q1103

CTM_SCRIPTED_DEFINE(CTM1103, CTM1103_CALLBACKS, q1103::kScript)
