// Item 03_02_01 or Ctrl+L, the two output levels typed, then a click.
#include "questions/bank2/CTM1121.h"

namespace q1121 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(7, 38).Panes("03", "03_02").Items("03_02_01").Blink("03_02_01", "03_02", "T03"),
    Edit(2, "m_pEdit1", Box(490, 362, 520, 381), "0"),
    Edit(3, "m_pEdit2", Box(528, 362, 556, 381), "255"),
};

// Steps 2 and 3 swap the starting values: the first box goes from "0" to "255", the second from
// "255" to "0".
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_01")),
    Row(1, 2, Key('L', kCtrl)),
    Row(2, 1, EditBecomes("m_pEdit1", "255")),
    Row(3, 1, EditBecomes("m_pEdit2", "0")),
    Row(4, 1, LDown(Hot(640, 726, 192, 217))),
};

// The number after the id is 5, one more than the closing click's step 4.
constexpr CQuestionScript kScript { 1121, 5, kSetup, kRows };
} // namespace q1121

CTM_SCRIPTED_DEFINE(CTM1121, CTM1121_CALLBACKS, q1121::kScript)
