// A click, item 04_26_01, then "10" typed over "1" before the confirming click.
#include "questions/bank2/CTM1197.h"

namespace q1197 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(2, "m_pMenu").Origin(1, 26).Panes("04", "04_26").Items("04_26_01").Blink("04_26", "04_26_01", "T04"),
    Edit(3, "m_pEdit", Box(350, 279, 378, 295), "1"),
};

// The typing has no row of its own: the frame 3 click carries the test, so m_pEdit must hold "10",
// not its initial "1", when that click comes.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(578, 617, 366, 382))),
    Row(2, 1, Item("04_26_01")),
    Row(3, 1, LDown(Hot(423, 509, 274, 300)).If(Text("m_pEdit") == "10")),
};

constexpr CQuestionScript kScript { 1197, 4, kSetup, kRows };
} // namespace q1197

CTM_SCRIPTED_DEFINE(CTM1197, CTM1197_CALLBACKS, q1197::kScript)
