// Item 03_02_17, the first of four choices, then four clicks.
#include "questions/bank2/CTM1138.h"

namespace q1138 {
using namespace script;

// All four radios belong to step 2 and the second starts on, so the first has to be chosen for row
// 2 to match.
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("03", "03_02").Items("03_02_17").Blink("03_02_17", "03_02", "T03"),
    Radio(2, "m_pRadio1", Box(411, 47, 422, 58), 0),
    Radio(2, "m_pRadio2", Box(411, 63, 422, 73), 1),
    Radio(2, "m_pRadio3", Box(411, 77, 422, 88), 0),
    Radio(2, "m_pRadio4", Box(411, 92, 422, 103), 0),
};

// Row 2 checks all four states, 1, 0, 0, 0, not just the clicked radio. Steps 4 and 5 use the same
// rectangle, so that spot takes two clicks in a row.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_17")),
    Row(2, 1, ClickedAny("m_pRadio1").If(State("m_pRadio1") == 1, State("m_pRadio2") == 0, State("m_pRadio3") == 0, State("m_pRadio4") == 0)),
    Row(3, 1, LDown(Hot(546, 673, 415, 520))),
    Row(4, 1, LDown(Hot(189, 313, 189, 290))),
    Row(5, 1, LDown(Hot(189, 313, 189, 290))),
    Row(6, 1, LDown(Hot(595, 675, 41, 66))),
};

constexpr CQuestionScript kScript { 1138, 7, kSetup, kRows };
} // namespace q1138

CTM_SCRIPTED_DEFINE(CTM1138, CTM1138_CALLBACKS, q1138::kScript)
