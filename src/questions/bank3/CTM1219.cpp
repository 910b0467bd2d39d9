// Opens title 06, sub-pane 06_05 and clicks item 06_05_05; in the dialog it moves the choice of a pair of
// radio buttons from the second to the first, then clicks the fixed area.
#include "questions/bank3/CTM1219.h"

namespace q1219 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_05").Items("06_05_05").Blink("06_05", "06_05_05", "T06"),
    Radio(2, "m_pCheck1", Box(308, 315, 319, 326), 0),
    Radio(2, "m_pCheck2", Box(308, 337, 319, 348), 1),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_05_05")),
    Row(2, 1, ClickedAny("m_pCheck1").If(State("m_pCheck1") == 1, State("m_pCheck2") == 0)),
    Row(3, 1, LDown(Hot(415, 504, 150, 174))),
};

constexpr CQuestionScript kScript { 1219, 4, kSetup, kRows };
} // namespace q1219

CTM_SCRIPTED_DEFINE(CTM1219, CTM1219_CALLBACKS, q1219::kScript)
