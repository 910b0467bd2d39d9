// The dodge tool from its flyout (popup menu 279), the range "中间调" and a click on the picture.
#include "questions/bank1/CTM1070.h"

namespace q1070 {
using namespace script;

constexpr const char* kRanges[] = { "暗调", "中间调", "高光" };

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    Combo(2, "m_pCombo", Box(183, 60, 268, 257), kRanges, 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, RDown(Hot(39, 66, 262, 285)).Popup(279, 33733).Go(2)),
    Row(2, 1, ComboSelects("m_pCombo", 1)),
    Row(3, 1, LDown(Hot(136, 284, 134, 301))),
};

constexpr CQuestionScript kScript { 1070, 4, kSetup, kRows };
} // namespace q1070

CTM_SCRIPTED_DEFINE(CTM1070, CTM1070_CALLBACKS, q1070::kScript)
