// Opens title 06, sub-pane 06_05 and clicks item 06_05_02; changes the value box from "50" to "30", picks
// "大" in the list "小", "中", "大" (which starts on "中"), then clicks the fixed area.
#include "questions/bank3/CTM1221.h"

namespace q1221 {
using namespace script;

constexpr const char* kList1[] = { "小", "中", "大" };

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_05").Items("06_05_02").Blink("06_05", "06_05_02", "T06"),
    Edit(2, "m_pEdit1", Box(452, 296, 490, 310), "50"),
    Combo(3, "m_pCombo1", Box(356, 343, 400, 464), kList1, 1),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_05_02")),
    Row(2, 1, EditBecomes("m_pEdit1", "30")),
    Row(3, 1, ComboSelects("m_pCombo1", 2)),
    Row(4, 1, LDown(Hot(415, 502, 146, 171))),
};

constexpr CQuestionScript kScript { 1221, 5, kSetup, kRows };
} // namespace q1221

CTM_SCRIPTED_DEFINE(CTM1221, CTM1221_CALLBACKS, q1221::kScript)
