// The magnetic lasso from its flyout (popup menu 283) with a width of "5 px", a click, item 05_04
// (or Ctrl+Shift+I), the gradient tool from its flyout (popup menu 276) and its options.
#include "questions/bank1/CTM1095.h"

namespace q1095 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    Edit(2, "m_pEdit", Box(195, 63, 233, 75), "0 px"),
    Menu(4, "m_pMenu").Panes("05").Items("05_04").Blink("05_04", "T05"),
    Hook(5, ScriptEvent::RButtonDown),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, RDown(Hot(14, 39, 152, 174)).Popup(283, 33760).Go(2)),
    Row(2, 1, EditBecomes("m_pEdit", "5 px")),
    Row(3, 1, LDown(Hot(85, 412, 120, 478))),
    Row(4, 1, Item("05_04")),
    Row(4, 2, Key('I', kCtrl | kShift)),
    Row(5, 1, RDown(Hot(40, 63, 241, 262)).Popup(276, 33718).Go(6)),
    Row(6, 1, LDown(Hot(51, 128, 55, 81))),
    Row(7, 1, LDown(Hot(366, 400, 102, 136))),
    Row(8, 1, LDown(Hot(522, 606, 82, 108))),
    Row(9, 1, LDown(Hot(82, 415, 119, 480))),
};

constexpr CQuestionScript kScript { 1095, 10, kSetup, kRows };
} // namespace q1095

CTM_SCRIPTED_DEFINE(CTM1095, CTM1095_CALLBACKS, q1095::kScript)
