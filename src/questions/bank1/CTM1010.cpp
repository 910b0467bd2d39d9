// Three clicks near the bottom left corner of the picture.
#include "questions/bank1/CTM1010.h"

namespace q1010 {
using namespace script;

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(31, 49, 458, 477))),
    Row(2, 1, LDown(Hot(47, 65, 458, 478))),
    Row(3, 1, LDown(Hot(11, 31, 458, 478))),
};

constexpr CQuestionScript kScript { 1010, 4, {}, kRows };
} // namespace q1010

CTM_SCRIPTED_DEFINE(CTM1010, CTM1010_CALLBACKS, q1010::kScript)
