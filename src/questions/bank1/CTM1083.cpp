// The elliptical marquee from the tool flyout (popup menu 282), then an ellipse dragged out.
#include "questions/bank1/CTM1083.h"

namespace q1083 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    Hook(2, ScriptEvent::LButtonDown),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, RDown(Hot(13, 40, 131, 154)).Popup(282, 33752).Go(2)),
    Row(2, 1, Draw(ScriptDrawShape::Arc, 50, { 106, 139 }, { 408, 371 })),
};

constexpr CQuestionScript kScript { 1083, 3, kSetup, kRows };
} // namespace q1083

CTM_SCRIPTED_DEFINE(CTM1083, CTM1083_CALLBACKS, q1083::kScript)
