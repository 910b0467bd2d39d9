// Item 03_02_05 or Ctrl+B, the three colour levels typed, then a click.
#include "questions/bank2/CTM1129.h"

namespace q1129 {
using namespace script;

// The three boxes stand in one row, y 272 to 288, with left edges 40 apart: 332, 372 and 412.
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(7, 38).Panes("03", "03_02").Items("03_02_05").Blink("03_02_05", "03_02", "T03"),
    Edit(2, "m_pEdit1", Box(332, 272, 364, 288), "0"),
    Edit(3, "m_pEdit2", Box(372, 272, 404, 288), "0"),
    Edit(4, "m_pEdit3", Box(412, 272, 443, 288), "0"),
};

// Either answer in step 1 is followed by the same typed values. The second is negative, so its
// text includes the minus sign: "-30".
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_05")),
    Row(1, 2, Key('B', kCtrl)),
    Row(2, 1, EditBecomes("m_pEdit1", "50")),
    Row(3, 1, EditBecomes("m_pEdit2", "-30")),
    Row(4, 1, EditBecomes("m_pEdit3", "10")),
    Row(5, 1, LDown(Hot(526, 612, 243, 268))),
};

constexpr CQuestionScript kScript { 1129, 6, kSetup, kRows };
} // namespace q1129

CTM_SCRIPTED_DEFINE(CTM1129, CTM1129_CALLBACKS, q1129::kScript)
