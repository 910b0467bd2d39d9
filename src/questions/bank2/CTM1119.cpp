// Item 03_02_01 or Ctrl+L, or item 03_02_02 or Ctrl+Shift+L, then two clicks.
#include "questions/bank2/CTM1119.h"

namespace q1119 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 27).Panes("03", "03_02").Items("03_02_01", "03_02_02").Blink("03_02_01", "03_02_02", "03_02", "T03"),
};

// Step 1 accepts four answers, two menu items and two shortcuts. Without(kShift) on the plain
// Ctrl+L row keeps it from also matching Ctrl+Shift+L, which has its own row as answer 4.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_01")),
    Row(1, 2, Key('L', kCtrl).Without(kShift)),
    Row(1, 3, Item("03_02_02")),
    Row(1, 4, Key('L', kCtrl | kShift)),
    Row(2, 1, LDown(Hot(640, 728, 305, 329))),
    Row(3, 1, LDown(Hot(640, 728, 193, 217))),
};

constexpr CQuestionScript kScript { 1119, 4, kSetup, kRows };
} // namespace q1119

CTM_SCRIPTED_DEFINE(CTM1119, CTM1119_CALLBACKS, q1119::kScript)
