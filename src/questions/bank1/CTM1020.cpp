// Item 08_15 (or a hot spot), a drag with the image list, then a click.
#include "questions/bank1/CTM1020.h"

namespace q1020 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("08").Items("08_15").Blink("08_15", "T08").LDown(MenuLDown::DefaultCloseThenRows),
    DragImage(2),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("08_15")),
    Row(1, 2, LDown(Hot(618, 650, 367, 383))),
    Row(2, 1, Drag(Hot(661, 708, 237, 253), Hot(582, 772, 380, 494))),
    Row(3, 1, LDown(Hot(758, 774, 353, 366))),
};

constexpr CQuestionScript kScript { 1020, 4, kSetup, kRows };
} // namespace q1020

CTM_SCRIPTED_DEFINE(CTM1020, CTM1020_CALLBACKS, q1020::kScript)
