// The page of item 02_21_05 with a combo box of units.
#include "questions/bank1/CTM1007.h"

namespace q1007 {
using namespace script;

constexpr const char* kUnits[] = { "像素", "点", "毫米" };

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("02", "02_21").Items("02_21_05").Blink("02_21_05", "02_21", "T02"),
    Combo(2, "m_pCombo", Box(121, 287, 196, 357), kUnits, 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("02_21_05")),
    Row(2, 1, LDown(Hot(457, 542, 210, 235)).If(Sel("m_pCombo") == 1)),
};

constexpr CQuestionScript kScript { 1007, 3, kSetup, kRows };
} // namespace q1007

CTM_SCRIPTED_DEFINE(CTM1007, CTM1007_CALLBACKS, q1007::kScript)
