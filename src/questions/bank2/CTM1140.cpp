// Item 03_02_01 or Ctrl+L, then a slider dragged.
#include "questions/bank2/CTM1140.h"

namespace q1140 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("03", "03_02").Items("03_02_01").Blink("03_02_01", "03_02", "T03"),
    DragImage(2),
};

// The two rows of step 1 are alternatives, menu item or shortcut, told apart by the second number.
// Step 2 drags from the first rectangle to the second.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_01")),
    Row(1, 2, Key('L', kCtrl)),
    Row(2, 1, Drag(Hot(672, 690, 331, 348), Hot(418, 645, 327, 347))),
};

constexpr CQuestionScript kScript { 1140, 3, kSetup, kRows };
} // namespace q1140

CTM_SCRIPTED_DEFINE(CTM1140, CTM1140_CALLBACKS, q1140::kScript)
