// A new layer (item 04_01_01, popup menu 274 or a button), its page, then a fill (item 02_11 or
// Alt+Delete) and two clicks.
#include "questions/bank1/CTM1051.h"

namespace q1051 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Panes("04", "04_01").Items("04_01_01").Blink("04_01_01", "04_01", "T04").LDown(MenuLDown::DefaultCloseThenRows),
    Menu(3, "m_pMenu2").Panes("02").Items("02_11").Blink("02_11", "T02"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("04_01_01")),
    Row(1, 2, LDown(Hot(770, 787, 368, 385)).Popup(274, 33062).Go(2)),
    Row(1, 3, LDown(Hot(723, 737, 497, 511)).Go(3)),
    Row(2, 1, LDown(Hot(510, 597, 236, 261))),
    Row(3, 1, Item("02_11")),
    Row(3, 2, Key(plat::VK_DELETE, kAlt).Go(5)),
    Row(4, 1, LDown(Hot(459, 545, 194, 218))),
    Row(5, 1, LDown(Hot(13, 38, 240, 263))),
    Row(6, 1, LDown(Hot(89, 378, 120, 337))),
};

constexpr CQuestionScript kScript { 1051, 7, kSetup, kRows };
} // namespace q1051

CTM_SCRIPTED_DEFINE(CTM1051, CTM1051_CALLBACKS, q1051::kScript)
