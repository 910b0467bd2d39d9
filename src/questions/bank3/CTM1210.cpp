// Two ways lead to the settings of frame 2:
#include "questions/bank3/CTM1210.h"

namespace q1210 {
using namespace script;

constexpr const char* kList1[] = { "外斜面", "内斜面", "浮雕效果", "枕状浮雕", "描边浮雕" };

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("04", "04_05").Items("04_05_06").Blink("04_05", "04_05_06", "T04").LDown(MenuLDown::NoClose),
    // The popup button of frame 1 takes the place of the menu-closing hook.
    Hook(1, ScriptEvent::LButtonDown),
    Combo(2, "m_pCombo1", Box(348, 271, 431, 387), kList1, 0),
    Edit(3, "m_pEdit1", Box(460, 354, 487, 365), "5"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("04_05_06")),
    Row(1, 2, LDown(Hot(599, 630, 525, 544)).Popup(297, 33892).PopupFlags(kPopupFlags | kPopupBottom)),
    Row(2, 1, ComboSelects("m_pCombo1", 3)),
    Row(3, 1, EditBecomes("m_pEdit1", "20")),
    Row(4, 1, LDown(Hot(604, 716, 292, 319))),
    Row(5, 1, LDown(Hot(497, 582, 273, 298))),
    Row(6, 1, LDown(Hot(605, 716, 239, 260))),
};

constexpr CQuestionScript kScript { 1210, 7, kSetup, kRows };
} // namespace q1210

CTM_SCRIPTED_DEFINE(CTM1210, CTM1210_CALLBACKS, q1210::kScript)
