// The notes tool, a note placed, its colour ("0" and "0"), its text, then every note deleted (from
// the notes menu 280 or a button) and the question box answered.
#include "questions/bank1/CTM1074.h"

namespace q1074 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Edit(4, "m_pEdit1", Box(584, 358, 606, 375), "255"),
    Edit(5, "m_pEdit2", Box(584, 383, 606, 399), "131"),
    Edit(7, "m_pEdit3", Box(130, 209, 281, 315), ""),
    Hook(8, ScriptEvent::RButtonDown),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(14, 39, 332, 354))),
    Row(2, 1, LDown(Hot(84, 282, 120, 315))),
    Row(3, 1, LDown(Hot(607, 639, 58, 79))),
    Row(4, 1, EditBecomes("m_pEdit1", "0")),
    Row(5, 1, EditBecomes("m_pEdit2", "0")),
    Row(6, 1, LDown(Hot(642, 727, 142, 167))),
    Row(7, 1, EditBecomes("m_pEdit3", "可爱的小猫咪")),
    Row(8, 1, RDown(Hot(116, 133, 181, 200)).Popup(280, 33743)),
    Row(8, 2, LDown(Hot(651, 740, 59, 80))),
    Row(9, 1, LDown(Hot(270, 356, 233, 261))),
};

constexpr CQuestionScript kScript { 1074, 10, kSetup, kRows };
} // namespace q1074

CTM_SCRIPTED_DEFINE(CTM1074, CTM1074_CALLBACKS, q1074::kScript)
