// Opens title 06, sub-pane 06_02 and clicks item 06_02_04; changes three value boxes from "3" to "90", from
// "3" to "10" and from "100" to "200", one box per frame, then clicks the fixed area.
#include "questions/bank3/CTM1229.h"

namespace q1229 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_02").Items("06_02_04").Blink("06_02", "06_02_04", "T06"),
    Edit(2, "m_pEdit1", Box(477, 442, 506, 458), "3"),
    Edit(3, "m_pEdit2", Box(477, 479, 506, 494), "3"),
    Edit(4, "m_pEdit3", Box(477, 523, 506, 539), "100"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_02_04")),
    Row(2, 1, EditBecomes("m_pEdit1", "90")),
    Row(3, 1, EditBecomes("m_pEdit2", "10")),
    Row(4, 1, EditBecomes("m_pEdit3", "200")),
    Row(5, 1, LDown(Hot(537, 624, 290, 316))),
};

constexpr CQuestionScript kScript { 1229, 6, kSetup, kRows };
} // namespace q1229

CTM_SCRIPTED_DEFINE(CTM1229, CTM1229_CALLBACKS, q1229::kScript)
