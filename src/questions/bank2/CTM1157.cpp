// "合并专色通道(G)" from the channel palette menu.
#include "questions/bank2/CTM1157.h"

namespace q1157 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::LButtonDown),
};

// The only row opens a popup at the left press. Go(2) points one past this step, the same value as
// the 2 in kScript.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(768, 786, 366, 384)).Popup(291, 33855).PopupFlags(kPopupFlags | kPopupRight).Go(2)),
};

constexpr CQuestionScript kScript { 1157, 2, kSetup, kRows };
} // namespace q1157

CTM_SCRIPTED_DEFINE(CTM1157, CTM1157_CALLBACKS, q1157::kScript)
