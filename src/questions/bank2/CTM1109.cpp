// The line tool (flyout or option bar), its weight and arrowheads, a rectangle drawn with Shift, then a click.
#include "questions/bank2/CTM1109.h"

namespace q1109 {
using namespace script;

// Step 3 starts from 500%, 800%, 10% and an unset check box, all different from what its row asks
// for.
constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    Edit(2, "m_pEdit1", Box(351, 62, 383, 75), "10 px"),
    Edit(3, "m_pEdit2", Box(291, 125, 323, 138), "500%"),
    Edit(3, "m_pEdit3", Box(291, 150, 323, 162), "800%"),
    Edit(3, "m_pEdit4", Box(291, 174, 323, 186), "10%"),
    Check(3, "m_pCheck", Box(285, 104, 294, 114), 0),
    Hook(4, ScriptEvent::LButtonDown),
};

// Step 1 accepts command 33823 of menu 289 or a click on the option bar. The drag in step 4 runs
// from (147, 263) to (388, 260), 241 across and 3 up, with Shift as part of the row.
constexpr CScriptRow kRows[] = {
    Row(1, 1, RDown(Hot(37, 65, 306, 329)).Popup(289, 33823)),
    Row(1, 2, LDown(Hot(221, 249, 59, 80))),
    Row(2, 1, LDown(Hot(270, 290, 56, 83)).If(Text("m_pEdit1") == "20 px")),
    Row(3, 1, LDown(Hot(71, 570, 85, 543)).If(Text("m_pEdit2") == "300%", Text("m_pEdit3") == "100%", Text("m_pEdit4") == "30%", State("m_pCheck") == 1)),
    Row(4, 1, Draw(ScriptDrawShape::Rect, 100, { 147, 263 }, { 388, 260 }).With(kShift)),
    Row(5, 1, LDown(Hot(599, 629, 511, 528))),
};

// The 6 is one past step 5, the last in kRows.
constexpr CQuestionScript kScript { 1109, 6, kSetup, kRows };
} // namespace q1109

CTM_SCRIPTED_DEFINE(CTM1109, CTM1109_CALLBACKS, q1109::kScript)
