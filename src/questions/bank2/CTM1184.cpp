// A layer dragged to another place in the palette.
#include "questions/bank2/CTM1184.h"

namespace q1184 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    DragImage(1),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Drag(Hot(623, 771, 434, 462), Hot(583, 770, 494, 524))),
};

constexpr CQuestionScript kScript { 1184, 2, kSetup, kRows };
} // namespace q1184

CTM_SCRIPTED_DEFINE(CTM1184, CTM1184_CALLBACKS, q1184::kScript)
