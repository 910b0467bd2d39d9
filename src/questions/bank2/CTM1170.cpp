// Four clicks in the palettes.
#include "questions/bank2/CTM1170.h"

namespace q1170 {
using namespace script;

// The areas of steps 2 and 4 overlap just at x 656 to 657, so widening either blurs two separate
// targets.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(600, 771, 496, 525))),
    Row(2, 1, LDown(Hot(656, 688, 526, 544))),
    Row(3, 1, LDown(Hot(581, 615, 366, 385))),
    Row(4, 1, LDown(Hot(624, 657, 524, 542))),
};

// Plain clicks need no setup entries.
constexpr CQuestionScript kScript { 1170, 5, {}, kRows };
} // namespace q1170

CTM_SCRIPTED_DEFINE(CTM1170, CTM1170_CALLBACKS, q1170::kScript)
