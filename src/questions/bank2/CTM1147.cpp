// "新专色通道 . . ." from the channels menu, the channel named, its colour typed, then two clicks.
#include "questions/bank2/CTM1147.h"

namespace q1147 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::LButtonDown),
    Edit(2, "m_pEdit1", Box(261, 259, 474, 276), "专色 1"),
    Edit(3, "m_pEdit2", Box(566, 415, 609, 434), "070DF3"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(767, 786, 366, 384)).Popup(291, 33851).PopupFlags(kPopupFlags | kPopupRight).Go(2)),
    Row(2, 1, LDown(Hot(273, 298, 310, 333)).If(Text("m_pEdit1") == "color 1")),
    Row(3, 1, EditBecomes("m_pEdit2", "D007F3")),
    Row(4, 1, LDown(Hot(641, 725, 142, 167))),
    Row(5, 1, LDown(Hot(490, 577, 253, 278))),
};

constexpr CQuestionScript kScript { 1147, 6, kSetup, kRows };
} // namespace q1147

CTM_SCRIPTED_DEFINE(CTM1147, CTM1147_CALLBACKS, q1147::kScript)
