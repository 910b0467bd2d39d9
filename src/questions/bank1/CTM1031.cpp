// Item 09_01 (or F1, with its own key state down), then two clicks.
#include "questions/bank1/CTM1031.h"

namespace q1031 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("09").Items("09_01").Blink("09_01", "T09"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("09_01")),
    Row(1, 2, Key(plat::VK_F1).Held(plat::VK_F1)),
    Row(2, 1, LDown(Hot(24, 148, 364, 390))),
    Row(3, 1, LDown(Hot(270, 330, 490, 510))),
};

constexpr CQuestionScript kScript { 1031, 4, kSetup, kRows };
} // namespace q1031

CTM_SCRIPTED_DEFINE(CTM1031, CTM1031_CALLBACKS, q1031::kScript)
