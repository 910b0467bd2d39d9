// Item 02_15 and a file name, item 01_01 (or Ctrl+N) and three values, clicks, a value with a click
// on the picture, and a click with Shift held.
#include "questions/bank1/CTM1042.h"

namespace q1042 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Panes("02").Items("02_15").Blink("02_15", "T02"),
    Edit(2, "m_pEdit1", Box(323, 292, 496, 309), "菊花.dvn"),
    Menu(3, "m_pMenu2").Panes("01").Items("01_01").Blink("01_01", "T01"),
    Edit(4, "m_pEdit2", Box(308, 214, 351, 231), "479"),
    Edit(4, "m_pEdit3", Box(308, 245, 351, 262), "363"),
    Edit(4, "m_pEdit4", Box(308, 274, 351, 291), "96"),
    Edit(6, "m_pEdit5", Box(204, 121, 224, 134), "25"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("02_15")),
    Row(2, 1, LDown(Hot(505, 592, 274, 298)).If(Text("m_pEdit1") == "菊花")),
    Row(3, 1, Item("01_01")),
    Row(3, 2, Key('N', kCtrl)),
    Row(4, 1, LDown(Hot(488, 574, 153, 178)).If(Text("m_pEdit2") == "400", Text("m_pEdit3") == "300", Text("m_pEdit4") == "100")),
    Row(5, 1, LDown(Hot(89, 118, 54, 82))),
    Row(6, 1, LDown(Hot(8, 791, 87, 543)).If(Text("m_pEdit5") == "40")),
    Row(7, 1, LDown(Hot(116, 513, 151, 448)).With(kShift)),
};

constexpr CQuestionScript kScript { 1042, 8, kSetup, kRows };
} // namespace q1042

CTM_SCRIPTED_DEFINE(CTM1042, CTM1042_CALLBACKS, q1042::kScript)
