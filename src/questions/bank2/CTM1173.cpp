// A new layer by item, key or palette menu, named "人物", then its opacity set to "50".
#include "questions/bank2/CTM1173.h"

namespace q1173 {
using namespace script;

// NoClose is paired with an explicit LButtonDown hook for the same step. Neither edit has a change
// callback: their texts are tested by the clicks of steps 2 and 4.
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu")
        .Origin(1, 26)
        .Panes("04", "04_01")
        .Items("04_01_01")
        .Blink("04_01", "04_01_01", "T04")
        .LDown(MenuLDown::NoClose),
    Hook(1, ScriptEvent::LButtonDown),
    Edit(2, "m_pEdit1", Box(264, 251, 493, 270), "图层 1"),
    Edit(4, "m_pEdit2", Box(440, 331, 466, 348), "100"),
};

// If() makes the click depend on the text: while m_pEdit1 still holds "图层 1", a click in step 2's
// area does not satisfy the row.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("04_01_01")),
    Row(1, 2, Key('N', kCtrl | kShift)),
    Row(1, 3, LDown(Hot(767, 788, 365, 385)).Popup(274, 33062).PopupFlags(kPopupFlags | kPopupRight).Go(2)),
    Row(2, 1, LDown(Hot(260, 369, 296, 323)).If(Text("m_pEdit1") == "人物")),
    Row(3, 1, LDown(Hot(261, 372, 432, 451))),
    Row(4, 1, LDown(Hot(508, 593, 246, 271)).If(Text("m_pEdit2") == "50")),
};

constexpr CQuestionScript kScript { 1173, 5, kSetup, kRows };
} // namespace q1173

CTM_SCRIPTED_DEFINE(CTM1173, CTM1173_CALLBACKS, q1173::kScript)
