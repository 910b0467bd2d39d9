// A shape drawn as an ellipse, "大列表" from the styles menu, the list scrolled to a style, then a click on it.
#include "questions/bank2/CTM1112.h"

namespace q1112 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(3, ScriptEvent::LButtonDown),
    Hook(4, ScriptEvent::LButtonDown),
    Scroll(5, "m_pScroll", Box(771, 256, 786, 350), 0x50000003, 0, 6, 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(390, 404, 55, 83))),
    Row(2, 1, DblClk(Hot(303, 336, 96, 129))),
    Row(3, 1, Draw(ScriptDrawShape::Arc, 200, { 174, 187 }, { 395, 359 })),
    Row(4, 1, LDown(Hot(770, 787, 234, 250)).Popup(290, 33840).At(590, 253).Go(5)),
    Row(5, 1, ScrolledTo("m_pScroll", 5).Go(6)),
    Row(6, 1, LDown(Hot(580, 771, 289, 324))),
};

constexpr CQuestionScript kScript { 1112, 7, kSetup, kRows };
} // namespace q1112

CTM_SCRIPTED_DEFINE(CTM1112, CTM1112_CALLBACKS, q1112::kScript)
