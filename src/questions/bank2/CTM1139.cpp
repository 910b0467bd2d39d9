// Item 03_12.
#include "questions/bank2/CTM1139.h"

namespace q1139 {
using namespace script;

// Only pane 03 is named, with no submenu before the item, so Blink goes from the item to T03.
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("03").Items("03_12").Blink("03_12", "T03"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_12")),
};

constexpr CQuestionScript kScript { 1139, 2, kSetup, kRows };
} // namespace q1139

CTM_SCRIPTED_DEFINE(CTM1139, CTM1139_CALLBACKS, q1139::kScript)
