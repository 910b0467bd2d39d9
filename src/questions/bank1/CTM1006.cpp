// The page of item 02_21_01 (or Ctrl+K) with one check box.
#include "questions/bank1/CTM1006.h"

namespace q1006 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("02", "02_21").Items("02_21_01").Blink("02_21_01", "02_21", "T02"),
    Check(2, "m_pCheck", Box(247, 407, 257, 418), 1),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("02_21_01")),
    Row(1, 2, Key('K', kCtrl)),
    Row(2, 1, LDown(Hot(458, 543, 208, 235)).If(State("m_pCheck") == 0)),
};

constexpr CQuestionScript kScript { 1006, 3, kSetup, kRows };
} // namespace q1006

CTM_SCRIPTED_DEFINE(CTM1006, CTM1006_CALLBACKS, q1006::kScript)
