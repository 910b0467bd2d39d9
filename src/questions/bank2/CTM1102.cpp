// Item 05_10, a drag onto the picture, a quarter turn from the transform menu, then Enter.
#include "questions/bank2/CTM1102.h"

namespace q1102 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("05").Items("05_10").Blink("05_10", "T05"),
    DragImage(2),
    Hook(3, ScriptEvent::RButtonDown),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("05_10")),
    Row(2, 1, Drag(Hot(395, 421, 387, 413), Hot(100, 374, 126, 372))),
    Row(3, 1, RDown(Hot(104, 346, 125, 342)).Popup(285, 33788).Go(4)),
    Row(4, 1, Key(plat::VK_RETURN).Held(plat::VK_RETURN)),
};

constexpr CQuestionScript kScript { 1102, 5, kSetup, kRows };
} // namespace q1102

CTM_SCRIPTED_DEFINE(CTM1102, CTM1102_CALLBACKS, q1102::kScript)
