// Three channels, each chosen with a click and given levels through item 03_02_01 or Ctrl+L.
#include "questions/bank2/CTM1122.h"

namespace q1122 {
using namespace script;

// There is one menu and one edit box per round, at steps 2 and 3, 6 and 7, then 10 and 11, each
// under its own member name. The first two edit boxes share a place and start at "1.00"; the third
// is further right and starts at "255".
constexpr CScriptSetup kSetup[] = {
    Menu(2, "m_pMenu1").Origin(7, 38).Panes("03", "03_02").Items("03_02_01").Blink("03_02_01", "03_02", "T03"),
    Edit(3, "m_pEdit1", Box(361, 359, 391, 377), "1.00"),
    Menu(6, "m_pMenu2").Origin(7, 38).Panes("03", "03_02").Items("03_02_01").Blink("03_02_01", "03_02", "T03"),
    Edit(7, "m_pEdit2", Box(361, 359, 391, 377), "1.00"),
    Menu(10, "m_pMenu3").Origin(7, 38).Panes("03", "03_02").Items("03_02_01").Blink("03_02_01", "03_02", "T03"),
    Edit(11, "m_pEdit3", Box(399, 359, 428, 377), "255"),
};

// Each round is four steps: pick a channel, choose the item, type a value, click the same spot as
// in the other rounds. The third wants "200" rather than 1.2, so it has no second spelling.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(602, 770, 457, 483))),
    Row(2, 1, Item("03_02_01")),
    Row(2, 2, Key('L', kCtrl)),
    Row(3, 1, EditBecomes("m_pEdit1", "1.2")),
    Row(3, 1, EditBecomes("m_pEdit1", "1.20")),
    Row(4, 1, LDown(Hot(492, 580, 335, 361))),
    Row(5, 1, LDown(Hot(602, 770, 482, 510))),
    Row(6, 1, Item("03_02_01")),
    Row(6, 2, Key('L', kCtrl)),
    Row(7, 1, EditBecomes("m_pEdit2", "1.2")),
    Row(7, 1, EditBecomes("m_pEdit2", "1.20")),
    Row(8, 1, LDown(Hot(492, 580, 335, 361))),
    Row(9, 1, LDown(Hot(602, 770, 403, 432))),
    Row(10, 1, Item("03_02_01")),
    Row(10, 2, Key('L', kCtrl)),
    Row(11, 1, EditBecomes("m_pEdit3", "200")),
    Row(12, 1, LDown(Hot(492, 580, 335, 361))),
};

constexpr CQuestionScript kScript { 1122, 13, kSetup, kRows };
} // namespace q1122

CTM_SCRIPTED_DEFINE(CTM1122, CTM1122_CALLBACKS, q1122::kScript)
