// "新专色通道 . . ." from the channels menu, then five clicks.
#include "questions/bank2/CTM1148.h"

namespace q1148 {
using namespace script;

// Step 1 opens a popup from a left press, and the hook is registered for that same step and event.
constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::LButtonDown),
};

// Only row 1 has a popup and a Go, here to step 2; steps 2 to 6 are single clicks.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(767, 786, 366, 384)).Popup(291, 33851).PopupFlags(kPopupFlags | kPopupRight).Go(2)),
    Row(2, 1, LDown(Hot(273, 299, 307, 334))),
    Row(3, 1, LDown(Hot(640, 728, 204, 230))),
    Row(4, 1, LDown(Hot(244, 373, 303, 341))),
    Row(5, 1, LDown(Hot(630, 718, 143, 167))),
    Row(6, 1, LDown(Hot(492, 578, 254, 281))),
};

constexpr CQuestionScript kScript { 1148, 7, kSetup, kRows };
} // namespace q1148

CTM_SCRIPTED_DEFINE(CTM1148, CTM1148_CALLBACKS, q1148::kScript)
