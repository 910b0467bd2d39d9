// The page of item 02_21_01 (or Ctrl+K) with two check boxes.
#include "questions/bank1/CTM1005.h"

namespace q1005 {
using namespace script;

// Both boxes start unset, so neither condition of frame 2 holds until the user has ticked that
// box.
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("02", "02_21").Items("02_21_01").Blink("02_21_01", "02_21", "T02"),
    CheckUnset(2, "m_pCheck1", Box(83, 426, 93, 437)),
    CheckUnset(2, "m_pCheck2", Box(247, 347, 256, 356)),
};

// The two rows of frame 1 are alternatives, while the conditions inside one If must hold together:
// ticking one box is not enough.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("02_21_01")),
    Row(1, 2, Key('K', kCtrl)),
    Row(2, 1, LDown(Hot(457, 541, 211, 234)).If(State("m_pCheck1") == 1, State("m_pCheck2") == 1)),
};

constexpr CQuestionScript kScript { 1005, 3, kSetup, kRows };
} // namespace q1005

CTM_SCRIPTED_DEFINE(CTM1005, CTM1005_CALLBACKS, q1005::kScript)
