// The sponge tool from its flyout (popup menu 279), the mode "加色" and a click on the picture.
#include "questions/bank1/CTM1072.h"

namespace q1072 {
using namespace script;

constexpr const char* kSpongeModes[] = { "去色", "加色" };

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    Combo(2, "m_pCombo", Box(183, 60, 268, 257), kSpongeModes, 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, RDown(Hot(39, 66, 262, 285)).Popup(279, 33735).Go(2)),
    Row(2, 1, ComboSelects("m_pCombo", 1)),
    Row(3, 1, LDown(Hot(87, 344, 122, 317))),
};

constexpr CQuestionScript kScript { 1072, 4, kSetup, kRows };
} // namespace q1072

CTM_SCRIPTED_DEFINE(CTM1072, CTM1072_CALLBACKS, q1072::kScript)
