// Item 05_12, the channel "Alpha 1" chosen, then the confirming click.
#include "questions/bank2/CTM1155.h"

namespace q1155 {
using namespace script;

// Row 2 picks index 3, "Alpha 1"; index 4, "新建", is where the combo starts, so leaving it alone
// does not satisfy the step.
constexpr const char* kChannels[] = { "红", "绿", "蓝", "Alpha 1", "新建" };

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("05").Items("05_12").Blink("05_12", "T05"),
    Combo(2, "m_pCombo", Box(282, 239, 479, 360), kChannels, 4),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("05_12")),
    Row(2, 1, ComboSelects("m_pCombo", 3)),
    Row(3, 1, LDown(Hot(503, 589, 186, 210))),
};

// The 4 is one past the last step, 3.
constexpr CQuestionScript kScript { 1155, 4, kSetup, kRows };
} // namespace q1155

CTM_SCRIPTED_DEFINE(CTM1155, CTM1155_CALLBACKS, q1155::kScript)
