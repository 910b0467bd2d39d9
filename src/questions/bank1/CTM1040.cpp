// Item 02_15, clicks, and an edit box that advances as soon as it reads "255".
#include "questions/bank1/CTM1040.h"

namespace q1040 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("02").Items("02_15").Blink("02_15", "T02"),
    Edit(4, "m_pEdit", Box(583, 332, 607, 350), "0"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("02_15")),
    Row(2, 1, LDown(Hot(505, 592, 272, 298))),
    Row(3, 1, LDown(Hot(17, 49, 381, 414))),
    Row(4, 1, EditBecomes("m_pEdit", "255")),
    Row(5, 1, LDown(Hot(642, 728, 142, 167))),
    Row(6, 1, LDown(Hot(83, 527, 116, 451))),
};

constexpr CQuestionScript kScript { 1040, 7, kSetup, kRows };
} // namespace q1040

CTM_SCRIPTED_DEFINE(CTM1040, CTM1040_CALLBACKS, q1040::kScript)
