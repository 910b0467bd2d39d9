// One click, then either menu title 04, item 04_05 and its sub-pane item 04_05_15 (method 1), or a
// right-button popup menu (menu resource 295) with its entry "清除图层样式" (method 2).
#include "questions/bank3/CTM1211.h"

namespace q1211 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(2, "m_pMenu").Origin(1, 26).Panes("04", "04_05").Items("04_05_15").Blink("04_05", "04_05_15", "T04"),
    Hook(2, ScriptEvent::RButtonDown),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(625, 767, 486, 512))),
    Row(2, 1, Item("04_05_15")),
    Row(2, 2, RDown(Hot(623, 770, 486, 512)).Popup(295, 33004).PopupFlags(kPopupFlags | kPopupBottom)),
};

constexpr CQuestionScript kScript { 1211, 3, kSetup, kRows };
} // namespace q1211

CTM_SCRIPTED_DEFINE(CTM1211, CTM1211_CALLBACKS, q1211::kScript)
