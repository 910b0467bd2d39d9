// A click, item 03_02_06, a typed value, then two clicks.
#include "questions/bank2/CTM1134.h"

namespace q1134 {
using namespace script;

// Numbering starts at 2 because the first step is a plain click, with no menu or control to set
// up.
constexpr CScriptSetup kSetup[] = {
    Menu(2, "m_pMenu").Origin(1, 26).Panes("03", "03_02").Items("03_02_06").Blink("03_02_06", "03_02", "T03"),
    Edit(3, "m_pEdit", Box(415, 306, 447, 323), "0"),
};

// Steps 1 and 5 press different areas: y 466 to 495 first, y 387 to 413 last.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(600, 772, 466, 495))),
    Row(2, 1, Item("03_02_06")),
    Row(3, 1, EditBecomes("m_pEdit", "30")),
    Row(4, 1, LDown(Hot(468, 554, 255, 280))),
    Row(5, 1, LDown(Hot(602, 770, 387, 413))),
};

constexpr CQuestionScript kScript { 1134, 6, kSetup, kRows };
} // namespace q1134

CTM_SCRIPTED_DEFINE(CTM1134, CTM1134_CALLBACKS, q1134::kScript)
