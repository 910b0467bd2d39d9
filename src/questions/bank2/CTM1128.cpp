// Item 03_02_04 or Ctrl+M, the two end points of the curve dragged, then a click.
#include "questions/bank2/CTM1128.h"

namespace q1128 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(7, 38).Panes("03", "03_02").Items("03_02_04").Blink("03_02_04", "03_02", "T03"),
    DragImage(2, "bk_drag.jpg", 1),
    DragImage(3, "bk_drag1.jpg", 2),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_04")),
    Row(1, 2, Key('M', kCtrl)),
    Row(2, 1, Drag(Hot(430, 452, 341, 361), Hot(430, 460, 176, 209), 1)),
    Row(3, 1, Drag(Hot(592, 619, 177, 208), Hot(580, 624, 332, 374), 2)),
    Row(4, 1, LDown(Hot(646, 734, 160, 185))),
};

constexpr CQuestionScript kScript { 1128, 5, kSetup, kRows };
} // namespace q1128

CTM_SCRIPTED_DEFINE(CTM1128, CTM1128_CALLBACKS, q1128::kScript)
