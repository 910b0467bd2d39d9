// Shapes loaded from the shapes menu, one drawn as an ellipse, "填充路径 . . ." from either path menu, then the pattern fill.
#include "questions/bank2/CTM1113.h"
#include "questions/bank1/ItemLists.h"

namespace q1113 {
using namespace script;

// Step 7 is hooked for both buttons because kRows accepts a right press or a left press there, on
// different areas.
constexpr CScriptSetup kSetup[] = {
    Hook(6, ScriptEvent::LButtonDown),
    Hook(7, ScriptEvent::RButtonDown),
    Hook(7, ScriptEvent::LButtonDown),
    Combo(8, "m_pCombo", Box(346, 176, 433, 297), ItemLists::L8, 0),
};

// Hot takes left, right, top, bottom, unlike Box: Hot(177, 282, 127, 147) spans x 177 to 282 and y
// 127 to 147. Both rows of step 7 name 33795, so either popup leads to the same choice. Step 8
// wants index 2 of ItemLists::L8, so reordering that list changes the answer.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(388, 405, 54, 84))),
    Row(2, 1, LDown(Hot(486, 504, 91, 112)).Popup(299, 33927).At(488, 110).Go(3)),
    Row(3, 1, LDown(Hot(177, 282, 127, 147))),
    Row(4, 1, LDown(Hot(532, 611, 359, 387))),
    Row(5, 1, DblClk(Hot(367, 400, 192, 225))),
    Row(6, 1, Draw(ScriptDrawShape::Arc, 200, { 180, 180 }, { 390, 358 })),
    Row(7, 1, RDown(Hot(580, 771, 402, 434)).Popup(286, 33795)),
    Row(7, 2, LDown(Hot(766, 787, 381, 402)).Popup(287, 33795).At(590, 403).Go(8)),
    Row(8, 1, ComboSelects("m_pCombo", 2)),
    Row(9, 1, LDown(Hot(393, 436, 204, 237))),
    Row(10, 1, LDown(Hot(332, 364, 311, 344))),
    Row(11, 1, LDown(Hot(456, 543, 151, 174))),
};

constexpr CQuestionScript kScript { 1113, 12, kSetup, kRows };
} // namespace q1113

CTM_SCRIPTED_DEFINE(CTM1113, CTM1113_CALLBACKS, q1113::kScript)
