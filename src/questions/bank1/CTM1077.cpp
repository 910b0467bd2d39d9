// A new layer (item 04_01_01, the layer palette's popup menu 274, or a button that skips the
// dialog), the history art brush from flyout 281, the brush style "轻涂" and a click in the picture.
#include "questions/bank1/CTM1077.h"

namespace q1077 {
using namespace script;

constexpr const char* kStyles[] = { "绷紧短", "绷紧中", "绷紧长", "松散中等", "松散长", "轻涂", "绷紧卷曲", "绷紧卷曲长",
    "松散卷曲", "松散卷曲长" };

constexpr CScriptSetup kSetup[] = {
    // The default left-press hook closes the menu, then tests the frame's rows.
    Menu(1, "m_pMenu").Panes("04", "04_01").Items("04_01_01").Blink("04_01_01", "04_01", "T04")
        .LDown(MenuLDown::DefaultCloseThenRows),
    Hook(3, ScriptEvent::RButtonDown),
    Combo(4, "m_pCombo", Box(408, 60, 507, 307), kStyles, 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("04_01_01")),
    Row(1, 2, LDown(Hot(769, 787, 382, 399)).Popup(274, 33062)),
    Row(1, 3, LDown(Hot(716, 746, 513, 530)).Go(3)),
    Row(2, 1, LDown(Hot(510, 600, 236, 262))),
    Row(3, 1, RDown(Hot(38, 65, 219, 241)).Popup(281, 33746).Go(4)),
    Row(4, 1, ComboSelects("m_pCombo", 5)),
    Row(5, 1, LDown(Hot(84, 396, 119, 353))),
};

constexpr CQuestionScript kScript { 1077, 6, kSetup, kRows };
} // namespace q1077

CTM_SCRIPTED_DEFINE(CTM1077, CTM1077_CALLBACKS, q1077::kScript)
