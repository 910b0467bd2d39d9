// Item 03_02_08.
#include "questions/bank1/CTM1028.h"

namespace q1028 {
using namespace script;

// Panes are named from the outside in: 03 contains 03_02, and the item id 03_02_08 extends that of
// its pane.
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("03", "03_02").Items("03_02_08").Blink("03_02_08", "03_02", "T03"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_08")),
};

constexpr CQuestionScript kScript { 1028, 2, kSetup, kRows };
} // namespace q1028

CTM_SCRIPTED_DEFINE(CTM1028, CTM1028_CALLBACKS, q1028::kScript)
