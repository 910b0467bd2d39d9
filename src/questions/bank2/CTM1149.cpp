// Item 03_05, then two channels, a blend mode and an opacity set before the confirming click.
#include "questions/bank2/CTM1149.h"
#include "questions/bank1/ItemLists.h"

namespace q1149 {
using namespace script;

// Order matters: row 2 compares indexes, so 4 is "Alpha 1" and 5 is "Alpha 2".
constexpr const char* kChannels[] = { "灰色", "红", "绿", "蓝", "Alpha 1", "Alpha 2" };

// The edit and the three combos share step 2, and no row sets an order among them. Both channel
// combos start at 1, "红".
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("03").Items("03_05").Blink("03_05", "T03"),
    Edit(2, "m_pEdit", Box(154, 380, 186, 399), "100"),
    Combo(2, "m_pCombo1", Box(154, 194, 303, 415), kChannels, 1),
    Combo(2, "m_pCombo2", Box(154, 302, 303, 522), kChannels, 1),
    Combo(2, "m_pCombo3", Box(154, 350, 241, 670), ItemLists::L6, 0),
};

// The four conditions of step 2 are tied to the click, so one wrong value is enough to fail it.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_05")),
    Row(2, 1,
        LDown(Hot(460, 546, 130, 155))
            .If(Text("m_pEdit") == "65", Sel("m_pCombo1") == 4, Sel("m_pCombo2") == 5, Sel("m_pCombo3") == 15)),
};

constexpr CQuestionScript kScript { 1149, 3, kSetup, kRows };
} // namespace q1149

CTM_SCRIPTED_DEFINE(CTM1149, CTM1149_CALLBACKS, q1149::kScript)
