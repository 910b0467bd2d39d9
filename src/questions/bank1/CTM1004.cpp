// The page of item 02_21_01 (or Ctrl+K) with one check box.
#include "questions/bank1/CTM1004.h"

namespace q1004 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("02", "02_21").Items("02_21_01").Blink("02_21_01", "02_21", "T02"),
    CheckUnset(2, "m_pCheck", Box(83, 386, 92, 396)),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("02_21_01")),
    Row(1, 2, Key('K', kCtrl)),
    Row(2, 1, LDown(Hot(458, 543, 212, 233)).If(State("m_pCheck") == 1)),
};

constexpr CQuestionScript kScript { 1004, 3, kSetup, kRows };
} // namespace q1004

CTM_SCRIPTED_DEFINE(CTM1004, CTM1004_CALLBACKS, q1004::kScript)
