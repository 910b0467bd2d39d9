// Saves an untitled picture as a JPEG file. On frame 1 it opens the save dialog with item 01_06 or item
// 01_07 (title 01) or with Ctrl+S; picks "JPEG (*.JPG;*JPEG;*.JPE)" in the sixteen-entry file-type list;
// with the name box changed from "未标题-1 拷贝.jpg" to "爱心" clicks a fixed area of the dialog picture on frame
// 3; with "高" picked in the four-entry quality list clicks a fixed area of the picture on frame 4.
#include "questions/bank3/CTM1258.h"
#include "questions/bank3/Bank3Lists.h"

namespace q1258 {
using namespace script;

constexpr const char* kList1[] = { "低", "中", "高", "最佳" };

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("01").Items("01_07", "01_06").Blink("01_07", "01_06", "T01"),
    Combo(2, "m_pCombo1", Box(261, 280, 504, 499), Bank3Lists::kFileTypes, 0),
    Edit(3, "m_pEdit1", Box(264, 258, 502, 273), "未标题-1 拷贝.jpg"),
    Combo(4, "m_pCombo2", Box(329, 212, 396, 333), kList1, 1),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("01_06")),
    Row(1, 2, Key(0x53, kCtrl)),
    Row(1, 3, Item("01_07")),
    Row(2, 1, ComboSelects("m_pCombo1", 6)),
    Row(3, 1, LDown(Hot(517, 598, 253, 280)).If(Text("m_pEdit1") == "爱心")),
    Row(4, 1, LDown(Hot(477, 561, 157, 182)).If(Sel("m_pCombo2") == 2)),
};

constexpr CQuestionScript kScript { 1258, 5, kSetup, kRows };
} // namespace q1258

CTM_SCRIPTED_DEFINE(CTM1258, CTM1258_CALLBACKS, q1258::kScript)
