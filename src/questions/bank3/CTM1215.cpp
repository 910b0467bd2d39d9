// Opens menu title 06, item 06_04 and its sub-pane item 06_04_04, and changes a field from "5" to "10". On
// the next frame it moves a pair of radio buttons from the first to the second. On the frame after that it
// moves a group of three radio buttons from the second to the third and confirms with a click.
#include "questions/bank3/CTM1215.h"

namespace q1215 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_04").Items("06_04_04").Blink("06_04", "06_04_04", "T06"),
    Edit(2, "m_pEdit1", Box(377, 138, 415, 151), "5"),
    Radio(3, "m_pCheck1", Box(425, 224, 436, 235), 1),
    Radio(3, "m_pCheck2", Box(425, 244, 436, 256), 0),
    Radio(4, "m_pCheck3", Box(425, 300, 436, 311), 0),
    Radio(4, "m_pCheck4", Box(425, 320, 436, 331), 1),
    Radio(4, "m_pCheck5", Box(425, 340, 436, 351), 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_04_04")),
    Row(2, 1, EditBecomes("m_pEdit1", "10")),
    Row(3, 1, ClickedAny("m_pCheck2").If(State("m_pCheck1") == 0, State("m_pCheck2") == 1)),
    Row(4, 1, LDown(Hot(437, 525, 133, 158)).If(State("m_pCheck3") == 0, State("m_pCheck4") == 0, State("m_pCheck5") == 1)),
};

constexpr CQuestionScript kScript { 1215, 5, kSetup, kRows };
} // namespace q1215

CTM_SCRIPTED_DEFINE(CTM1215, CTM1215_CALLBACKS, q1215::kScript)
