// Layer properties by item 04_01_02 or a double-click, then the layer duplicated by item 04_02 or the palette menu.
#include "questions/bank2/CTM1176.h"

namespace q1176 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(2, "m_pMenu1").Origin(1, 26).Panes("04", "04_01").Items("04_01_02").Blink("04_01", "04_01_02", "T04"),
    Menu(4, "m_pMenu2").Origin(1, 26).Panes("04").Items("04_02").Blink("04_02", "T04").LDown(MenuLDown::NoClose),
    Hook(4, ScriptEvent::LButtonDown),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(623, 770, 469, 507))),
    Row(2, 1, Item("04_01_02")),
    Row(2, 2, DblClk(Hot(623, 772, 469, 509))),
    Row(3, 1, LDown(Hot(509, 594, 245, 271))),
    Row(4, 1, Item("04_02")),
    Row(4, 2, LDown(Hot(767, 788, 365, 385)).Popup(274, 32808).PopupFlags(kPopupFlags | kPopupRight).Go(5)),
    Row(5, 1, LDown(Hot(503, 588, 227, 252))),
};

constexpr CQuestionScript kScript { 1176, 6, kSetup, kRows };
} // namespace q1176

CTM_SCRIPTED_DEFINE(CTM1176, CTM1176_CALLBACKS, q1176::kScript)
