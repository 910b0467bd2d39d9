// Visible layers merged: item 04_24, the palette menu's "合并可见图层" or Ctrl+Shift+E.
#include "questions/bank2/CTM1183.h"

namespace q1183 {
using namespace script;

// With NoClose the menu is accompanied by its own LButtonDown hook, which the palette click in row
// 2, 2 relies on.
constexpr CScriptSetup kSetup[] = {
    Menu(2, "m_pMenu").Origin(1, 26).Panes("04").Items("04_24").Blink("04_24", "T04").LDown(MenuLDown::NoClose),
    Hook(2, ScriptEvent::LButtonDown),
};

// Any one row of step 2 is enough; the popup's Go(3) names the step after it, the end of the
// script.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(577, 604, 488, 513))),
    Row(2, 1, Item("04_24")),
    Row(2, 2, LDown(Hot(767, 788, 365, 385)).Popup(296, 33707).PopupFlags(kPopupFlags | kPopupRight).Go(3)),
    Row(2, 3, Key('E', kCtrl | kShift)),
};

constexpr CQuestionScript kScript { 1183, 3, kSetup, kRows };
} // namespace q1183

CTM_SCRIPTED_DEFINE(CTM1183, CTM1183_CALLBACKS, q1183::kScript)
