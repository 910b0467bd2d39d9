// Item 03_02_04 or Ctrl+M, then three clicks.
#include "questions/bank2/CTM1124.h"

namespace q1124 {
using namespace script;

// Only step 1 has a setup entry; the later steps are plain left presses.
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(7, 38).Panes("03", "03_02").Items("03_02_04").Blink("03_02_04", "03_02", "T03"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_04")),
    Row(1, 2, Key('M', kCtrl)),
    Row(2, 1, LDown(Hot(650, 677, 340, 363))),
    Row(3, 1, LDown(Hot(83, 123, 293, 318))),
    Row(4, 1, LDown(Hot(648, 735, 159, 183))),
};

// With four steps in kRows counted from 1, the number given here is 5, one past the last.
constexpr CQuestionScript kScript { 1124, 5, kSetup, kRows };
} // namespace q1124

CTM_SCRIPTED_DEFINE(CTM1124, CTM1124_CALLBACKS, q1124::kScript)
