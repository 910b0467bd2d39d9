// The layer mask enabled from its menu, then discarded by the ticked item 04_13_01 or the mask's menu.
#include "questions/bank2/CTM1165.h"

namespace q1165 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    Menu(2, "m_pMenu")
        .Origin(1, 26)
        .Panes("04", "04_13")
        .Ticked("04_13", "menu_dvmain\\btn_04_13_ck_in.jpg", "menu_dvmain\\btn_04_13_ck_out.jpg")
        .Ticked("04_13_01", "menu_dvmain\\btn_04_13_01_ck_in.jpg", "menu_dvmain\\btn_04_13_01_ck_out.jpg")
        .Items("04_13_01")
        .Blink("04_13", "04_13_01", "T04"),
    Hook(2, ScriptEvent::RButtonDown),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, RDown(Hot(670, 707, 445, 471)).Popup(294, 33866).PopupFlags(kPopupFlags | kPopupRight | kPopupBottom).Go(2)),
    Row(2, 1, Item("04_13_01")),
    Row(2, 2, RDown(Hot(670, 707, 447, 471)).Popup(293, 33865)),
};

constexpr CQuestionScript kScript { 1165, 3, kSetup, kRows };
} // namespace q1165

CTM_SCRIPTED_DEFINE(CTM1165, CTM1165_CALLBACKS, q1165::kScript)
