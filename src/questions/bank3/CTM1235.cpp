// On frame 1 opens title 06, sub-pane 06_06, and clicks item 06_06_02.
#include "questions/bank3/CTM1235.h"

namespace q1235 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_06").Items("06_06_02").Blink("06_06", "06_06_02", "T06"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_06_02")),
};

constexpr CQuestionScript kScript { 1235, 2, kSetup, kRows };
} // namespace q1235

CTM_SCRIPTED_DEFINE(CTM1235, CTM1235_CALLBACKS, q1235::kScript)
