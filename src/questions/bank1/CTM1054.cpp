// The background eraser from the eraser flyout (popup menu 275), a click, a double click, a
// value, a check box and a click on the picture.
#include "questions/bank1/CTM1054.h"

namespace q1054 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    Edit(4, "m_pEdit", Box(316, 62, 344, 74), "50%"),
    CheckUnset(5, "m_pCheck", Box(369, 66, 376, 73)),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, RDown(Hot(13, 40, 241, 262)).Popup(275, 33713).Go(2)),
    Row(2, 1, LDown(Hot(115, 130, 54, 83))),
    Row(3, 1, DblClk(Hot(160, 193, 159, 193))),
    Row(4, 1, EditBecomes("m_pEdit", "10%")),
    Row(5, 1, Clicked("m_pCheck", 1)),
    Row(6, 1, LDown(Hot(83, 396, 120, 353))),
};

constexpr CQuestionScript kScript { 1054, 7, kSetup, kRows };
} // namespace q1054

CTM_SCRIPTED_DEFINE(CTM1054, CTM1054_CALLBACKS, q1054::kScript)
