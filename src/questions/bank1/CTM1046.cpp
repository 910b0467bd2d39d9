// A click, a double click, the mode "叠加", fade settings ("渐隐" with "60") and a straight line
// drawn with Shift.
#include "questions/bank1/CTM1046.h"
#include "questions/bank1/ItemLists.h"

namespace q1046 {
using namespace script;

// Each edit box sits beside the list chosen one frame earlier: m_pEdit1 at top 108 belongs with
// m_pCombo2 at top 106. The Hook on frame 9 goes with the Draw row there.
constexpr CScriptSetup kSetup[] = {
    Combo(3, "m_pCombo1", Box(184, 60, 266, 307), ItemLists::L1, 0),
    Combo(5, "m_pCombo2", Box(622, 106, 705, 172), ItemLists::L7, 0),
    Edit(6, "m_pEdit1", Box(712, 108, 744, 119), "1"),
    Combo(6, "m_pCombo3", Box(622, 132, 705, 198), ItemLists::L7, 0),
    Edit(7, "m_pEdit2", Box(712, 133, 744, 146), "1"),
    Combo(7, "m_pCombo4", Box(622, 157, 705, 223), ItemLists::L7, 0),
    Edit(8, "m_pEdit3", Box(711, 159, 744, 171), "1"),
    Hook(9, ScriptEvent::LButtonDown),
};

// A value typed on one frame is checked by the action that ends that frame. On frame 6, for
// example, choosing position 1 in m_pCombo3 counts when m_pEdit1 reads "60". The last value, on
// frame 8, has no further list, so a click on the picture checks it.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(117, 131, 56, 83))),
    Row(2, 1, DblClk(Hot(190, 222, 128, 160))),
    Row(3, 1, ComboSelects("m_pCombo1", 5)),
    Row(4, 1, LDown(Hot(770, 790, 53, 81))),
    Row(5, 1, ComboSelects("m_pCombo2", 1)),
    Row(6, 1, ComboSelects("m_pCombo3", 1).If(Text("m_pEdit1") == "60")),
    Row(7, 1, ComboSelects("m_pCombo4", 1).If(Text("m_pEdit2") == "60")),
    Row(8, 1, LDown(Hot(70, 790, 88, 540)).If(Text("m_pEdit3") == "60")),
    Row(9, 1, Draw(ScriptDrawShape::Line, 20, { 162, 270 }, { 378, 267 }).With(kShift)),
};

constexpr CQuestionScript kScript { 1046, 10, kSetup, kRows };
} // namespace q1046

CTM_SCRIPTED_DEFINE(CTM1046, CTM1046_CALLBACKS, q1046::kScript)
