// A note opened (a double click, or "打开注释" from the notes menu 280), deleted from the same menu,
// and the question box answered.
#include "questions/bank1/CTM1073.h"

namespace q1073 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    Hook(2, ScriptEvent::RButtonDown),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, DblClk(Hot(164, 180, 334, 355))),
    Row(1, 2, RDown(Hot(163, 179, 336, 355)).Popup(280, 32794)),
    Row(2, 1, RDown(Hot(163, 179, 336, 355)).Popup(280, 32900).Go(3)),
    Row(3, 1, LDown(Hot(270, 358, 232, 259))),
};

constexpr CQuestionScript kScript { 1073, 4, kSetup, kRows };
} // namespace q1073

CTM_SCRIPTED_DEFINE(CTM1073, CTM1073_CALLBACKS, q1073::kScript)
