// A layer deleted: item 04_03, the layer's context menu, the palette menu or the bin button, then confirmed.
#include "questions/bank2/CTM1177.h"

namespace q1177 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(2, "m_pMenu").Origin(1, 26).Panes("04").Items("04_03").Blink("04_03", "T04").LDown(MenuLDown::CloseThenRows),
    Hook(2, ScriptEvent::RButtonDown),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(625, 770, 434, 459))),
    Row(2, 1, Item("04_03")),
    Row(2, 2, RDown(Hot(624, 772, 433, 460)).Popup(295, 32900).PopupFlags(kPopupFlags | kPopupRight).Go(3)),
    Row(2, 3, LDown(Hot(767, 788, 365, 385)).Popup(274, 32900).PopupFlags(kPopupFlags | kPopupRight).Go(3)),
    Row(2, 4, LDown(Hot(741, 774, 525, 544))),
    Row(3, 1, LDown(Hot(315, 400, 233, 258))),
};

constexpr CQuestionScript kScript { 1177, 4, kSetup, kRows };
} // namespace q1177

CTM_SCRIPTED_DEFINE(CTM1177, CTM1177_CALLBACKS, q1177::kScript)
