// Item 03_02_11, three typed values, then a click.
#include "questions/bank2/CTM1118.h"

namespace q1118 {
using namespace script;

// The first box starts at "+100" with its sign, while the other two begin at "0".
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("03", "03_02").Items("03_02_11").Blink("03_02_11", "03_02", "T03"),
    Edit(2, "m_pEdit1", Box(521, 227, 550, 243), "+100"),
    Edit(3, "m_pEdit2", Box(521, 266, 550, 282), "0"),
    Edit(4, "m_pEdit3", Box(521, 306, 550, 323), "0"),
};

// Each box has its own step, so the values are judged one at a time: 40, then -20 with its minus
// sign, then 100.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_02_11")),
    Row(2, 1, EditBecomes("m_pEdit1", "40")),
    Row(3, 1, EditBecomes("m_pEdit2", "-20")),
    Row(4, 1, EditBecomes("m_pEdit3", "100")),
    Row(5, 1, LDown(Hot(590, 677, 169, 197))),
};

constexpr CQuestionScript kScript { 1118, 6, kSetup, kRows };
} // namespace q1118

CTM_SCRIPTED_DEFINE(CTM1118, CTM1118_CALLBACKS, q1118::kScript)
