// A tool button, a rectangle drawn with Shift and Alt held, then Alt+Delete.
#include "questions/bank1/CTM1082.h"

namespace q1082 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(2, ScriptEvent::LButtonDown),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(13, 40, 131, 154))),
    Row(2, 1, Draw(ScriptDrawShape::Rect, 50, { 331, 278 }, { 412, 358 }).With(kShift | kAlt)),
    Row(3, 1, Key(plat::VK_DELETE, kAlt)),
};

constexpr CQuestionScript kScript { 1082, 4, kSetup, kRows };
} // namespace q1082

CTM_SCRIPTED_DEFINE(CTM1082, CTM1082_CALLBACKS, q1082::kScript)
