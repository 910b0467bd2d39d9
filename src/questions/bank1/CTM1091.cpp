// A tolerance of 60, a click and item 05_09.
#include "questions/bank1/CTM1091.h"

namespace q1091 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Edit(2, "m_pEdit", Box(196, 63, 233, 76), "40"),
    Menu(4, "m_pMenu").Panes("05").Items("05_09").Blink("05_09", "T05"),
};

// Frame 2 is completed by the edit text becoming "60", not by a click, so it depends on
// OnEditChange_F2 in the callback list; the field starts at "40".
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(38, 66, 153, 175))),
    Row(2, 1, EditBecomes("m_pEdit", "60")),
    Row(3, 1, LDown(Hot(429, 525, 299, 439))),
    Row(4, 1, Item("05_09")),
};

constexpr CQuestionScript kScript { 1091, 5, kSetup, kRows };
} // namespace q1091

CTM_SCRIPTED_DEFINE(CTM1091, CTM1091_CALLBACKS, q1091::kScript)
