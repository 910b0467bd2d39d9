// Two clicks, the image confirmed (a click, a double click or Enter), item 03_06 and its page
// ("100").
#include "questions/bank1/CTM1075.h"

namespace q1075 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(4, "m_pMenu").Panes("03").Items("03_06").Blink("03_06", "T03"),
    Edit(5, "m_pEdit", Box(394, 356, 449, 372), "72"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(13, 39, 174, 194))),
    Row(2, 1, LDown(Hot(142, 283, 128, 299))),
    Row(3, 1, LDown(Hot(746, 773, 55, 82))),
    Row(3, 2, DblClk(Hot(138, 283, 129, 300))),
    Row(3, 3, Key(plat::VK_RETURN).Held(plat::VK_RETURN)),
    Row(4, 1, Item("03_06")),
    Row(5, 1, LDown(Hot(599, 687, 168, 193)).If(Text("m_pEdit") == "100")),
};

constexpr CQuestionScript kScript { 1075, 6, kSetup, kRows };
} // namespace q1075

CTM_SCRIPTED_DEFINE(CTM1075, CTM1075_CALLBACKS, q1075::kScript)
