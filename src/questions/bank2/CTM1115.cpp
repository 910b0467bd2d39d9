// Item 03_02_12, a click, a drag of a slider, then two clicks.
#include "questions/bank2/CTM1115.h"

namespace q1115 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("03", "03_02").Items("03_02_12").Blink("03_02_12", "03_02", "T03"),
    DragImage(3),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_12")),
    Row(2, 1, LDown(Hot(211, 493, 247, 290))),
    Row(3, 1, Drag(Hot(242, 258, 395, 419), Hot(379, 412, 396, 420))),
    Row(4, 1, LDown(Hot(588, 675, 110, 135))),
    Row(5, 1, LDown(Hot(513, 600, 219, 243))),
};

constexpr CQuestionScript kScript { 1115, 6, kSetup, kRows };
} // namespace q1115

CTM_SCRIPTED_DEFINE(CTM1115, CTM1115_CALLBACKS, q1115::kScript)
