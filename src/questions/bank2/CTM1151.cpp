// A channel deleted: "删除通道" from the channel's context menu or the palette menu, or the channel dragged to the bin.
#include "questions/bank2/CTM1151.h"

namespace q1151 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(2, ScriptEvent::RButtonDown),
    DragImage(2),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(602, 770, 467, 497))),
    Row(2, 1, RDown(Hot(600, 770, 466, 497)).Popup(292, 32900).Go(3)),
    Row(2, 2, LDown(Hot(768, 786, 366, 384)).Popup(291, 32900)),
    Row(2, 3, Drag(Hot(600, 772, 466, 497), Hot(741, 772, 525, 543))),
};

constexpr CQuestionScript kScript { 1151, 3, kSetup, kRows };
} // namespace q1151

CTM_SCRIPTED_DEFINE(CTM1151, CTM1151_CALLBACKS, q1151::kScript)
