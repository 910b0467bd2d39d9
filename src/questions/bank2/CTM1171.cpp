// A new layer: item 04_01_01, Ctrl+Shift+N, the palette's button or its menu, then the dialog confirmed.
#include "questions/bank2/CTM1171.h"

namespace q1171 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu")
        .Origin(1, 26)
        .Panes("04", "04_01")
        .Items("04_01_01")
        .Blink("04_01", "04_01_01", "T04")
        .LDown(MenuLDown::CloseThenRows),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("04_01_01")),
    Row(1, 2, Key('N', kCtrl | kShift)),
    Row(1, 3, LDown(Hot(715, 745, 527, 544))),
    Row(1, 4, LDown(Hot(767, 788, 365, 385)).Popup(274, 33062).PopupFlags(kPopupFlags | kPopupRight).Go(2)),
    Row(2, 1, LDown(Hot(509, 595, 247, 272))),
};

constexpr CQuestionScript kScript { 1171, 3, kSetup, kRows };
} // namespace q1171

CTM_SCRIPTED_DEFINE(CTM1171, CTM1171_CALLBACKS, q1171::kScript)
