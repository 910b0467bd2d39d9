// Item 05_05, a fuzziness of 150 (recorded only where its frame has a hint line), clicks, then
// item 05_12 on a second menu and the selection's name "花朵".
#include "questions/bank1/CTM1099.h"

namespace q1099 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Panes("05").Items("05_05").Blink("05_05", "T05"),
    Edit(2, "m_pEdit1", Box(477, 155, 508, 172), "40"),
    Menu(5, "m_pMenu2").Panes("05").Items("05_12").Blink("05_12", "T05"),
    Edit(6, "m_pEdit2", Box(285, 271, 470, 287), ""),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("05_05")),
    Row(2, 1, EditBecomes("m_pEdit1", "150")).IfHinted(),
    Row(3, 1, LDown(Hot(363, 466, 201, 297))),
    Row(4, 1, LDown(Hot(540, 628, 122, 146))),
    Row(5, 1, Item("05_12")),
    Row(6, 1, LDown(Hot(502, 588, 185, 209)).If(Text("m_pEdit2") == "花朵")),
};

constexpr CQuestionScript kScript { 1099, 7, kSetup, kRows };
} // namespace q1099

CTM_SCRIPTED_DEFINE(CTM1099, CTM1099_CALLBACKS, q1099::kScript)
