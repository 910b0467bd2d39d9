// Item 03_02_14.
#include "questions/bank2/CTM1136.h"

namespace q1136 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("03", "03_02").Items("03_02_14").Blink("03_02_14", "03_02", "T03"),
};

// Step 1 names the same item id that the menu lists in Items.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_14")),
};

// The 2 is one past the last step, 1.
constexpr CQuestionScript kScript { 1136, 2, kSetup, kRows };
} // namespace q1136

CTM_SCRIPTED_DEFINE(CTM1136, CTM1136_CALLBACKS, q1136::kScript)
