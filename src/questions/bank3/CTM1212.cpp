// Runs the same menu item twice: menu title 04, item 04_05 and its sub-pane item 04_05_18, on two frames. On
// the first frame the item shows its ticked pictures, on the second its plain ones.
#include "questions/bank3/CTM1212.h"

namespace q1212 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Origin(1, 26).Panes("04", "04_05").Ticked("04_05_18").Items("04_05_18").Blink("04_05", "04_05_18", "T04"),
    Menu(2, "m_pMenu2").Origin(1, 26).Panes("04", "04_05").Items("04_05_18").Blink("04_05", "04_05_18", "T04"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("04_05_18")),
    Row(2, 1, Item("04_05_18")),
};

constexpr CQuestionScript kScript { 1212, 3, kSetup, kRows };
} // namespace q1212

CTM_SCRIPTED_DEFINE(CTM1212, CTM1212_CALLBACKS, q1212::kScript)
