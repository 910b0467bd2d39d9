// Two clicks, item 05_06 (or Ctrl+Alt+D) and a feather radius of 10.
#include "questions/bank1/CTM1094.h"

namespace q1094 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(3, "m_pMenu").Panes("05").Items("05_06").Blink("05_06", "T05"),
    Edit(4, "m_pEdit", Box(361, 278, 390, 297), "20"),
};

// Frame 3 has two rows, so either the menu item or the shortcut completes it. Frame 4 compares the
// radius at the click, and the initial "20" has to be replaced by "10".
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(15, 39, 152, 175))),
    Row(2, 1, LDown(Hot(109, 424, 128, 372))),
    Row(3, 1, Item("05_06")),
    Row(3, 2, Key('D', kCtrl | kAlt)),
    Row(4, 1, LDown(Hot(434, 520, 273, 298)).If(Text("m_pEdit") == "10")),
};

constexpr CQuestionScript kScript { 1094, 5, kSetup, kRows };
} // namespace q1094

CTM_SCRIPTED_DEFINE(CTM1094, CTM1094_CALLBACKS, q1094::kScript)
