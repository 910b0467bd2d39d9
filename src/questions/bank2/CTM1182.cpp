// Linked layers merged: the ticked item 04_23, the palette menu's "合并链接图层" or Ctrl+E.
#include "questions/bank2/CTM1182.h"

namespace q1182 {
using namespace script;

// The item is named in Ticked for its two pictures and again in Items, which makes it a choice
// that a row can match.
constexpr CScriptSetup kSetup[] = {
    Menu(2, "m_pMenu")
        .Origin(1, 26)
        .Panes("04")
        .Ticked("04_23", "menu_dvmain\\btn_04_23_ck_in.jpg", "menu_dvmain\\btn_04_23_ck_out.jpg")
        .Items("04_23")
        .Blink("04_23", "T04")
        .LDown(MenuLDown::NoClose),
    Hook(2, ScriptEvent::LButtonDown),
};

// The three rows of step 2 are alternatives. Go(3) on the popup row leads to the same number that
// kScript gives as its end.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(603, 625, 463, 484))),
    Row(2, 1, Item("04_23")),
    Row(2, 2, LDown(Hot(767, 788, 365, 385)).Popup(296, 33703).PopupFlags(kPopupFlags | kPopupRight).Go(3)),
    Row(2, 3, Key('E', kCtrl)),
};

constexpr CQuestionScript kScript { 1182, 3, kSetup, kRows };
} // namespace q1182

CTM_SCRIPTED_DEFINE(CTM1182, CTM1182_CALLBACKS, q1182::kScript)
