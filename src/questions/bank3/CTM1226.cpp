// Starts on a picture whose value boxes are real controls: it changes the first box from "0" to "200", the
// second from "0" to "250", clicks a fixed area of the picture, and then opens title 06, sub-pane 06_11 and
// clicks item 06_11_06. The menu comes last and lives on frame 4 only.
#include "questions/bank3/CTM1226.h"

namespace q1226 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Edit(1, "m_pEdit1", Box(738, 280, 767, 293), "0"),
    Edit(2, "m_pEdit2", Box(738, 302, 767, 315), "0"),
    Menu(4, "m_pMenu").Origin(1, 26).Panes("06", "06_11").Items("06_11_06").Blink("06_11", "06_11_06", "T06"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, EditBecomes("m_pEdit1", "200")),
    Row(2, 1, EditBecomes("m_pEdit2", "250")),
    Row(3, 1, LDown(Hot(623, 771, 464, 494))),
    Row(4, 1, Item("06_11_06")),
};

constexpr CQuestionScript kScript { 1226, 5, kSetup, kRows };
} // namespace q1226

CTM_SCRIPTED_DEFINE(CTM1226, CTM1226_CALLBACKS, q1226::kScript)
