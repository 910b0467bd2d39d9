// A layer dragged to the bin.
#include "questions/bank2/CTM1178.h"

namespace q1178 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    DragImage(1),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Drag(Hot(624, 771, 433, 464), Hot(740, 772, 525, 543))),
};

constexpr CQuestionScript kScript { 1178, 2, kSetup, kRows };
} // namespace q1178

CTM_SCRIPTED_DEFINE(CTM1178, CTM1178_CALLBACKS, q1178::kScript)
