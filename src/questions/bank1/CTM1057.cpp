// The background eraser from the eraser flyout (popup menu 275), a click, a double click, the
// limits "临近", the tolerance "50%", the sampling "连续" and a click on the picture.
#include "questions/bank1/CTM1057.h"

namespace q1057 {
using namespace script;

constexpr const char* kLimits[] = { "不连续", "临近", "查找边缘" };
constexpr const char* kSampling[] = { "连续", "一次", "背景色板" };

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    Combo(4, "m_pCombo1", Box(180, 60, 267, 257), kLimits, 0),
    Edit(5, "m_pEdit", Box(316, 63, 345, 74), "10%"),
    Combo(6, "m_pCombo2", Box(497, 60, 584, 257), kSampling, 1),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, RDown(Hot(13, 40, 241, 262)).Popup(275, 33713).Go(2)),
    Row(2, 1, LDown(Hot(115, 132, 54, 85))),
    Row(3, 1, DblClk(Hot(93, 127, 158, 193))),
    Row(4, 1, ComboSelects("m_pCombo1", 1)),
    Row(5, 1, EditBecomes("m_pEdit", "50%")),
    Row(6, 1, ComboSelects("m_pCombo2", 0)),
    Row(7, 1, LDown(Hot(312, 376, 228, 304))),
};

constexpr CQuestionScript kScript { 1057, 8, kSetup, kRows };
} // namespace q1057

CTM_SCRIPTED_DEFINE(CTM1057, CTM1057_CALLBACKS, q1057::kScript)
