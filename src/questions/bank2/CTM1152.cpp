// A channel duplicated from its context menu or the palette menu, then the dialog confirmed.
#include "questions/bank2/CTM1152.h"

namespace q1152 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(2, ScriptEvent::RButtonDown),
    Hook(2, ScriptEvent::LButtonDown),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(600, 771, 415, 452))),
    Row(2, 1, RDown(Hot(600, 770, 415, 451)).Popup(292, 32808).Go(3)),
    Row(2, 2, LDown(Hot(768, 788, 364, 384)).Popup(291, 32808)),
    Row(3, 1, LDown(Hot(509, 594, 219, 243))),
    Row(4, 1, LDown(Hot(655, 685, 525, 545))),
};

constexpr CQuestionScript kScript { 1152, 5, kSetup, kRows };
} // namespace q1152

CTM_SCRIPTED_DEFINE(CTM1152, CTM1152_CALLBACKS, q1152::kScript)
