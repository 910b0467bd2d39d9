// The toggle item 08_08, then item 08_14, each frame with a menu of its own.
#include "questions/bank1/CTM1019.h"

namespace q1019 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Panes("08").Ticked("08_08").Items("08_08").Blink("08_08", "T08"),
    Menu(2, "m_pMenu2").Panes("08").Items("08_14").Blink("08_14", "T08"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("08_08")),
    Row(2, 1, Item("08_14")),
};

constexpr CQuestionScript kScript { 1019, 3, kSetup, kRows };
} // namespace q1019

CTM_SCRIPTED_DEFINE(CTM1019, CTM1019_CALLBACKS, q1019::kScript)
