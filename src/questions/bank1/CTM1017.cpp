// The toggle item 08_05.
#include "questions/bank1/CTM1017.h"

namespace q1017 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("08").Ticked("08_05").Items("08_05").Blink("08_05", "T08"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("08_05")),
};

// The 2 is one past the highest frame with a row, so adding a row for frame 2 means raising it.
constexpr CQuestionScript kScript { 1017, 2, kSetup, kRows };
} // namespace q1017

CTM_SCRIPTED_DEFINE(CTM1017, CTM1017_CALLBACKS, q1017::kScript)
