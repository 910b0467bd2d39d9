// Two clicks in the layers palette.
#include "questions/bank2/CTM1180.h"

namespace q1180 {
using namespace script;

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(625, 771, 488, 513))),
    Row(2, 1, LDown(Hot(579, 603, 489, 513))),
};

constexpr CQuestionScript kScript { 1180, 3, {}, kRows };
} // namespace q1180

CTM_SCRIPTED_DEFINE(CTM1180, CTM1180_CALLBACKS, q1180::kScript)
