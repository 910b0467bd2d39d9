// Item 03_02_08, a tool button, then a click in the picture with Ctrl held.
#include "questions/bank1/CTM1076.h"

namespace q1076 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("03", "03_02").Items("03_02_08").Blink("03_02_08", "03_02", "T03"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_08")),
    Row(2, 1, LDown(Hot(37, 64, 219, 242))),
    Row(3, 1, LDown(Hot(144, 280, 131, 295)).With(kCtrl)),
};

constexpr CQuestionScript kScript { 1076, 4, kSetup, kRows };
} // namespace q1076

CTM_SCRIPTED_DEFINE(CTM1076, CTM1076_CALLBACKS, q1076::kScript)
