// A layer by cutting: item 04_01_06, the selection's context menu or Ctrl+Shift+J.
#include "questions/bank2/CTM1172.h"

namespace q1172 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("04", "04_01").Items("04_01_06").Blink("04_01", "04_01_06", "T04"),
    Hook(1, ScriptEvent::RButtonDown),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("04_01_06")),
    Row(1, 2, RDown(Hot(111, 321, 124, 318)).Popup(284, 32807)),
    Row(1, 3, Key('J', kCtrl | kShift)),
};

constexpr CQuestionScript kScript { 1172, 2, kSetup, kRows };
} // namespace q1172

CTM_SCRIPTED_DEFINE(CTM1172, CTM1172_CALLBACKS, q1172::kScript)
