// Item 04_25, two clicks, then "分离通道" from the channel palette menu.
#include "questions/bank2/CTM1153.h"

namespace q1153 {
using namespace script;

// Two steps have setup: the menu for step 1 and a left-press hook for the popup of step 4. The
// clicks of steps 2 and 3 have none.
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("04").Items("04_25").Blink("04_25", "T04"),
    Hook(4, ScriptEvent::LButtonDown),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("04_25")),
    Row(2, 1, LDown(Hot(270, 355, 231, 257))),
    Row(3, 1, LDown(Hot(616, 649, 366, 381))),
    Row(4, 1, LDown(Hot(768, 786, 366, 384)).Popup(291, 33854).PopupFlags(kPopupFlags | kPopupRight).Go(5)),
};

// The 5 is one past step 4 and equals the Go target of the last row.
constexpr CQuestionScript kScript { 1153, 5, kSetup, kRows };
} // namespace q1153

CTM_SCRIPTED_DEFINE(CTM1153, CTM1153_CALLBACKS, q1153::kScript)
