// Item 03_02_01 or Ctrl+L, the three input levels typed, then a click.
#include "questions/bank2/CTM1120.h"

namespace q1120 {
using namespace script;

// The three edit boxes sit side by side at the same height, y 216 to 234, and start at "0", "1.00"
// and "255".
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(7, 38).Panes("03", "03_02").Items("03_02_01").Blink("03_02_01", "03_02", "T03"),
    Edit(2, "m_pEdit1", Box(471, 216, 500, 234), "0"),
    Edit(3, "m_pEdit2", Box(509, 216, 538, 234), "1.00"),
    Edit(4, "m_pEdit3", Box(548, 216, 576, 234), "255"),
};

// Step 3 has two rows with the same answer number, since "1.20" and "1.2" are two spellings of one
// value.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_01")),
    Row(1, 2, Key('L', kCtrl)),
    Row(2, 1, EditBecomes("m_pEdit1", "50")),
    Row(3, 1, EditBecomes("m_pEdit2", "1.20")),
    Row(3, 1, EditBecomes("m_pEdit2", "1.2")),
    Row(4, 1, EditBecomes("m_pEdit3", "220")),
    Row(5, 1, LDown(Hot(640, 728, 190, 217))),
};

constexpr CQuestionScript kScript { 1120, 6, kSetup, kRows };
} // namespace q1120

CTM_SCRIPTED_DEFINE(CTM1120, CTM1120_CALLBACKS, q1120::kScript)
