// Item 03_01_06.
#include "questions/bank1/CTM1029.h"

namespace q1029 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("03", "03_01").Items("03_01_06").Blink("03_01_06", "03_01", "T03"),
};

// The id 03_01_06 recurs in Items, Blink and the callback name OnMenuItem_03_01_06, so a different
// item means changing all of them.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_01_06")),
};

constexpr CQuestionScript kScript { 1029, 2, kSetup, kRows };
} // namespace q1029

CTM_SCRIPTED_DEFINE(CTM1029, CTM1029_CALLBACKS, q1029::kScript)
