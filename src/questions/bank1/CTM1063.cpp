// Item 02_16 and its page, item 05_02 (or Ctrl+D), the pattern stamp from its flyout (popup menu
// 277) and a click on the picture.
#include "questions/bank1/CTM1063.h"

namespace q1063 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Panes("02").Items("02_16").Blink("02_16", "T02"),
    Menu(3, "m_pMenu2").Panes("05").Items("05_02").Blink("05_02", "T05"),
    Hook(4, ScriptEvent::RButtonDown),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("02_16")),
    Row(2, 1, LDown(Hot(384, 470, 473, 497))),
    Row(3, 1, Item("05_02")),
    Row(3, 2, Key('D', kCtrl)),
    Row(4, 1, RDown(Hot(14, 40, 221, 241)).Popup(277, 33723).Go(5)),
    Row(5, 1, LDown(Hot(87, 222, 330, 447))),
};

constexpr CQuestionScript kScript { 1063, 6, kSetup, kRows };
} // namespace q1063

CTM_SCRIPTED_DEFINE(CTM1063, CTM1063_CALLBACKS, q1063::kScript)
