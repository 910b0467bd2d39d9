// Two clicks, the save command of the brush flyout (popup menu 298 at a fixed point), and a new
// file name.
#include "questions/bank1/CTM1044.h"

namespace q1044 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Edit(4, "m_pEdit", Box(263, 393, 519, 409), "未标题画笔.abr"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(116, 131, 52, 84))),
    Row(2, 1, LDown(Hot(30, 63, 192, 224))),
    Row(3, 1, LDown(Hot(246, 265, 93, 111)).Popup(298, 33913).At(254, 110).Go(4)),
    Row(4, 1, LDown(Hot(534, 613, 389, 415)).If(Text("m_pEdit") == "小花朵.abr")),
};

constexpr CQuestionScript kScript { 1044, 5, kSetup, kRows };
} // namespace q1044

CTM_SCRIPTED_DEFINE(CTM1044, CTM1044_CALLBACKS, q1044::kScript)
