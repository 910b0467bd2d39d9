// The blur tool from its flyout (popup menu 278) and a click, then the sharpen tool from the same
// flyout and a click.
#include "questions/bank1/CTM1066.h"

namespace q1066 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    Hook(3, ScriptEvent::RButtonDown),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, RDown(Hot(13, 40, 262, 283)).Popup(278, 33727).Go(2)),
    Row(2, 1, LDown(Hot(141, 228, 232, 295))),
    Row(3, 1, RDown(Hot(13, 40, 262, 283)).Popup(278, 33728).Go(4)),
    Row(4, 1, LDown(Hot(144, 163, 190, 222))),
};

constexpr CQuestionScript kScript { 1066, 5, kSetup, kRows };
} // namespace q1066

CTM_SCRIPTED_DEFINE(CTM1066, CTM1066_CALLBACKS, q1066::kScript)
