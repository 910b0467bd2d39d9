// A tool button, a click in the picture, and a click with Alt held.
#include "questions/bank1/CTM1078.h"

namespace q1078 {
using namespace script;

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(38, 65, 334, 355))),
    Row(2, 1, LDown(Hot(151, 279, 132, 295))),
    Row(3, 1, LDown(Hot(84, 282, 117, 315)).With(kAlt)),
};

constexpr CQuestionScript kScript { 1078, 4, {}, kRows };
} // namespace q1078

CTM_SCRIPTED_DEFINE(CTM1078, CTM1078_CALLBACKS, q1078::kScript)
