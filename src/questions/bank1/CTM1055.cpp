// The magic eraser from the eraser flyout (popup menu 275), a click, the source "图案", a click, a
// double click, a value and a click on the picture.
#include "questions/bank1/CTM1055.h"

namespace q1055 {
using namespace script;

constexpr const char* kSources[] = { "前景", "图案" };

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    Combo(4, "m_pCombo", Box(88, 60, 157, 257), kSources, 0),
    Edit(7, "m_pEdit", Box(518, 63, 549, 74), "100"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, RDown(Hot(13, 40, 241, 262)).Popup(275, 33715).Go(2)),
    Row(2, 1, LDown(Hot(84, 416, 119, 479))),
    Row(3, 1, LDown(Hot(38, 66, 239, 263))),
    Row(4, 1, ComboSelects("m_pCombo", 1)),
    Row(5, 1, LDown(Hot(222, 238, 54, 85))),
    Row(6, 1, DblClk(Hot(101, 133, 160, 192))),
    Row(7, 1, EditBecomes("m_pEdit", "20")),
    Row(8, 1, LDown(Hot(83, 416, 119, 481))),
};

constexpr CQuestionScript kScript { 1055, 9, kSetup, kRows };
} // namespace q1055

CTM_SCRIPTED_DEFINE(CTM1055, CTM1055_CALLBACKS, q1055::kScript)
