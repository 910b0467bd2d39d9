// Item 03_02_07 or Ctrl+U, the reds chosen, three typed values, then a click.
#include "questions/bank2/CTM1130.h"

namespace q1130 {
using namespace script;

// Order matters: the combo box is read by position from 0, so index 1 is the red entry, "红色
// Ctrl+1".
constexpr const char* kColours[] = { "全图         ", "红色   Ctrl+1", "黄色   Ctrl+2", "绿色   Ctrl+3", "青色   Ctrl+4",
    "蓝色   Ctrl+5", "洋红   Ctrl+6" };

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("03", "03_02").Items("03_02_07").Blink("03_02_07", "03_02", "T03"),
    Combo(2, "m_pCombo", Box(208, 385, 325, 556), kColours, 0),
    Edit(3, "m_pEdit1", Box(348, 415, 379, 431), "0"),
    Edit(4, "m_pEdit2", Box(348, 453, 379, 469), "0"),
    Edit(5, "m_pEdit3", Box(348, 491, 379, 507), "0"),
};

// The colour is picked at step 2, before the values are typed at steps 3 to 5. The first two boxes
// both want "20", so the step and member name are what tell their rows apart.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_07")),
    Row(1, 2, Key('U', kCtrl)),
    Row(2, 1, ComboSelects("m_pCombo", 1)),
    Row(3, 1, EditBecomes("m_pEdit1", "20")),
    Row(4, 1, EditBecomes("m_pEdit2", "20")),
    Row(5, 1, EditBecomes("m_pEdit3", "-10")),
    Row(6, 1, LDown(Hot(449, 533, 393, 417))),
};

constexpr CQuestionScript kScript { 1130, 7, kSetup, kRows };
} // namespace q1130

CTM_SCRIPTED_DEFINE(CTM1130, CTM1130_CALLBACKS, q1130::kScript)
