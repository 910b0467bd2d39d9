// Two new layers (item 04_01_01, a double click, popup menu 274 or a button), two colour values, a
// fill (item 02_11 or Alt+Delete), a drag and three clicks.
#include "questions/bank1/CTM1056.h"

namespace q1056 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Panes("04", "04_01").Items("04_01_01").Blink("04_01_01", "04_01", "T04"),
    Menu(3, "m_pMenu2").Panes("04", "04_01").Items("04_01_01").Blink("04_01_01", "04_01", "T04").LDown(MenuLDown::DefaultCloseThenRows),
    Edit(5, "m_pEdit1", Box(739, 258, 768, 272), "234"),
    Edit(6, "m_pEdit2", Box(739, 279, 768, 295), "114"),
    Menu(7, "m_pMenu3").Panes("02").Items("02_11").Blink("02_11", "T02"),
    DragImage(9),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("04_01_01")),
    Row(1, 2, DblClk(Hot(625, 773, 431, 471))),
    Row(2, 1, LDown(Hot(509, 594, 247, 271))),
    Row(3, 1, Item("04_01_01")),
    // The left press tests the button of method 3 before the popup area of method 2.
    Row(3, 3, LDown(Hot(723, 737, 497, 511)).Go(5)),
    Row(3, 2, LDown(Hot(770, 787, 368, 385)).Popup(274, 33062)),
    Row(4, 1, LDown(Hot(508, 594, 245, 272))),
    Row(5, 1, EditBecomes("m_pEdit1", "255")),
    Row(6, 1, EditBecomes("m_pEdit2", "0")),
    Row(7, 1, Item("02_11")),
    Row(7, 2, Key(plat::VK_DELETE, kAlt)),
    Row(8, 1, LDown(Hot(456, 543, 197, 218))),
    Row(9, 1, Drag(Hot(625, 772, 434, 469), Hot(626, 727, 473, 495))),
    Row(10, 1, LDown(Hot(625, 767, 434, 459))),
    Row(11, 1, LDown(Hot(14, 38, 240, 263))),
    Row(12, 1, LDown(Hot(136, 279, 131, 300))),
};

constexpr CQuestionScript kScript { 1056, 13, kSetup, kRows };
} // namespace q1056

CTM_SCRIPTED_DEFINE(CTM1056, CTM1056_CALLBACKS, q1056::kScript)
