// Clicks and a double-click, then item 02_10 or Delete.
#include "questions/bank2/CTM1164.h"

namespace q1164 {
using namespace script;

// The menu waits for step 7, and the mouse steps 1 to 6 have no entry here.
constexpr CScriptSetup kSetup[] = {
    Menu(7, "m_pMenu").Origin(1, 26).Panes("02").Items("02_10").Blink("02_10", "T02"),
};

// Rows 7, 1 and 7, 2 are alternatives. If a step is added before them, the menu's 7, the _F7 hook
// and the 8 in kScript move with it.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(37, 64, 432, 454))),
    Row(2, 1, LDown(Hot(37, 64, 240, 262))),
    Row(3, 1, LDown(Hot(119, 139, 50, 75))),
    Row(4, 1, DblClk(Hot(89, 120, 89, 120))),
    Row(5, 1, LDown(Hot(82, 287, 111, 392))),
    Row(6, 1, LDown(Hot(12, 41, 431, 455))),
    Row(7, 1, Item("02_10")),
    Row(7, 2, Key(plat::VK_DELETE).Held(plat::VK_DELETE)),
};

constexpr CQuestionScript kScript { 1164, 8, kSetup, kRows };
} // namespace q1164

CTM_SCRIPTED_DEFINE(CTM1164, CTM1164_CALLBACKS, q1164::kScript)
