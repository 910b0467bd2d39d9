// On frame 1 opens picture-menu title 04, sub-pane 04_11, and clicks item 04_11_01; on frame 2 opens title
// 06, sub-pane 06_02, and clicks item 06_02_05; on frame 3, in the dialog picture, chooses the third of
// three radio buttons (the first is chosen when the frame opens); on frame 4 clicks a fixed area of the
// picture.
#include "questions/bank3/CTM1231.h"

namespace q1231 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Origin(1, 26).Panes("04", "04_11").Items("04_11_01").Blink("04_11", "04_11_01", "T04"),
    Menu(2, "m_pMenu2").Origin(1, 26).Panes("06", "06_02").Items("06_02_05").Blink("06_02", "06_02_05", "T06"),
    Radio(3, "m_pCheck1", Box(311, 348, 322, 360), 1),
    Radio(3, "m_pCheck2", Box(311, 368, 322, 380), 0),
    Radio(3, "m_pCheck3", Box(311, 388, 322, 400), 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("04_11_01")),
    Row(2, 1, Item("06_02_05")),
    Row(3, 1, ClickedAny("m_pCheck3").If(State("m_pCheck1") == 0, State("m_pCheck2") == 0, State("m_pCheck3") == 1)),
    Row(4, 1, LDown(Hot(416, 503, 186, 210))),
};

constexpr CQuestionScript kScript { 1231, 5, kSetup, kRows };
} // namespace q1231

CTM_SCRIPTED_DEFINE(CTM1231, CTM1231_CALLBACKS, q1231::kScript)
