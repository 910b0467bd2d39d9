// Item 03_02_04 or Ctrl+M, then a click.
#include "questions/bank2/CTM1141.h"

namespace q1141 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("03", "03_02").Items("03_02_04").Blink("03_02_04", "03_02", "T03"),
};

// Both rows numbered 1 belong to the same step, so either the item or the shortcut leads on to the
// click of step 2.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_04")),
    Row(1, 2, Key('M', kCtrl)),
    Row(2, 1, LDown(Hot(107, 160, 325, 370))),
};

// The 3 is one past step 2.
constexpr CQuestionScript kScript { 1141, 3, kSetup, kRows };
} // namespace q1141

CTM_SCRIPTED_DEFINE(CTM1141, CTM1141_CALLBACKS, q1141::kScript)
