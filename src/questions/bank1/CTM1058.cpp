// The paint bucket from the gradient flyout (popup menu 276), the mode "清除" and a click on the
// picture.
#include "questions/bank1/CTM1058.h"
#include "questions/bank1/ItemLists.h"

namespace q1058 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    Combo(2, "m_pCombo", Box(281, 60, 364, 307), ItemLists::L2, 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, RDown(Hot(38, 65, 241, 262)).Popup(276, 33719).Go(2)),
    Row(2, 1, ComboSelects("m_pCombo", 3)),
    Row(3, 1, LDown(Hot(213, 301, 133, 177))),
};

constexpr CQuestionScript kScript { 1058, 4, kSetup, kRows };
} // namespace q1058

CTM_SCRIPTED_DEFINE(CTM1058, CTM1058_CALLBACKS, q1058::kScript)
