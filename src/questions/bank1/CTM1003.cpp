// The page of item 02_21_01 (or Ctrl+K) with one check box.
#include "questions/bank1/CTM1003.h"

namespace q1003 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("02", "02_21").Items("02_21_01").Blink("02_21_01", "02_21", "T02"),
    CheckUnset(2, "m_pCheck", Box(247, 384, 256, 396)),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("02_21_01")),
    Row(1, 2, Key('K', kCtrl)),
    Row(2, 1, LDown(Hot(257, 542, 210, 235)).If(State("m_pCheck") == 1)),
};

constexpr CQuestionScript kScript { 1003, 3, kSetup, kRows };
} // namespace q1003

CTM_SCRIPTED_DEFINE(CTM1003, CTM1003_CALLBACKS, q1003::kScript)
