// Clicks item 06_13_03 (title 06, sub-pane 06_13) on frame 1 and the same item again on frame 2, each time
// on a picture menu of its own.
#include "questions/bank3/CTM1249.h"

namespace q1249 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Origin(1, 26).Panes("06", "06_13").Items("06_13_03").Blink("06_13", "06_13_03", "T06"),
    Menu(2, "m_pMenu2").Origin(1, 26).Panes("06", "06_13").Items("06_13_03").Blink("06_13", "06_13_03", "T06"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_13_03")),
    Row(2, 1, Item("06_13_03")),
};

constexpr CQuestionScript kScript { 1249, 3, kSetup, kRows };
} // namespace q1249

CTM_SCRIPTED_DEFINE(CTM1249, CTM1249_CALLBACKS, q1249::kScript)
