// Three clicks, a double click, a click, the mode "背后", a check box and a click on the picture.
#include "questions/bank1/CTM1061.h"
#include "questions/bank1/ItemLists.h"

namespace q1061 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Combo(6, "m_pCombo", Box(342, 60, 424, 307), ItemLists::L1, 0),
    CheckUnset(7, "m_pCheck", Box(553, 65, 561, 73)),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(625, 769, 451, 481))),
    Row(2, 1, LDown(Hot(40, 64, 241, 263))),
    Row(3, 1, LDown(Hot(126, 142, 57, 81))),
    Row(4, 1, DblClk(Hot(192, 223, 123, 155))),
    Row(5, 1, LDown(Hot(265, 291, 59, 79))),
    Row(6, 1, ComboSelects("m_pCombo", 2)),
    Row(7, 1, Clicked("m_pCheck", 1)),
    Row(8, 1, LDown(Hot(83, 401, 119, 356))),
};

constexpr CQuestionScript kScript { 1061, 9, kSetup, kRows };
} // namespace q1061

CTM_SCRIPTED_DEFINE(CTM1061, CTM1061_CALLBACKS, q1061::kScript)
