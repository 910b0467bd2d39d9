// A click, a double click, the mode "颜色加深" and a straight line drawn with Shift.
#include "questions/bank1/CTM1047.h"
#include "questions/bank1/ItemLists.h"

namespace q1047 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Combo(3, "m_pCombo", Box(184, 60, 266, 307), ItemLists::L1, 0),
    Hook(4, ScriptEvent::LButtonDown),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(115, 134, 54, 84))),
    Row(2, 1, DblClk(Hot(191, 223, 96, 127))),
    Row(3, 1, ComboSelects("m_pCombo", 9)),
    Row(4, 1, Draw(ScriptDrawShape::Line, 20, { 147, 265 }, { 387, 261 }).With(kShift)),
};

constexpr CQuestionScript kScript { 1047, 5, kSetup, kRows };
} // namespace q1047

CTM_SCRIPTED_DEFINE(CTM1047, CTM1047_CALLBACKS, q1047::kScript)
