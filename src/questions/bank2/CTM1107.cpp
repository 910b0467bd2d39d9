// The free pen from the pen flyout, two clicks, item 02_12 and a width, item 05_04 (or Ctrl+Shift+I), then item 02_10.
#include "questions/bank2/CTM1107.h"

namespace q1107 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    Menu(4, "m_pMenu1").Panes("02").Items("02_12").Blink("02_12", "T02"),
    Edit(5, "m_pEdit", Box(332, 193, 366, 211), "3 px"),
    Menu(6, "m_pMenu2").Panes("05").Items("05_04").Blink("05_04", "T05"),Menu(7, "m_pMenu3").Panes("02").Items("02_10").Blink("02_10", "T02"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, RDown(Hot(14, 39, 309, 331)).Popup(288, 33813).Go(2)),
    Row(2, 1, LDown(Hot(109, 419, 140, 299))),
    Row(3, 1, LDown(Hot(656, 686, 513, 528))),
    Row(4, 1, Item("02_12")),
    Row(5, 1, LDown(Hot(475, 560, 164, 190)).If(Text("m_pEdit") == "2 px")),
    Row(6, 1, Item("05_04")),
    Row(6, 2, Key('I', kCtrl | kShift)),
    Row(7, 1, Item("02_10")),
};

constexpr CQuestionScript kScript { 1107, 8, kSetup, kRows };
} // namespace q1107

CTM_SCRIPTED_DEFINE(CTM1107, CTM1107_CALLBACKS, q1107::kScript)
