// A click, the exposure "80%", a click on the picture, item 06_04_02 and its page ("1.2").
#include "questions/bank1/CTM1069.h"

namespace q1069 {
using namespace script;

// The first number is the step an entry belongs to, matching the row's first number and the _F
// suffix in the callback list.
constexpr CScriptSetup kSetup[] = {
    Edit(2, "m_pEdit1", Box(338, 62, 366, 74), "100%"),
    Menu(4, "m_pMenu").Panes("06", "06_04").Items("06_04_02").Blink("06_04_02", "06_04", "T06"),
    Edit(5, "m_pEdit2", Box(391, 353, 434, 372), "1.0"),
};

// Step 2 waits on the edit itself, while step 5 reads m_pEdit2 as a condition of the click.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(38, 66, 261, 283))),
    Row(2, 1, EditBecomes("m_pEdit1", "80%")),
    Row(3, 1, LDown(Hot(82, 281, 119, 317))),
    Row(4, 1, Item("06_04_02")),
    Row(5, 1, LDown(Hot(417, 501, 210, 234)).If(Text("m_pEdit2") == "1.2")),
};

// 6 is one past the last step, 5.
constexpr CQuestionScript kScript { 1069, 6, kSetup, kRows };
} // namespace q1069

CTM_SCRIPTED_DEFINE(CTM1069, CTM1069_CALLBACKS, q1069::kScript)
