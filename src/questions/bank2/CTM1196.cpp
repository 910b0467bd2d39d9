// Item 04_26_03.
#include "questions/bank2/CTM1196.h"

namespace q1196 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("04", "04_26").Items("04_26_03").Blink("04_26", "04_26_03", "T04"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("04_26_03")),
};

// The 2 is one above the highest frame in kRows, so a row added for frame 2 would go with raising
// it to 3.
constexpr CQuestionScript kScript { 1196, 2, kSetup, kRows };
} // namespace q1196

CTM_SCRIPTED_DEFINE(CTM1196, CTM1196_CALLBACKS, q1196::kScript)
