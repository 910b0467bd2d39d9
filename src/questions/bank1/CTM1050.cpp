// A click, two sizes, a click, three values, a click and a straight line drawn with Shift.
#include "questions/bank1/CTM1050.h"

namespace q1050 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Edit(2, "m_pEdit1", Box(194, 121, 223, 132), "27"),
    Edit(2, "m_pEdit2", Box(212, 200, 242, 211), "25"),
    Edit(4, "m_pEdit3", Box(667, 332, 690, 348), "84"),
    Edit(5, "m_pEdit4", Box(667, 357, 690, 374), "71"),
    Edit(6, "m_pEdit5", Box(667, 382, 690, 400), "0"),
    Hook(8, ScriptEvent::LButtonDown),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(88, 118, 53, 84))),
    // One L-shaped area right of and below the two edit boxes.
    Row(2, 1, LDown(Hot(294, 790, 84, 541), Hot(71, 327, 326, 543)).If(Text("m_pEdit1") == "28", Text("m_pEdit2") == "30")),
    Row(3, 1, LDown(Hot(18, 48, 383, 412))),
    Row(4, 1, EditBecomes("m_pEdit3", "65")),
    Row(5, 1, EditBecomes("m_pEdit4", "0")),
    Row(6, 1, EditBecomes("m_pEdit5", "100")),
    Row(7, 1, LDown(Hot(642, 727, 142, 166))),
    Row(8, 1, Draw(ScriptDrawShape::Line, 20, { 147, 263 }, { 388, 261 }).With(kShift)),
};

constexpr CQuestionScript kScript { 1050, 9, kSetup, kRows };
} // namespace q1050

CTM_SCRIPTED_DEFINE(CTM1050, CTM1050_CALLBACKS, q1050::kScript)
