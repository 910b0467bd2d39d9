// Item 05_05 (colour range), then three clicks in its dialog.
#include "questions/bank1/CTM1096.h"

namespace q1096 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("05").Items("05_05").Blink("05_05", "T05"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("05_05")),
    Row(2, 1, LDown(Hot(456, 481, 123, 146))),
    Row(3, 1, LDown(Hot(346, 478, 191, 210))),
    Row(4, 1, LDown(Hot(541, 628, 121, 146))),
};

constexpr CQuestionScript kScript { 1096, 5, kSetup, kRows };
} // namespace q1096

CTM_SCRIPTED_DEFINE(CTM1096, CTM1096_CALLBACKS, q1096::kScript)
