// A tool option, then a rectangle drawn down to the bottom of the picture.
#include "questions/bank1/CTM1088.h"

namespace q1088 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(2, ScriptEvent::LButtonDown),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(108, 129, 59, 79))),
    Row(2, 1, Draw(ScriptDrawShape::Rect, 100, { 246, 378 }, { 289, 499 })),
};

constexpr CQuestionScript kScript { 1088, 3, kSetup, kRows };
} // namespace q1088

CTM_SCRIPTED_DEFINE(CTM1088, CTM1088_CALLBACKS, q1088::kScript)
