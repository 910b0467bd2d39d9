// Opens title 06, sub-pane 06_05 and clicks item 06_05_03; changes the value boxes from "3" to "5" and from
// "2" to "4", picks "载入纹理..." in the list "块", "画布", "结霜", "小镜头", "载入纹理...", then clicks three fixed areas
// of the following pictures in turn.
#include "questions/bank3/CTM1218.h"

namespace q1218 {
using namespace script;

constexpr const char* kList1[] = { "块", "画布", "结霜", "小镜头", "载入纹理..." };

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_05").Items("06_05_03").Blink("06_05", "06_05_03", "T06"),
    Edit(2, "m_pEdit1", Box(416, 263, 442, 277), "3"),
    Edit(3, "m_pEdit2", Box(416, 305, 442, 319), "2"),
    Combo(4, "m_pCombo1", Box(352, 346, 448, 464), kList1, 1),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_05_03")),
    Row(2, 1, EditBecomes("m_pEdit1", "5")),
    Row(3, 1, EditBecomes("m_pEdit2", "4")),
    Row(4, 1, ComboSelects("m_pCombo1", 4)),
    Row(5, 1, LDown(Hot(272, 346, 328, 350))),
    Row(6, 1, LDown(Hot(642, 724, 414, 442))),
    Row(7, 1, LDown(Hot(416, 502, 114, 139))),
};

constexpr CQuestionScript kScript { 1218, 8, kSetup, kRows };
} // namespace q1218

CTM_SCRIPTED_DEFINE(CTM1218, CTM1218_CALLBACKS, q1218::kScript)
