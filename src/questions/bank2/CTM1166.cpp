// Clicks on the channels and the picture, then item 03_02_08.
#include "questions/bank2/CTM1166.h"

namespace q1166 {
using namespace script;

// The menu belongs to step 5, the number that the item's row and the _F5 callback also carry, so
// all three must change together.
constexpr CScriptSetup kSetup[] = {
    Menu(5, "m_pMenu").Origin(1, 26).Panes("03", "03_02").Items("03_02_08").Blink("03_02", "03_02_08", "T03"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(39, 66, 432, 457))),
    Row(2, 1, LDown(Hot(38, 64, 198, 221))),
    Row(3, 1, LDown(Hot(135, 280, 121, 298))),
    Row(4, 1, LDown(Hot(12, 40, 432, 458))),
    Row(5, 1, Item("03_02_08")),
};

// 6 is one past the last step.
constexpr CQuestionScript kScript { 1166, 6, kSetup, kRows };
} // namespace q1166

CTM_SCRIPTED_DEFINE(CTM1166, CTM1166_CALLBACKS, q1166::kScript)
