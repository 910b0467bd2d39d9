// Two clicks, item 05_12, then a click.
#include "questions/bank2/CTM1106.h"

namespace q1106 {
using namespace script;

// Only step 3 needs a control. Its step number and item name must match Row(3, 1), or the row
// would wait for an item this menu doesn't offer.
constexpr CScriptSetup kSetup[] = {
    Menu(3, "m_pMenu").Panes("05").Items("05_12").Blink("05_12", "T05"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(628, 656, 512, 528))),
    Row(2, 1, LDown(Hot(656, 685, 513, 531))),
    Row(3, 1, Item("05_12")),
    Row(4, 1, LDown(Hot(502, 588, 186, 211))),
};

constexpr CQuestionScript kScript { 1106, 5, kSetup, kRows };
} // namespace q1106

CTM_SCRIPTED_DEFINE(CTM1106, CTM1106_CALLBACKS, q1106::kScript)
