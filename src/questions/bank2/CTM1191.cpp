// The custom shape tool from the shape flyout, a shape picked, then drawn as an ellipse.
#include "questions/bank2/CTM1191.h"

namespace q1191 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    Hook(4, ScriptEvent::LButtonDown),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, RDown(Hot(39, 66, 306, 330)).Popup(289, 32928).Go(2)),
    Row(2, 1, LDown(Hot(357, 400, 48, 79))),
    Row(3, 1, DblClk(Hot(393, 425, 121, 155))),
    Row(4, 1, Draw(ScriptDrawShape::Arc, 100, { 222, 185 }, { 332, 298 })),
};

constexpr CQuestionScript kScript { 1191, 5, kSetup, kRows };
} // namespace q1191

CTM_SCRIPTED_DEFINE(CTM1191, CTM1191_CALLBACKS, q1191::kScript)
