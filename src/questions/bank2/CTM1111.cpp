// A shape drawn as an ellipse, item 04_19_03 or a drag in the layers palette, a click, then item 04_17 or Ctrl+G.
#include "questions/bank2/CTM1111.h"

namespace q1111 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(3, ScriptEvent::LButtonDown),
    Menu(4, "m_pMenu1").Panes("04", "04_19").Items("04_19_03").Blink("04_19_03", "04_19", "T04").LDown(MenuLDown::NoClose),
    DragImage(4),
    Menu(6, "m_pMenu2").Panes("04").Items("04_17").Blink("04_17", "T04"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(390, 406, 57, 83))),
    Row(2, 1, DblClk(Hot(399, 430, 127, 160))),
    Row(3, 1, Draw(ScriptDrawShape::Arc, 100, { 226, 217 }, { 326, 319 })),
    Row(4, 1, Item("04_19_03")),
    Row(4, 2, Drag(Hot(625, 770, 450, 486), Hot(625, 769, 487, 517))),
    Row(5, 1, LDown(Hot(626, 771, 450, 479))),
    Row(6, 1, Item("04_17")),
    Row(6, 2, Key('G', kCtrl)),
};

constexpr CQuestionScript kScript { 1111, 7, kSetup, kRows };
} // namespace q1111

CTM_SCRIPTED_DEFINE(CTM1111, CTM1111_CALLBACKS, q1111::kScript)
