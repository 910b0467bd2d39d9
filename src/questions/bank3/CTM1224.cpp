// Opens title 06, sub-pane 06_11 and clicks item 06_11_02; nothing follows.
#include "questions/bank3/CTM1224.h"

namespace q1224 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_11").Items("06_11_02").Blink("06_11", "06_11_02", "T06"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_11_02")),
};

constexpr CQuestionScript kScript { 1224, 2, kSetup, kRows };
} // namespace q1224

CTM_SCRIPTED_DEFINE(CTM1224, CTM1224_CALLBACKS, q1224::kScript)
