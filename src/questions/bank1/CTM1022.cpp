// The toggle item 08_07 (or a hot spot), then a percentage value.
#include "questions/bank1/CTM1022.h"

namespace q1022 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("08").Ticked("08_07").Items("08_07").Blink("08_07", "T08").LDown(MenuLDown::DefaultCloseThenRows),
    Edit(2, "m_pEdit", Box(583, 204, 640, 215), "50%"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("08_07")),
    Row(1, 2, LDown(Hot(582, 638, 103, 121))),
    Row(2, 1, Key(plat::VK_RETURN).If(AnyOf(Text("m_pEdit") == "100%", Text("m_pEdit") == "100 %"))),
};

constexpr CQuestionScript kScript { 1022, 3, kSetup, kRows };
} // namespace q1022

CTM_SCRIPTED_DEFINE(CTM1022, CTM1022_CALLBACKS, q1022::kScript)
