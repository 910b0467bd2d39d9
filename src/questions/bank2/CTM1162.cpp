// A click, item 04_13_01 or the mask button, the mask options from the mask's menu or a double-click, then "80" typed.
#include "questions/bank2/CTM1162.h"

namespace q1162 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(2, "m_pMenu")
        .Origin(1, 26)
        .Panes("04", "04_13")
        .Items("04_13_01")
        .Blink("04_13", "04_13_01", "T04")
        .LDown(MenuLDown::DefaultCloseThenRows),
    Hook(3, ScriptEvent::RButtonDown),
    Edit(4, "m_pEdit", Box(414, 296, 445, 314), "100"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(624, 770, 471, 500))),
    Row(2, 1, Item("04_13_01")),
    Row(2, 2, LDown(Hot(628, 656, 527, 542))),
    Row(3, 1, RDown(Hot(670, 707, 473, 498)).Popup(293, 33864)),
    Row(3, 2, DblClk(Hot(672, 707, 474, 500))),
    Row(4, 1, LDown(Hot(480, 566, 262, 287)).If(Text("m_pEdit") == "80")),
};

constexpr CQuestionScript kScript { 1162, 5, kSetup, kRows };
} // namespace q1162

CTM_SCRIPTED_DEFINE(CTM1162, CTM1162_CALLBACKS, q1162::kScript)
