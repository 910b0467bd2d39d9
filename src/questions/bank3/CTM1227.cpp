// Opens title 06, sub-pane 06_02 and clicks item 06_02_01; nothing follows.
#include "questions/bank3/CTM1227.h"

namespace q1227 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_02").Items("06_02_01").Blink("06_02", "06_02_01", "T06"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_02_01")),
};

constexpr CQuestionScript kScript { 1227, 2, kSetup, kRows };
} // namespace q1227

CTM_SCRIPTED_DEFINE(CTM1227, CTM1227_CALLBACKS, q1227::kScript)
