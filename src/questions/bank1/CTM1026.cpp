// Item 01_02 (or Ctrl+O, or a double click), then three clicks, the second with Ctrl held.
#include "questions/bank1/CTM1026.h"

namespace q1026 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("01").Items("01_02").Blink("01_02", "T01"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("01_02")),
    Row(1, 2, Key('O', kCtrl)),
    Row(1, 3, DblClk(Hot(71, 571, 85, 539))),
    Row(2, 1, LDown(Hot(192, 262, 201, 217))),
    Row(3, 1, LDown(Hot(317, 382, 181, 201)).With(kCtrl)),
    Row(4, 1, LDown(Hot(528, 609, 266, 292))),
};

constexpr CQuestionScript kScript { 1026, 5, kSetup, kRows };
} // namespace q1026

CTM_SCRIPTED_DEFINE(CTM1026, CTM1026_CALLBACKS, q1026::kScript)
