// Two clicks, item 05_07_02 and its value 8.
#include "questions/bank1/CTM1093.h"

namespace q1093 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(3, "m_pMenu").Panes("05", "05_07").Items("05_07_02").Blink("05_07_02", "05_07", "T05"),
    Edit(4, "m_pEdit", Box(360, 277, 392, 296), "10"),
};

// The value is read only at frame 4's click, so typing "18" and correcting it to "8" beforehand
// still passes, while leaving the initial "10" does not. No edit-change callback is needed.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(39, 63, 153, 175))),
    Row(2, 1, LDown(Hot(90, 398, 121, 381))),
    Row(3, 1, Item("05_07_02")),
    Row(4, 1, LDown(Hot(435, 520, 272, 299)).If(Text("m_pEdit") == "8")),
};

constexpr CQuestionScript kScript { 1093, 5, kSetup, kRows };
} // namespace q1093

CTM_SCRIPTED_DEFINE(CTM1093, CTM1093_CALLBACKS, q1093::kScript)
