// Item 03_02_01 or Ctrl+L, then two sliders dragged.
#include "questions/bank2/CTM1142.h"

namespace q1142 {
using namespace script;

// Each drag image ends with a number, 1 or 2, that the Drag row of its step repeats as its last
// argument; change both together or the pair no longer matches.
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("03", "03_02").Items("03_02_01").Blink("03_02_01", "03_02", "T03"),
    DragImage(2, "bk_drag.jpg", 1),
    DragImage(3, "bk_drag1.jpg", 2),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_01")),
    Row(1, 2, Key('L', kCtrl)),
    Row(2, 1, Drag(Hot(672, 690, 331, 348), Hot(440, 650, 329, 345), 1)),
    Row(3, 1, Drag(Hot(415, 436, 330, 348), Hot(453, 653, 329, 351), 2)),
};

// The 4 is one past step 3.
constexpr CQuestionScript kScript { 1142, 4, kSetup, kRows };
} // namespace q1142

CTM_SCRIPTED_DEFINE(CTM1142, CTM1142_CALLBACKS, q1142::kScript)
