// Item 03_02_04 or Ctrl+M, a click, a point of the curve dragged, then a click.
#include "questions/bank2/CTM1126.h"

namespace q1126 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(7, 38).Panes("03", "03_02").Items("03_02_04").Blink("03_02_04", "03_02", "T03"),
    DragImage(3),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_04")),
    Row(1, 2, Key('M', kCtrl)),
    Row(2, 1, LDown(Hot(599, 627, 394, 418))),
    Row(3, 1, Drag(Hot(441, 578, 228, 340), Hot(439, 610, 186, 355))),
    Row(4, 1, LDown(Hot(647, 734, 159, 185))),
};

constexpr CQuestionScript kScript { 1126, 5, kSetup, kRows };
} // namespace q1126

CTM_SCRIPTED_DEFINE(CTM1126, CTM1126_CALLBACKS, q1126::kScript)
