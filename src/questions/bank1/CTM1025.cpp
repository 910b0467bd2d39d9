// Item 01_02 (or Ctrl+O), three clicks (the third on a frame of four rectangles), then item 01_05,
// Ctrl+W or a small hot spot.
#include "questions/bank1/CTM1025.h"

namespace q1025 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Panes("01").Items("01_02").Blink("01_02", "T01"),
    Menu(5, "m_pMenu2").Panes("01").Items("01_05").Blink("01_05", "T01").LDown(MenuLDown::DefaultCloseThenRows),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("01_02")),
    Row(1, 2, Key('O', kCtrl)),
    Row(2, 1, LDown(Hot(315, 387, 131, 149))),
    Row(3, 1, LDown(Hot(529, 607, 264, 292))),
    // Around the area x 87..412, y 96..372, which does not count.
    Row(4, 1, LDown(Hot(77, 86, 96, 369), Hot(77, 411, 84, 95), Hot(413, 484, 87, 518), Hot(81, 412, 373, 517))),
    Row(5, 1, Item("01_05")),
    Row(5, 2, Key('W', kCtrl)),
    Row(5, 3, LDown(Hot(458, 480, 92, 116))),
};

constexpr CQuestionScript kScript { 1025, 6, kSetup, kRows };
} // namespace q1025

CTM_SCRIPTED_DEFINE(CTM1025, CTM1025_CALLBACKS, q1025::kScript)
