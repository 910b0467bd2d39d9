// The smudge tool from its flyout (popup menu 278), a click, a double click, the strength "80%" and
// a click on the picture.
#include "questions/bank1/CTM1067.h"

namespace q1067 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    Edit(4, "m_pEdit", Box(338, 62, 366, 74), "10%"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, RDown(Hot(13, 40, 262, 283)).Popup(278, 33729).Go(2)),
    Row(2, 1, LDown(Hot(115, 132, 55, 85))),
    Row(3, 1, DblClk(Hot(125, 159, 127, 160))),
    Row(4, 1, EditBecomes("m_pEdit", "80%")),
    Row(5, 1, LDown(Hot(134, 163, 178, 209))),
};

constexpr CQuestionScript kScript { 1067, 6, kSetup, kRows };
} // namespace q1067

CTM_SCRIPTED_DEFINE(CTM1067, CTM1067_CALLBACKS, q1067::kScript)
