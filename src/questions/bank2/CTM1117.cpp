// Item 03_02_15, a typed level, then a click.
#include "questions/bank2/CTM1117.h"

namespace q1117 {
using namespace script;

// Box is left, top, right, bottom, so this edit box is 30 wide and 18 high and starts at "128".
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("03", "03_02").Items("03_02_15").Blink("03_02_15", "03_02", "T03"),
    Edit(2, "m_pEdit", Box(393, 249, 423, 267), "128"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_15")),
    Row(2, 1, EditBecomes("m_pEdit", "200")),
    Row(3, 1, LDown(Hot(516, 602, 245, 269))),
};

// The 4 is one past the last step, 3.
constexpr CQuestionScript kScript { 1117, 4, kSetup, kRows };
} // namespace q1117

CTM_SCRIPTED_DEFINE(CTM1117, CTM1117_CALLBACKS, q1117::kScript)
