// Item 03_02_13 or Ctrl+I.
#include "questions/bank2/CTM1116.h"

namespace q1116 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("03", "03_02").Items("03_02_13").Blink("03_02_13", "03_02", "T03"),
};

// Both rows are step 1, and the second number tells the two accepted answers apart: the menu item
// or the shortcut.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_13")),
    Row(1, 2, Key('I', kCtrl)),
};

constexpr CQuestionScript kScript { 1116, 2, kSetup, kRows };
} // namespace q1116

CTM_SCRIPTED_DEFINE(CTM1116, CTM1116_CALLBACKS, q1116::kScript)
