// The toggle item 08_14 (or a hot spot), then a size from popup menu 272.
#include "questions/bank1/CTM1018.h"

namespace q1018 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("08").Ticked("08_14").Items("08_14").Blink("08_14", "T08").LDown(MenuLDown::DefaultCloseThenRows),
    Hook(2, ScriptEvent::RButtonDown),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("08_14")),
    Row(1, 2, LDown(Hot(583, 616, 366, 384))),
    Row(2, 1, RDown(Hot(581, 772, 464, 494)).Popup(272, 33684).Go(3)),
};

constexpr CQuestionScript kScript { 1018, 3, kSetup, kRows };
} // namespace q1018

CTM_SCRIPTED_DEFINE(CTM1018, CTM1018_CALLBACKS, q1018::kScript)
