// Items 07_11_03, then 07_11_04 or 07_16, each frame with a menu of its own.
#include "questions/bank1/CTM1009.h"

namespace q1009 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Panes("07", "07_11").Items("07_11_03").Blink("07_11_03", "07_11", "T07"),
    Menu(2, "m_pMenu2").Panes("07", "07_11").Items("07_11_04", "07_16").Blink("07_11_04", "07_11", "07_16", "T07"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("07_11_03")),
    Row(2, 1, Item("07_11_04")),
    Row(2, 2, Item("07_16")),
};

constexpr CQuestionScript kScript { 1009, 3, kSetup, kRows };
} // namespace q1009

CTM_SCRIPTED_DEFINE(CTM1009, CTM1009_CALLBACKS, q1009::kScript)
