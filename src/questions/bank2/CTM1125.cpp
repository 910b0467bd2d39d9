// Item 03_02_04 or Ctrl+M, a point of the curve dragged, then a click.
#include "questions/bank2/CTM1125.h"

namespace q1125 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(7, 38).Panes("03", "03_02").Items("03_02_04").Blink("03_02_04", "03_02", "T03"),
    DragImage(2),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_04")),
    Row(1, 2, Key('M', kCtrl)),
    Row(2, 1, Drag(Hot(499, 544, 240, 300), Hot(481, 608, 271, 355))),
    Row(3, 1, LDown(Hot(647, 735, 158, 183))),
};

constexpr CQuestionScript kScript { 1125, 4, kSetup, kRows };
} // namespace q1125

CTM_SCRIPTED_DEFINE(CTM1125, CTM1125_CALLBACKS, q1125::kScript)
