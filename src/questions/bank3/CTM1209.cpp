// Opens menu title 04, item 04_07 and its sub-pane item 04_07_09. It picks the blend mode "叠加" in a list of
// 22 modes and confirms with a click; the list is tested only when the confirming click comes.
#include "questions/bank3/CTM1209.h"
#include "questions/bank3/Bank3Lists.h"

namespace q1209 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("04", "04_07").Items("04_07_09").Blink("04_07", "04_07_09", "T04"),
    Combo(2, "m_pCombo1", Box(262, 329, 350, 650), Bank3Lists::kBlendModes, 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("04_07_09")),
    Row(2, 1, LDown(Hot(507, 594, 246, 270)).If(Sel("m_pCombo1") == 10)),
};

constexpr CQuestionScript kScript { 1209, 3, kSetup, kRows };
} // namespace q1209

CTM_SCRIPTED_DEFINE(CTM1209, CTM1209_CALLBACKS, q1209::kScript)
