// Item 05_12, the channel "Alpha 1" chosen, then the second of four operations set before the confirming click.
#include "questions/bank2/CTM1156.h"

namespace q1156 {
using namespace script;

// Index 3 is "Alpha 1" and index 4, the starting choice, is "新建"; row 2 depends on this order.
constexpr const char* kChannels[] = { "红", "绿", "蓝", "Alpha 1", "新建" };

// The radios are in step 3, after the combo, and start as 1, 0, 0, 0.
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("05").Items("05_12").Blink("05_12", "T05"),
    Combo(2, "m_pCombo", Box(282, 239, 479, 360), kChannels, 4),
    Radio(3, "m_pRadio1", Box(230, 330, 240, 340), 1),
    Radio(3, "m_pRadio2", Box(230, 348, 240, 360), 0),
    Radio(3, "m_pRadio3", Box(230, 368, 240, 380), 0),
    Radio(3, "m_pRadio4", Box(230, 388, 240, 400), 0),
};

// Row 3 takes the click only when the states read 0, 1, 0, 0, so the opening selection fails the
// check.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("05_12")),
    Row(2, 1, ComboSelects("m_pCombo", 3)),
    Row(3, 1,
        LDown(Hot(500, 587, 184, 209))
            .If(State("m_pRadio1") == 0, State("m_pRadio2") == 1, State("m_pRadio3") == 0, State("m_pRadio4") == 0)),
};

constexpr CQuestionScript kScript { 1156, 4, kSetup, kRows };
} // namespace q1156

CTM_SCRIPTED_DEFINE(CTM1156, CTM1156_CALLBACKS, q1156::kScript)
