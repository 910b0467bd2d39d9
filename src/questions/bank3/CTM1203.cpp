// Reaches frame 2 either by a double click on a picture area (method 1) or by choosing "描边. . ." in the
// popup menu of a small button near the bottom of the frame (method 2, menu resource 297). It clicks once,
// changes a field from "3" to "5" and picks "图案" in a three-entry list. It ends with a click, a double click
// and a click.
#include "questions/bank3/CTM1203.h"

namespace q1203 {
using namespace script;

constexpr const char* kList1[] = { "颜色", "渐变", "图案" };

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::LButtonDown),
    Edit(3, "m_pEdit1", Box(518, 175, 544, 186), "3"),
    Combo(4, "m_pCombo1", Box(393, 267, 457, 385), kList1, 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, DblClk(Hot(661, 770, 431, 470))),
    Row(1, 2, LDown(Hot(599, 628, 525, 540)).Popup(297, 33794).PopupFlags(kPopupFlags | kPopupBottom)),
    Row(2, 1, LDown(Hot(223, 289, 410, 426))),
    Row(3, 1, EditBecomes("m_pEdit1", "5")),
    Row(4, 1, ComboSelects("m_pCombo1", 2)),
    Row(5, 1, LDown(Hot(378, 453, 293, 359))),
    Row(6, 1, DblClk(Hot(428, 464, 369, 404))),
    Row(7, 1, LDown(Hot(664, 774, 140, 164))),
};

constexpr CQuestionScript kScript { 1203, 8, kSetup, kRows };
} // namespace q1203

CTM_SCRIPTED_DEFINE(CTM1203, CTM1203_CALLBACKS, q1203::kScript)
