// Items 03_01_07 and 03_02_01 from menus of their own, clicks, and an edit box confirmed by a click.
#include "questions/bank1/CTM1036.h"

namespace q1036 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Panes("03", "03_01").Items("03_01_07").Blink("03_01_07", "03_01", "T03"),
    Menu(3, "m_pMenu2").Panes("03", "03_02").Items("03_02_01").Blink("03_02_01", "03_02", "T03"),
    Edit(4, "m_pEdit", Box(393, 360, 423, 378), "255"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_01_07")),
    Row(2, 1, LDown(Hot(602, 773, 415, 446))),
    Row(3, 1, Item("03_02_01")),
    Row(4, 1, LDown(Hot(508, 594, 192, 216)).If(Text("m_pEdit") == "2")),
    Row(5, 1, LDown(Hot(604, 771, 385, 415))),
};

constexpr CQuestionScript kScript { 1036, 6, kSetup, kRows };
} // namespace q1036

CTM_SCRIPTED_DEFINE(CTM1036, CTM1036_CALLBACKS, q1036::kScript)
