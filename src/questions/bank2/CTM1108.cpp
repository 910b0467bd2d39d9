// The polygon tool from the shape flyout, its sides and indent, then a rectangle drawn on the picture.
#include "questions/bank2/CTM1108.h"

namespace q1108 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    Edit(3, "m_pEdit1", Box(333, 62, 364, 74), "5"),
    Check(4, "m_pCheck1", Box(220, 142, 230, 152), 0),
    Check(5, "m_pCheck2", Box(220, 160, 230, 170), 0),
    Edit(5, "m_pEdit2", Box(308, 141, 339, 154), "50%"),
    Hook(6, ScriptEvent::LButtonDown),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, RDown(Hot(37, 65, 306, 329)).Popup(289, 33759).Go(2)),
    Row(2, 1, LDown(Hot(71, 94, 57, 79))),
    Row(3, 1, LDown(Hot(270, 290, 56, 83)).If(Text("m_pEdit1") == "6")),
    Row(4, 1, Clicked("m_pCheck1", 1)),
    Row(5, 1, LDown(Hot(71, 576, 88, 543)).If(Text("m_pEdit2") == "40%", State("m_pCheck2") == 1)),
    Row(6, 1, Draw(ScriptDrawShape::Rect, 200, { 180, 210 }, { 330, 322 })),
};

constexpr CQuestionScript kScript { 1108, 7, kSetup, kRows };
} // namespace q1108

CTM_SCRIPTED_DEFINE(CTM1108, CTM1108_CALLBACKS, q1108::kScript)
