// Two clicks, item 05_12 or a click, then a click.
#include "questions/bank2/CTM1145.h"

namespace q1145 {
using namespace script;

// The menu belongs to step 3, not step 1, and that step also accepts a plain left click, so a mode
// is given for left-button presses.
constexpr CScriptSetup kSetup[] = {
    Menu(3, "m_pMenu").Origin(1, 26).Panes("05").Items("05_12").Blink("05_12", "T05").LDown(MenuLDown::CloseThenRows),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(38, 64, 153, 175))),
    Row(2, 1, LDown(Hot(92, 394, 113, 406))),
    Row(3, 1, Item("05_12")),
    Row(3, 1, LDown(Hot(683, 713, 525, 543))),
    Row(4, 1, LDown(Hot(500, 590, 185, 210))),
};

// The 5 is one past step 4.
constexpr CQuestionScript kScript { 1145, 5, kSetup, kRows };
} // namespace q1145

CTM_SCRIPTED_DEFINE(CTM1145, CTM1145_CALLBACKS, q1145::kScript)
