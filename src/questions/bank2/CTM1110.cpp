// The custom shape tool from the shape flyout, a shape chosen and drawn as an ellipse, then a typed text.
#include "questions/bank2/CTM1110.h"

namespace q1110 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    Hook(5, ScriptEvent::LButtonDown),
    Edit(8, "m_pEdit", Box(106, 166, 156, 196), ""),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, RDown(Hot(37, 65, 306, 329)).Popup(289, 32928).Go(2)),
    Row(2, 1, LDown(Hot(90, 113, 59, 81))),
    Row(3, 1, LDown(Hot(389, 406, 56, 84))),
    Row(4, 1, DblClk(Hot(272, 304, 161, 193))),
    Row(5, 1, Draw(ScriptDrawShape::Arc, 100, { 105, 130 }, { 163, 196 })),
    Row(6, 1, LDown(Hot(14, 31, 410, 429))),
    Row(7, 1, LDown(Hot(40, 64, 287, 309))),
    Row(8, 1, EditBecomes("m_pEdit", "hi!")),
};

constexpr CQuestionScript kScript { 1110, 9, kSetup, kRows };
} // namespace q1110

CTM_SCRIPTED_DEFINE(CTM1110, CTM1110_CALLBACKS, q1110::kScript)
