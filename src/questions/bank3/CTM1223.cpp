// A sequence of three menu commands on three separate picture menus. It runs item 03_01_02 (title 03,
// sub-pane 03_01) and clicks an area of the next picture; then it runs item 01_07 of pane 01 or presses the
// shortcut Ctrl+Shift+S, after which a real edit box shows the file name "玫瑰.dvn", which must be changed to
// "玫瑰灰度图" before an area of the dialog picture is clicked; then it clicks one of two areas of the next
// picture, runs item 06_11_05 (title 06, sub-pane 06_11) and clicks two more areas in turn. Frame 3 is the
// only frame of the three questions with two accepted methods (1 the menu item, 2 the shortcut).
#include "questions/bank3/CTM1223.h"

namespace q1223 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Origin(1, 26).Panes("03", "03_01").Items("03_01_02").Blink("03_01", "03_01_02", "T03"),
    Menu(3, "m_pMenu2").Origin(1, 26).Panes("01").Items("01_07").Blink("01_07", "T01"),
    Edit(4, "m_pEdit1", Box(264, 257, 600, 272), "玫瑰.dvn"),
    Menu(6, "m_pMenu3").Origin(1, 26).Panes("06", "06_11").Items("06_11_05").Blink("06_11", "06_11_05", "T06"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_01_02")),
    Row(2, 1, LDown(Hot(277, 363, 230, 259))),
    Row(3, 1, Item("01_07")),
    Row(3, 2, Key(0x53, kShift | kCtrl)),
    Row(4, 1, LDown(Hot(616, 696, 252, 279)).If(Text("m_pEdit1") == "玫瑰灰度图")),
    Row(5, 1, LDown(Hot(116, 572, 415, 510), Hot(483, 570, 139, 515))),
    Row(6, 1, Item("06_11_05")),
    Row(7, 1, LDown(Hot(271, 378, 243, 365))),
    Row(8, 1, LDown(Hot(644, 722, 455, 483))),
};

constexpr CQuestionScript kScript { 1223, 9, kSetup, kRows };
} // namespace q1223

CTM_SCRIPTED_DEFINE(CTM1223, CTM1223_CALLBACKS, q1223::kScript)
