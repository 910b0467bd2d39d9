// The smudge tool from its flyout (popup menu 278), the strength "10%" and a click on the picture.
#include "questions/bank1/CTM1068.h"

namespace q1068 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    Edit(2, "m_pEdit", Box(338, 62, 366, 74), "80%"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, RDown(Hot(13, 40, 262, 283)).Popup(278, 33729).Go(2)),
    Row(2, 1, EditBecomes("m_pEdit", "10%")),
    Row(3, 1, LDown(Hot(185, 232, 255, 273))),
};

constexpr CQuestionScript kScript { 1068, 4, kSetup, kRows };
} // namespace q1068

CTM_SCRIPTED_DEFINE(CTM1068, CTM1068_CALLBACKS, q1068::kScript)
