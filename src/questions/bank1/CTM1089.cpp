// A tolerance of 40, a click, item 05_04 (or Ctrl+Shift+I) and item 06_06_02 on a second menu.
#include "questions/bank1/CTM1089.h"

namespace q1089 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Edit(2, "m_pEdit", Box(196, 63, 233, 76), "10"),
    Menu(4, "m_pMenu1").Panes("05").Items("05_04").Blink("05_04", "T05"),
    Menu(5, "m_pMenu2").Panes("06", "06_06").Items("06_06_02").Blink("06_06_02", "06_06", "T06"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(37, 64, 153, 174))),
    Row(2, 1, EditBecomes("m_pEdit", "40")),
    Row(3, 1, LDown(Hot(84, 450, 119, 414))),
    Row(4, 1, Item("05_04")),
    Row(4, 2, Key('I', kCtrl | kShift)),
    Row(5, 1, Item("06_06_02")),
};

constexpr CQuestionScript kScript { 1089, 6, kSetup, kRows };
} // namespace q1089

CTM_SCRIPTED_DEFINE(CTM1089, CTM1089_CALLBACKS, q1089::kScript)
