// Clicks (one with Shift), item 02_12, then its dialog: width, position and blend mode read at the
// OK click.
#include "questions/bank1/CTM1090.h"

#include "questions/bank1/ItemLists.h"

namespace q1090 {
using namespace script;

// All the dialog's controls belong to frame 5, so they can be set in any order before the OK
// click. The second radio button starts selected, while the answer needs the third.
constexpr CScriptSetup kSetup[] = {
    Menu(4, "m_pMenu").Panes("02").Items("02_12").Blink("02_12", "T02"),
    Edit(5, "m_pEdit", Box(332, 193, 366, 212), "1 px"),
    Radio(5, "m_pRadio1", Box(252, 295, 263, 305), 0),
    Radio(5, "m_pRadio2", Box(321, 295, 332, 305), 1),
    Radio(5, "m_pRadio3", Box(392, 295, 402, 305), 0),
    Combo(5, "m_pCombo", Box(330, 349, 418, 608), ItemLists::L1, 0),
};

// Frame 5 passes only if every condition holds at the click. Selection 11 counts from zero in
// ItemLists::L1 and is "变亮", so inserting a blend mode before it would change the answer.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(39, 65, 151, 176))),
    Row(2, 1, LDown(Hot(113, 414, 130, 369))),
    Row(3, 1, LDown(Hot(179, 220, 284, 362)).With(kShift)),
    Row(4, 1, Item("02_12")),
    Row(5, 1, LDown(Hot(475, 561, 164, 189))
                  .If(Text("m_pEdit") == "2 px", State("m_pRadio1") == 0, State("m_pRadio2") == 0, State("m_pRadio3") == 1,
                      Sel("m_pCombo") == 11)),
};

constexpr CQuestionScript kScript { 1090, 6, kSetup, kRows };
} // namespace q1090

CTM_SCRIPTED_DEFINE(CTM1090, CTM1090_CALLBACKS, q1090::kScript)
