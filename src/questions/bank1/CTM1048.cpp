// The pencil from the brush flyout (popup menu 273), the mode "叠加" with the opacity "40%", and a
// click on the picture.
#include "questions/bank1/CTM1048.h"
#include "questions/bank1/ItemLists.h"

namespace q1048 {
using namespace script;

constexpr const char* kOpacities[] = { "100%", "90%", "80%", "70%", "60%", "50%", "40%", "30%", "20%", "10%" };

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    // Read only by the opacity list's row: it has no callback of its own.
    Combo(2, "m_pCombo1", Box(184, 60, 266, 307), ItemLists::L1, 0),
    Combo(2, "m_pCombo2", Box(336, 62, 382, 205), kOpacities, 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, RDown(Hot(38, 65, 198, 222)).Popup(273, 33689).Go(2)),
    Row(2, 1, ComboSelects("m_pCombo2", 6).If(Sel("m_pCombo1") == 5)),
    Row(3, 1, LDown(Hot(83, 529, 118, 452))),
};

constexpr CQuestionScript kScript { 1048, 4, kSetup, kRows };
} // namespace q1048

CTM_SCRIPTED_DEFINE(CTM1048, CTM1048_CALLBACKS, q1048::kScript)
