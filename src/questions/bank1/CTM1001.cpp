// Item 01_02 (or a double click, or Ctrl+O), two clicks, the page of item 02_21_01 (or Ctrl+K) and
// its edit box.
#include "questions/bank1/CTM1001.h"

namespace q1001 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Panes("01").Items("01_02").Blink("01_02", "T01"),
    Menu(4, "m_pMenu2").Panes("02", "02_21").Items("02_21_01").Blink("02_21_01", "02_21", "T02"),
    Edit(5, "m_pEdit", Box(416, 295, 436, 313), "12"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("01_02")),
    Row(1, 2, DblClk(Hot(70, 575, 86, 539))),
    Row(1, 3, Key('O', kCtrl)),
    Row(2, 1, LDown(Hot(180, 260, 167, 186))),
    Row(3, 1, LDown(Hot(520, 597, 259, 284))),
    Row(4, 1, Item("02_21_01")),
    Row(4, 2, Key('K', kCtrl)),
    Row(5, 1, LDown(Hot(460, 546, 212, 236)).If(Text("m_pEdit") == "20")),
};

constexpr CQuestionScript kScript { 1001, 6, kSetup, kRows };
} // namespace q1001

CTM_SCRIPTED_DEFINE(CTM1001, CTM1001_CALLBACKS, q1001::kScript)
