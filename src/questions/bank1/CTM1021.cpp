// Item 08_20.
#include "questions/bank1/CTM1021.h"

namespace q1021 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("08").Items("08_20").Blink("08_20", "T08"),
};

// With no key or hot spot row beside it, the menu item is the one way through frame 1.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("08_20")),
};

constexpr CQuestionScript kScript { 1021, 2, kSetup, kRows };
} // namespace q1021

CTM_SCRIPTED_DEFINE(CTM1021, CTM1021_CALLBACKS, q1021::kScript)
