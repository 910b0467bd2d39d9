// Two clicks, then the mask button clicked with Shift+Alt.
#include "questions/bank2/CTM1160.h"

namespace q1160 {
using namespace script;

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(655, 684, 527, 542))),
    Row(2, 1, LDown(Hot(603, 770, 497, 528))),
    Row(3, 1, LDown(Hot(655, 684, 527, 542)).With(kShift | kAlt)),
};

constexpr CQuestionScript kScript { 1160, 4, {}, kRows };
} // namespace q1160

CTM_SCRIPTED_DEFINE(CTM1160, CTM1160_CALLBACKS, q1160::kScript)
