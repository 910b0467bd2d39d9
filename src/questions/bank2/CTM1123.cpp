// Item 03_02_03.
#include "questions/bank2/CTM1123.h"

namespace q1123 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(7, 38).Panes("03", "03_02").Items("03_02_03").Blink("03_02_03", "03_02", "T03"),
};

// The menu item is the one accepted answer, with no shortcut row, so the script has a single step.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_03")),
};

constexpr CQuestionScript kScript { 1123, 2, kSetup, kRows };
} // namespace q1123

CTM_SCRIPTED_DEFINE(CTM1123, CTM1123_CALLBACKS, q1123::kScript)
