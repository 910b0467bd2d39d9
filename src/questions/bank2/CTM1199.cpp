// A click in the layers palette, then item 04_20_01.
#include "questions/bank2/CTM1199.h"

namespace q1199 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(2, "m_pMenu").Origin(1, 26).Panes("04", "04_20").Items("04_20_01").Blink("04_20", "04_20_01", "T04"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(604, 627, 442, 464))),
    Row(2, 1, Item("04_20_01")),
};

constexpr CQuestionScript kScript { 1199, 3, kSetup, kRows };
} // namespace q1199

CTM_SCRIPTED_DEFINE(CTM1199, CTM1199_CALLBACKS, q1199::kScript)
