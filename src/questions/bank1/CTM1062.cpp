// A click, an Alt-click, the gradient tool from its flyout (popup menu 276), three clicks, the mode
// "排除" and a click on the picture.
#include "questions/bank1/CTM1062.h"
#include "questions/bank1/ItemLists.h"

namespace q1062 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(3, ScriptEvent::RButtonDown),
    Combo(7, "m_pCombo", Box(342, 60, 424, 307), ItemLists::L1, 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(591, 605, 252, 265))),
    Row(2, 1, LDown(Hot(638, 654, 252, 268)).With(kAlt)),
    Row(3, 1, RDown(Hot(38, 65, 241, 262)).Popup(276, 33718).Go(4)),
    Row(4, 1, LDown(Hot(52, 129, 57, 80))),
    Row(5, 1, LDown(Hot(206, 241, 100, 136))),
    Row(6, 1, LDown(Hot(519, 605, 84, 108))),
    Row(7, 1, ComboSelects("m_pCombo", 13)),
    Row(8, 1, LDown(Hot(85, 397, 119, 356))),
};

constexpr CQuestionScript kScript { 1062, 9, kSetup, kRows };
} // namespace q1062

CTM_SCRIPTED_DEFINE(CTM1062, CTM1062_CALLBACKS, q1062::kScript)
