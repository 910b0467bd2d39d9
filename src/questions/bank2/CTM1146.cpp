// "通道选项 . . ." from the channels menu, the spot colour choice, its colour typed, then the solidity.
#include "questions/bank2/CTM1146.h"

namespace q1146 {
using namespace script;

// The hook is for step 2, the popup row. The radios open with the first on, while step 3 wants
// only the third on. Step 7 is a plain click and has no entry here.
constexpr CScriptSetup kSetup[] = {
    Hook(2, ScriptEvent::LButtonDown),
    Radio(3, "m_pRadio1", Box(239, 262, 249, 274), 1),
    Radio(3, "m_pRadio2", Box(239, 283, 249, 293), 0),
    Radio(3, "m_pRadio3", Box(239, 303, 249, 312), 0),
    Edit(4, "m_pEdit1", Box(583, 332, 606, 350), "255"),
    Edit(5, "m_pEdit2", Box(583, 357, 606, 375), "0"),
    Edit(6, "m_pEdit3", Box(583, 382, 606, 400), "0"),
    Edit(8, "m_pEdit4", Box(369, 378, 400, 396), "50"),
};

// Steps 4 to 6 wait for each edit itself to become 220, 10 and 100, while step 8 compares its
// text, "70", as a condition on the click. Go(3) names the step after the popup.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(604, 769, 489, 524))),
    Row(2, 1, LDown(Hot(767, 786, 366, 384)).Popup(291, 33850).PopupFlags(kPopupFlags | kPopupRight).Go(3)),
    Row(3, 1, LDown(Hot(234, 278, 364, 408)).If(State("m_pRadio1") == 0, State("m_pRadio2") == 0, State("m_pRadio3") == 1)),
    Row(4, 1, EditBecomes("m_pEdit1", "220")),
    Row(5, 1, EditBecomes("m_pEdit2", "10")),
    Row(6, 1, EditBecomes("m_pEdit3", "100")),
    Row(7, 1, LDown(Hot(641, 727, 142, 166))),
    Row(8, 1, LDown(Hot(492, 577, 203, 226)).If(Text("m_pEdit4") == "70")),
};

constexpr CQuestionScript kScript { 1146, 9, kSetup, kRows };
} // namespace q1146

CTM_SCRIPTED_DEFINE(CTM1146, CTM1146_CALLBACKS, q1146::kScript)
