// Two clicks, then the mask button clicked with Shift.
#include "questions/bank2/CTM1159.h"

namespace q1159 {
using namespace script;

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(655, 684, 527, 542))),
    Row(2, 1, LDown(Hot(603, 771, 498, 527))),
    Row(3, 1, LDown(Hot(655, 684, 527, 542)).With(kShift)),
};

constexpr CQuestionScript kScript { 1159, 4, {}, kRows };
} // namespace q1159

CTM_SCRIPTED_DEFINE(CTM1159, CTM1159_CALLBACKS, q1159::kScript)
