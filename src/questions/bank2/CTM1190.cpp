// A click, select all, copy, a click, then paste into: each command by its item or its key.
#include "questions/bank2/CTM1190.h"

namespace q1190 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(2, "m_pMenu1").Origin(1, 26).Panes("05").Items("05_01").Blink("05_01", "T05"),
    Menu(3, "m_pMenu2").Origin(1, 26).Panes("02").Items("02_06").Blink("02_06", "T02"),
    Menu(5, "m_pMenu3").Origin(1, 26).Panes("02").Items("02_09").Blink("02_09", "T02"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(298, 420, 420, 542))),
    Row(2, 1, Item("05_01")),
    Row(2, 2, Key('A', kCtrl)),
    Row(3, 1, Item("02_06")),
    Row(3, 2, Key('C', kCtrl)),
    Row(4, 1, LDown(Hot(74, 483, 82, 416))),
    Row(5, 1, Item("02_09")),
    Row(5, 2, Key('V', kCtrl | kShift)),
};

constexpr CQuestionScript kScript { 1190, 6, kSetup, kRows };
} // namespace q1190

CTM_SCRIPTED_DEFINE(CTM1190, CTM1190_CALLBACKS, q1190::kScript)
