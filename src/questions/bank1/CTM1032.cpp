// Items 03_01_09 and 03_01_01 from menus of their own, then a dialog with an edit box and a combo box.
#include "questions/bank1/CTM1032.h"

namespace q1032 {
using namespace script;

constexpr const char* kMethods[] = { "50% 阈值", "图案仿色", "扩散仿色", "半调网屏", "自定图案" };

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Panes("03", "03_01").Items("03_01_09").Blink("03_01_09", "03_01", "T03"),
    Menu(2, "m_pMenu2").Panes("03", "03_01").Items("03_01_01").Blink("03_01_01", "03_01", "T03"),
    Edit(3, "m_pEdit", Box(310, 261, 351, 278), "96"),
    Combo(3, "m_pCombo", Box(305, 321, 456, 403), kMethods, 2),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_01_09")),
    Row(2, 1, Item("03_01_01")),
    Row(3, 1, LDown(Hot(480, 565, 210, 235)).If(Text("m_pEdit") == "100", Sel("m_pCombo") == 1)),
};

constexpr CQuestionScript kScript { 1032, 4, kSetup, kRows };
} // namespace q1032

CTM_SCRIPTED_DEFINE(CTM1032, CTM1032_CALLBACKS, q1032::kScript)
