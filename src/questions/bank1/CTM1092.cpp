// Levels: item 03_02_01 (or Ctrl+L) and its three input values, OK, then item 05_02 (or Ctrl+D) on a
// second menu.
#include "questions/bank1/CTM1092.h"

namespace q1092 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(3, "m_pMenu1").Panes("03", "03_02").Items("03_02_01").Blink("03_02_01", "03_02", "T03"),
    Edit(4, "m_pEdit1", Box(471, 215, 500, 233), "0"),
    Edit(5, "m_pEdit2", Box(509, 215, 538, 233), "1.00"),
    Edit(6, "m_pEdit3", Box(547, 215, 575, 233), "255"),
    Menu(8, "m_pMenu2").Panes("05").Items("05_02").Blink("05_02", "T05"),
};

// Rows with the same first number are alternatives: frame 3 takes the menu item or Ctrl+L, and
// frame 8 the item or Ctrl+D. The three values have a frame each, so they are entered in order:
// "100", "1.1", "230".
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(37, 65, 152, 175))),
    Row(2, 1, LDown(Hot(113, 416, 133, 377))),
    Row(3, 1, Item("03_02_01")),
    Row(3, 2, Key('L', kCtrl)),
    Row(4, 1, EditBecomes("m_pEdit1", "100")),
    Row(5, 1, EditBecomes("m_pEdit2", "1.1")),
    Row(6, 1, EditBecomes("m_pEdit3", "230")),
    Row(7, 1, LDown(Hot(640, 728, 192, 217))),
    Row(8, 1, Item("05_02")),
    Row(8, 2, Key('D', kCtrl)),
};

// The 9 is one above the last frame with rows, 8.
constexpr CQuestionScript kScript { 1092, 9, kSetup, kRows };
} // namespace q1092

CTM_SCRIPTED_DEFINE(CTM1092, CTM1092_CALLBACKS, q1092::kScript)
