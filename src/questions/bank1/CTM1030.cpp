// Item 09_08, or a click on a hot spot of the picture.
#include "questions/bank1/CTM1030.h"

namespace q1030 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("09").Items("09_08").Blink("09_08", "T09").LDown(MenuLDown::DefaultCloseThenRows),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("09_08")),
    Row(1, 2, LDown(Hot(12, 64, 105, 129))),
};

constexpr CQuestionScript kScript { 1030, 2, kSetup, kRows };
} // namespace q1030

CTM_SCRIPTED_DEFINE(CTM1030, CTM1030_CALLBACKS, q1030::kScript)
