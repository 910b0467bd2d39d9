// Item 05_07_04 and a typed width, then item 05_08 or the context menu's "扩大选区".
#include "questions/bank2/CTM1101.h"

namespace q1101 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Panes("05", "05_07").Items("05_07_04").Blink("05_07_04", "05_07", "T05"),
    Edit(2, "m_pEdit", Box(356, 278, 385, 295), "10"),
    Menu(3, "m_pMenu2").Panes("05").Items("05_08").Blink("05_08", "T05"),
    Hook(3, ScriptEvent::RButtonDown),
};

// The first number is the step and the second the alternative: step 3 can be met by item 05_08 or
// by command 33776 of menu 284.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("05_07_04")),
    Row(2, 1, LDown(Hot(429, 512, 274, 297)).If(Text("m_pEdit") == "20")),
    Row(3, 1, Item("05_08")),
    Row(3, 2, RDown(Hot(146, 367, 166, 341)).Popup(284, 33776)),
};

// The 4 is one past the last step in kRows, so it has to follow when steps change.
constexpr CQuestionScript kScript { 1101, 4, kSetup, kRows };
} // namespace q1101

CTM_SCRIPTED_DEFINE(CTM1101, CTM1101_CALLBACKS, q1101::kScript)
