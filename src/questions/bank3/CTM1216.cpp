// Opens title 06, sub-pane 06_04 and clicks item 06_04_06; in the dialog it changes the value box showing
// "3.0" to "10" (or "10.0"), the box showing "20.0" to "50" (or "50.0"), picks "中" in the list "低", "中", "高"
// and "叠加边缘" in the list "正常", "边缘优先", "叠加边缘", and finishes with a click on a fixed area of the dialog
// picture.
#include "questions/bank3/CTM1216.h"

namespace q1216 {
using namespace script;

constexpr const char* kList1[] = { "低", "中", "高" };
constexpr const char* kList2[] = { "正常", "边缘优先", "叠加边缘" };

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_04").Items("06_04_06").Blink("06_04", "06_04_06", "T06"),
    Edit(2, "m_pEdit1", Box(455, 283, 493, 297), "3.0"),
    Edit(3, "m_pEdit2", Box(455, 327, 493, 340), "20.0"),
    Combo(4, "m_pCombo1", Box(346, 367, 426, 487), kList1, 0),
    Combo(5, "m_pCombo2", Box(346, 398, 426, 516), kList2, 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_04_06")),
    Row(2, 1, EditBecomes("m_pEdit1", "10")),
    Row(2, 1, EditBecomes("m_pEdit1", "10.0")),
    Row(3, 1, EditBecomes("m_pEdit2", "50")),
    Row(3, 1, EditBecomes("m_pEdit2", "50.0")),
    Row(4, 1, ComboSelects("m_pCombo1", 1)),
    Row(5, 1, ComboSelects("m_pCombo2", 2)),
    Row(6, 1, LDown(Hot(421, 511, 115, 140))),
};

constexpr CQuestionScript kScript { 1216, 7, kSetup, kRows };
} // namespace q1216

CTM_SCRIPTED_DEFINE(CTM1216, CTM1216_CALLBACKS, q1216::kScript)
