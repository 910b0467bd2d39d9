// Item 03_06 on frames 1 and 4 and item 03_01_10 on frame 3, each from a menu of its own, and a click.
#include "questions/bank1/CTM1037.h"

namespace q1037 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Panes("03").Items("03_06").Blink("03_06", "T03"),
    Menu(3, "m_pMenu2").Panes("03", "03_01").Items("03_01_10").Blink("03_01_10", "03_01", "T03"),
    Menu(4, "m_pMenu3").Panes("03").Items("03_06").Blink("03_06", "T03"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_06")),
    Row(2, 1, LDown(Hot(571, 599, 129, 154))),
    Row(3, 1, Item("03_01_10")),
    Row(4, 1, Item("03_06")),
};

constexpr CQuestionScript kScript { 1037, 5, kSetup, kRows };
} // namespace q1037

CTM_SCRIPTED_DEFINE(CTM1037, CTM1037_CALLBACKS, q1037::kScript)
