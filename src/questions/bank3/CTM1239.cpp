// On frame 1 opens title 06, sub-pane 06_08, and clicks item 06_08_02; on frames 2 and 3 changes the value
// boxes from "2" to "3" and from "3" to "5"; on frame 4 changes the choice of a three-entry list from "直线"
// to "网点"; on frame 5 clicks a fixed area of the picture.
#include "questions/bank3/CTM1239.h"

namespace q1239 {
using namespace script;

constexpr const char* kList1[] = { "圆圈", "网点", "直线" };

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_08").Items("06_08_02").Blink("06_08", "06_08_02", "T06"),
    Edit(2, "m_pEdit1", Box(416, 284, 441, 297), "2"),
    Edit(3, "m_pEdit2", Box(416, 327, 441, 340), "3"),
    Combo(4, "m_pCombo1", Box(367, 367, 422, 485), kList1, 2),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_08_02")),
    Row(2, 1, EditBecomes("m_pEdit1", "3")),
    Row(3, 1, EditBecomes("m_pEdit2", "5")),
    Row(4, 1, ComboSelects("m_pCombo1", 1)),
    Row(5, 1, LDown(Hot(416, 503, 136, 160))),
};

constexpr CQuestionScript kScript { 1239, 6, kSetup, kRows };
} // namespace q1239

CTM_SCRIPTED_DEFINE(CTM1239, CTM1239_CALLBACKS, q1239::kScript)
