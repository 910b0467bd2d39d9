// Item 03_01_02, then a click.
#include "questions/bank1/CTM1027.h"

namespace q1027 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("03", "03_01").Items("03_01_02").Blink("03_01_02", "03_01", "T03"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_01_02")),
    Row(2, 1, LDown(Hot(316, 399, 226, 251))),
};

// The 3 is one past frame 2, the last frame with a row, so a row added for frame 3 needs a larger
// number.
constexpr CQuestionScript kScript { 1027, 3, kSetup, kRows };
} // namespace q1027

CTM_SCRIPTED_DEFINE(CTM1027, CTM1027_CALLBACKS, q1027::kScript)
