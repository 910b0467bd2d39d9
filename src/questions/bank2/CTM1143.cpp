// Item 03_02_04 or Ctrl+M, then a click.
#include "questions/bank2/CTM1143.h"

namespace q1143 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("03", "03_02").Items("03_02_04").Blink("03_02_04", "03_02", "T03"),
};

// Rows 1, 1 and 1, 2 are two ways through step 1. In Hot the x bounds come first, here 186 to 244,
// then y, 482 to 509.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_04")),
    Row(1, 2, Key('M', kCtrl)),
    Row(2, 1, LDown(Hot(186, 244, 482, 509))),
};

constexpr CQuestionScript kScript { 1143, 3, kSetup, kRows };
} // namespace q1143

CTM_SCRIPTED_DEFINE(CTM1143, CTM1143_CALLBACKS, q1143::kScript)
