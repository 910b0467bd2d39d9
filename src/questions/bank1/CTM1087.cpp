// Rectangles drawn; on frame 3 a drawing with Shift skips to frame 5, while a click on the tool
// option goes through frame 4's drawing. Then item 05_07_02 and its value.
#include "questions/bank1/CTM1087.h"

namespace q1087 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(2, ScriptEvent::LButtonDown),
    Hook(3, ScriptEvent::LButtonDown),
    Hook(4, ScriptEvent::LButtonDown),
    Menu(5, "m_pMenu").Panes("05", "05_07").Items("05_07_02").Blink("05_07_02", "05_07", "T05"),
    Edit(6, "m_pEdit", Box(362, 279, 390, 295), "1"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(12, 39, 130, 154))),
    Row(2, 1, Draw(ScriptDrawShape::Rect, 100, { 290, 281 }, { 385, 375 })),
    // The drawing is tested first; any other press goes to the click.
    Row(3, 1, Draw(ScriptDrawShape::Rect, 100, { 367, 195 }, { 487, 326 }).With(kShift).Go(5)),
    Row(3, 1, LDown(Hot(73, 92, 59, 78))),
    Row(4, 1, Draw(ScriptDrawShape::Rect, 120, { 365, 192 }, { 492, 325 })),
    Row(5, 1, Item("05_07_02")),
    Row(6, 1, LDown(Hot(436, 520, 274, 297)).If(Text("m_pEdit") == "10")),
};

constexpr CQuestionScript kScript { 1087, 7, kSetup, kRows };
} // namespace q1087

CTM_SCRIPTED_DEFINE(CTM1087, CTM1087_CALLBACKS, q1087::kScript)
