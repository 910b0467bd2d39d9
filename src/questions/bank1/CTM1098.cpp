// Item 05_05, a fuzziness of 100 (recorded only where its frame has a hint line), then clicks.
#include "questions/bank1/CTM1098.h"

namespace q1098 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("05").Items("05_05").Blink("05_05", "T05"),
    Edit(2, "m_pEdit", Box(477, 155, 508, 172), "40"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("05_05")),
    Row(2, 1, EditBecomes("m_pEdit", "100")).IfHinted(),
    Row(3, 1, LDown(Hot(372, 439, 199, 275))),
    Row(4, 1, LDown(Hot(568, 597, 250, 272))),
    Row(5, 1, LDown(Hot(335, 491, 191, 311))),
    Row(6, 1, LDown(Hot(540, 627, 120, 146))),
};

constexpr CQuestionScript kScript { 1098, 7, kSetup, kRows };
} // namespace q1098

CTM_SCRIPTED_DEFINE(CTM1098, CTM1098_CALLBACKS, q1098::kScript)
