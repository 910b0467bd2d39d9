// Item 05_06 (or Ctrl+Alt+D) with a radius of 30, item 05_04 (or Ctrl+Shift+I) on a second menu,
// then Alt+Delete.
#include "questions/bank1/CTM1100.h"

namespace q1100 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Panes("05").Items("05_06").Blink("05_06", "T05"),
    Edit(2, "m_pEdit", Box(361, 277, 391, 295), "10"),
    Menu(3, "m_pMenu2").Panes("05").Items("05_04").Blink("05_04", "T05"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("05_06")),
    Row(1, 2, Key('D', kCtrl | kAlt)),
    Row(2, 1, LDown(Hot(435, 522, 273, 300)).If(Text("m_pEdit") == "30")),
    Row(3, 1, Item("05_04")),
    Row(3, 2, Key('I', kCtrl | kShift)),
    Row(4, 1, Key(plat::VK_DELETE, kAlt)),
};

constexpr CQuestionScript kScript { 1100, 5, kSetup, kRows };
} // namespace q1100

CTM_SCRIPTED_DEFINE(CTM1100, CTM1100_CALLBACKS, q1100::kScript)
