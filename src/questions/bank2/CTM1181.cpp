// Two clicks in the layers palette.
#include "questions/bank2/CTM1181.h"

namespace q1181 {
using namespace script;

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(625, 770, 459, 485))),
    Row(2, 1, LDown(Hot(616, 633, 412, 429))),
};

constexpr CQuestionScript kScript { 1181, 3, {}, kRows };
} // namespace q1181

CTM_SCRIPTED_DEFINE(CTM1181, CTM1181_CALLBACKS, q1181::kScript)
