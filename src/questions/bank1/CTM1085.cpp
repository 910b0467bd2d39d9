// The elliptical marquee from its flyout with the aspect ratio 4 to 3, then item 05_07_03 and its
// value.
#include "questions/bank1/CTM1085.h"

namespace q1085 {
using namespace script;

// Position 1, "约束长宽比", is the one frame 2 asks for; position 2 is the fixed size.
constexpr const char* kStyles[] = { "正常", "约束长宽比", "固定大小" };

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    Combo(2, "m_pCombo", Box(360, 60, 460, 207), kStyles, 0),
    Edit(3, "m_pEdit1", Box(512, 62, 555, 75), "1"),
    Edit(3, "m_pEdit2", Box(608, 62, 653, 75), "1"),
    Menu(4, "m_pMenu").Panes("05", "05_07").Items("05_07_03").Blink("05_07_03", "05_07", "T05"),
    Edit(5, "m_pEdit3", Box(523, 314, 553, 332), "10"),
};

// Both ratio fields start at "1" and are compared separately at frame 3's click, so "4" then "3"
// passes but "3" then "4" does not. Frame 5 reads its value at the click in the same way, which is
// why the callback list has no edit-change entry.
constexpr CScriptRow kRows[] = {
    Row(1, 1, RDown(Hot(13, 40, 131, 154)).Popup(282, 33752).Go(2)),
    Row(2, 1, ComboSelects("m_pCombo", 1)),
    Row(3, 1, LDown(Hot(118, 416, 141, 367)).If(Text("m_pEdit1") == "4", Text("m_pEdit2") == "3")),
    Row(4, 1, Item("05_07_03")),
    Row(5, 1, LDown(Hot(596, 681, 309, 333)).If(Text("m_pEdit3") == "30")),
};

constexpr CQuestionScript kScript { 1085, 6, kSetup, kRows };
} // namespace q1085

CTM_SCRIPTED_DEFINE(CTM1085, CTM1085_CALLBACKS, q1085::kScript)
