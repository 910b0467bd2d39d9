// Item 03_02_06, two typed values, then a click.
#include "questions/bank2/CTM1131.h"

namespace q1131 {
using namespace script;

// Both boxes have the same left and right edges, 415 and 447, and stand one above the other.
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("03", "03_02").Items("03_02_06").Blink("03_02_06", "03_02", "T03"),
    Edit(2, "m_pEdit1", Box(415, 259, 447, 276), "0"),
    Edit(3, "m_pEdit2", Box(415, 306, 447, 321), "0"),
};

// The upper box is typed first, "50" at step 2, then the lower, "20" at step 3.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_06")),
    Row(2, 1, EditBecomes("m_pEdit1", "50")),
    Row(3, 1, EditBecomes("m_pEdit2", "20")),
    Row(4, 1, LDown(Hot(470, 555, 256, 280))),
};

constexpr CQuestionScript kScript { 1131, 5, kSetup, kRows };
} // namespace q1131

CTM_SCRIPTED_DEFINE(CTM1131, CTM1131_CALLBACKS, q1131::kScript)
