// The burn tool from its flyout (popup menu 279), a click, a double click, the exposure "80%" and
// three clicks on one place of the picture.
#include "questions/bank1/CTM1071.h"

namespace q1071 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    Edit(4, "m_pEdit", Box(338, 62, 366, 74), "100%"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, RDown(Hot(39, 66, 262, 285)).Popup(279, 33734).Go(2)),
    Row(2, 1, LDown(Hot(116, 133, 53, 86))),
    Row(3, 1, DblClk(Hot(94, 128, 159, 192))),
    Row(4, 1, EditBecomes("m_pEdit", "80%")),
    Row(5, 1, LDown(Hot(189, 250, 193, 249))),
    Row(6, 1, LDown(Hot(189, 250, 193, 249))),
    Row(7, 1, LDown(Hot(189, 250, 193, 249))),
};

constexpr CQuestionScript kScript { 1071, 8, kSetup, kRows };
} // namespace q1071

CTM_SCRIPTED_DEFINE(CTM1071, CTM1071_CALLBACKS, q1071::kScript)
