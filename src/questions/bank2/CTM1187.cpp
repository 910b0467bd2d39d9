// Item 04_18 or Ctrl+Shift+G.
#include "questions/bank2/CTM1187.h"

namespace q1187 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("04").Items("04_18").Blink("04_18", "T04"),
};

// Both rows carry step 1 and differ in their second number, which makes them alternatives: the
// item or the key completes the step.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("04_18")),
    Row(1, 2, Key('G', kCtrl | kShift)),
};

constexpr CQuestionScript kScript { 1187, 2, kSetup, kRows };
} // namespace q1187

CTM_SCRIPTED_DEFINE(CTM1187, CTM1187_CALLBACKS, q1187::kScript)
