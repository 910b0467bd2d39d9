// Two clicks in the channels palette.
#include "questions/bank2/CTM1169.h"

namespace q1169 {
using namespace script;

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(626, 657, 526, 543))),
    Row(2, 1, LDown(Hot(618, 650, 366, 383))),
};

constexpr CQuestionScript kScript { 1169, 3, {}, kRows };
} // namespace q1169

CTM_SCRIPTED_DEFINE(CTM1169, CTM1169_CALLBACKS, q1169::kScript)
