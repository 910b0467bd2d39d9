// Item 03_02_16, a typed value, then a click.
#include "questions/bank2/CTM1137.h"

namespace q1137 {
using namespace script;

// The edit belongs to step 2 and opens with "5", so row 2 isn't met until the text is changed to
// "10".
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("03", "03_02").Items("03_02_16").Blink("03_02_16", "03_02", "T03"),
    Edit(2, "m_pEdit", Box(362, 266, 393, 284), "5"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_16")),
    Row(2, 1, EditBecomes("m_pEdit", "10")),
    Row(3, 1, LDown(Hot(408, 496, 262, 287))),
};

// The 4 is one past the last step, 3.
constexpr CQuestionScript kScript { 1137, 4, kSetup, kRows };
} // namespace q1137

CTM_SCRIPTED_DEFINE(CTM1137, CTM1137_CALLBACKS, q1137::kScript)
