// Three clicks and a double click, fade settings ("渐隐" with "60") and a straight line drawn with
// Shift.
#include "questions/bank1/CTM1049.h"
#include "questions/bank1/ItemLists.h"

namespace q1049 {
using namespace script;

// The second list is at top 158, and its value box m_pEdit2, at top 159, appears one frame later.
// Both edit boxes start at "1", so neither passes the "60" check untouched.
constexpr CScriptSetup kSetup[] = {
    Combo(5, "m_pCombo1", Box(622, 106, 705, 172), ItemLists::L7, 0),
    Edit(6, "m_pEdit1", Box(712, 107, 744, 119), "1"),
    Combo(6, "m_pCombo2", Box(622, 158, 705, 224), ItemLists::L7, 0),
    Edit(7, "m_pEdit2", Box(712, 159, 744, 172), "1"),
    Hook(8, ScriptEvent::LButtonDown),
};

// Choosing in m_pCombo2 on frame 6 also checks m_pEdit1, so the value has to be typed before the
// selection is made. On frame 7 the click checks m_pEdit2.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(14, 40, 198, 220))),
    Row(2, 1, LDown(Hot(115, 133, 54, 84))),
    Row(3, 1, DblClk(Hot(190, 223, 129, 160))),
    Row(4, 1, LDown(Hot(772, 789, 53, 83))),
    Row(5, 1, ComboSelects("m_pCombo1", 1)),
    Row(6, 1, ComboSelects("m_pCombo2", 1).If(Text("m_pEdit1") == "60")),
    Row(7, 1, LDown(Hot(70, 789, 86, 540)).If(Text("m_pEdit2") == "60")),
    Row(8, 1, Draw(ScriptDrawShape::Line, 20, { 148, 265 }, { 390, 261 }).With(kShift)),
};

constexpr CQuestionScript kScript { 1049, 9, kSetup, kRows };
} // namespace q1049

CTM_SCRIPTED_DEFINE(CTM1049, CTM1049_CALLBACKS, q1049::kScript)
