// A click, item 04_22, a box ticked, then the confirming click.
#include "questions/bank2/CTM1194.h"

namespace q1194 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(2, "m_pMenu").Origin(1, 26).Panes("04").Items("04_22").Blink("04_22", "T04"),
    Check(3, "m_pCheck", Box(396, 309, 405, 319), 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(602, 626, 462, 484))),
    Row(2, 1, Item("04_22")),
    Row(3, 1, Clicked("m_pCheck", 1)),
    Row(4, 1, LDown(Hot(464, 550, 273, 297))),
};

constexpr CQuestionScript kScript { 1194, 5, kSetup, kRows };
} // namespace q1194

CTM_SCRIPTED_DEFINE(CTM1194, CTM1194_CALLBACKS, q1194::kScript)
