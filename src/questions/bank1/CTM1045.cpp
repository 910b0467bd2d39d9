// The pencil from the brush flyout (popup menu 273), a click and a double click, a check box
// (recorded only where its frame has a hint line), and two straight lines drawn with Shift.
#include "questions/bank1/CTM1045.h"

namespace q1045 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    CheckUnset(4, "m_pCheck", Box(402, 65, 410, 74)),
    Hook(5, ScriptEvent::LButtonDown),
    Hook(6, ScriptEvent::LButtonDown),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, RDown(Hot(38, 65, 198, 222)).Popup(273, 33689).Go(2)),
    Row(2, 1, LDown(Hot(116, 134, 56, 84))),
    Row(3, 1, DblClk(Hot(159, 191, 129, 159))),
    // Ticking the box records method 1 where the frame has a hint line for it.
    Row(4, 1, Clicked("m_pCheck", 1)).IfHinted(),
    Row(5, 1, Draw(ScriptDrawShape::Line, 20, { 148, 158 }, { 145, 350 }).With(kShift)),
    Row(6, 1, Draw(ScriptDrawShape::Line, 20, { 145, 350 }, { 363, 350 }).With(kShift)),
};

constexpr CQuestionScript kScript { 1045, 7, kSetup, kRows };
} // namespace q1045

CTM_SCRIPTED_DEFINE(CTM1045, CTM1045_CALLBACKS, q1045::kScript)
