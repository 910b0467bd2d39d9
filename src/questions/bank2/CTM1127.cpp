// A click, item 03_02_04 or Ctrl+M, a point of the curve dragged, then two clicks.
#include "questions/bank2/CTM1127.h"

namespace q1127 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(2, "m_pMenu").Origin(7, 38).Panes("03", "03_02").Items("03_02_04").Blink("03_02_04", "03_02", "T03"),
    DragImage(3),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(600, 770, 422, 460))),
    Row(2, 1, Item("03_02_04")),
    Row(2, 2, Key('M', kCtrl)),
    Row(3, 1, Drag(Hot(479, 565, 228, 312), Hot(439, 608, 230, 355))),
    Row(4, 1, LDown(Hot(646, 734, 158, 182))),
    Row(5, 1, LDown(Hot(604, 770, 386, 421))),
};

constexpr CQuestionScript kScript { 1127, 6, kSetup, kRows };
} // namespace q1127

CTM_SCRIPTED_DEFINE(CTM1127, CTM1127_CALLBACKS, q1127::kScript)
