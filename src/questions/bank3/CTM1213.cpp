// One step with three accepted methods:
#include "questions/bank3/CTM1213.h"

namespace q1213 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("04").Items("04_17").Blink("04_17", "T04").LDown(MenuLDown::DefaultCloseThenRows),
};

// The rows share frame 1 and differ in the second number: menu item, Ctrl+G (0x47 is G), or Alt
// with a click inside the area.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("04_17")),
    Row(1, 2, Key(0x47, kCtrl)),
    Row(1, 3, LDown(Hot(620, 661, 490, 502)).With(kAlt)),
};

// The 2 is one above the highest frame in kRows.
constexpr CQuestionScript kScript { 1213, 2, kSetup, kRows };
} // namespace q1213

CTM_SCRIPTED_DEFINE(CTM1213, CTM1213_CALLBACKS, q1213::kScript)
