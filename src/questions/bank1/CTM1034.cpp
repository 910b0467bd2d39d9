// Item 03_01_03, clicks, and two edit boxes that advance as soon as they read the value.
#include "questions/bank1/CTM1034.h"

namespace q1034 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("03", "03_01").Items("03_01_03").Blink("03_01_03", "03_01", "T03"),
    Edit(3, "m_pEdit1", Box(392, 210, 423, 227), "0"),
    Edit(4, "m_pEdit2", Box(470, 335, 502, 352), "72"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_01_03")),
    Row(2, 1, LDown(Hot(222, 268, 265, 311))),
    Row(3, 1, EditBecomes("m_pEdit1", "100")),
    Row(4, 1, EditBecomes("m_pEdit2", "0")),
    Row(5, 1, LDown(Hot(528, 614, 206, 230))),
    Row(6, 1, LDown(Hot(515, 600, 233, 258))),
};

constexpr CQuestionScript kScript { 1034, 7, kSetup, kRows };
} // namespace q1034

CTM_SCRIPTED_DEFINE(CTM1034, CTM1034_CALLBACKS, q1034::kScript)
