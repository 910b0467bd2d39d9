// Two clicks, then a picture dragged onto the document.
#include "questions/bank2/CTM1179.h"

namespace q1179 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    DragImage(3),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(625, 772, 433, 468))),
    Row(2, 1, LDown(Hot(38, 65, 130, 155))),
    Row(3, 1, Drag(Hot(196, 226, 329, 363), Hot(182, 300, 429, 526))),
};

constexpr CQuestionScript kScript { 1179, 4, kSetup, kRows };
} // namespace q1179

CTM_SCRIPTED_DEFINE(CTM1179, CTM1179_CALLBACKS, q1179::kScript)
