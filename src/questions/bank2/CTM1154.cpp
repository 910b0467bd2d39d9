// Channels split, the bitmap mode with "自定图案" and a pattern, then the multichannel mode and the channels merged.
#include "questions/bank2/CTM1154.h"

namespace q1154 {
using namespace script;

// Row 3 picks index 4, "自定图案"; the combo opens on 2, "扩散仿色".
constexpr const char* kMethods[] = { "50% 阈值", "图案仿色", "扩散仿色", "半调网屏", "自定图案" };

// Two separate menus are set up because the mode items come at different steps, 03_01_01 at 2 and
// 03_01_02 at 7. The hooks at 1 and 9 match the two popup rows.
constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::LButtonDown),
    Menu(2, "m_pMenu1").Origin(1, 26).Panes("03", "03_01").Items("03_01_01").Blink("03_01", "03_01_01", "T03"),
    Combo(3, "m_pCombo", Box(305, 321, 456, 443), kMethods, 2),
    Menu(7, "m_pMenu2").Origin(1, 26).Panes("03", "03_01").Items("03_01_02").Blink("03_01", "03_01_02", "T03"),
    Hook(9, ScriptEvent::LButtonDown),
};

// Both popups open from the same rectangle but ask for different commands, 33854 and then 33706.
// Go(2) and Go(10) each name the following step, so inserting a row means renumbering them too.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(768, 786, 366, 384)).Popup(291, 33854).PopupFlags(kPopupFlags | kPopupRight).Go(2)),
    Row(2, 1, Item("03_01_01")),
    Row(3, 1, ComboSelects("m_pCombo", 4)),
    Row(4, 1, LDown(Hot(370, 412, 347, 377))),
    Row(5, 1, DblClk(Hot(308, 341, 419, 451))),
    Row(6, 1, LDown(Hot(479, 564, 208, 234))),
    Row(7, 1, Item("03_01_02")),
    Row(8, 1, LDown(Hot(415, 500, 273, 299))),
    Row(9, 1, LDown(Hot(768, 786, 366, 384)).Popup(291, 33706).PopupFlags(kPopupFlags | kPopupRight).Go(10)),
    Row(10, 1, LDown(Hot(438, 525, 273, 298))),
    Row(11, 1, LDown(Hot(465, 551, 255, 280))),
};

constexpr CQuestionScript kScript { 1154, 12, kSetup, kRows };
} // namespace q1154

CTM_SCRIPTED_DEFINE(CTM1154, CTM1154_CALLBACKS, q1154::kScript)
