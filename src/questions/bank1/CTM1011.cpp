// The page of item 03_08_04 with an edit box and two radio buttons.
#include "questions/bank1/CTM1011.h"

namespace q1011 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("03", "03_08").Items("03_08_04").Blink("03_08_04", "03_08", "T03"),
    Edit(2, "m_pEdit", Box(303, 284, 353, 303), "0"),
    Radio(2, "m_pCheck1", Box(359, 277, 369, 287), 1),
    Radio(2, "m_pCheck2", Box(359, 296, 369, 306), 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_08_04")),
    Row(2, 1, LDown(Hot(476, 558, 275, 294)).If(Text("m_pEdit") == "76", State("m_pCheck1") == 0, State("m_pCheck2") == 1)),
};

constexpr CQuestionScript kScript { 1011, 3, kSetup, kRows };
} // namespace q1011

CTM_SCRIPTED_DEFINE(CTM1011, CTM1011_CALLBACKS, q1011::kScript)
