// A click, the first command of the brush flyout (popup menu 298 at a fixed point), five values, a
// double click and a click.
#include "questions/bank1/CTM1043.h"

namespace q1043 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Edit(3, "m_pEdit1", Box(400, 192, 429, 209), "27"),
    Edit(3, "m_pEdit2", Box(400, 238, 429, 256), "0"),
    Edit(3, "m_pEdit3", Box(400, 285, 429, 303), "25"),
    Edit(3, "m_pEdit4", Box(385, 364, 412, 383), "0"),
    Edit(3, "m_pEdit5", Box(385, 394, 412, 413), "100"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(115, 131, 54, 84))),
    Row(2, 1, LDown(Hot(246, 263, 92, 110)).Popup(298, 33912).At(254, 110).Go(3)),
    Row(3, 1, LDown(Hot(480, 566, 156, 182))
                  .If(Text("m_pEdit1") == "50", Text("m_pEdit2") == "100", Text("m_pEdit3") == "20", Text("m_pEdit4") == "50",
                      Text("m_pEdit5") == "40")),
    Row(4, 1, DblClk(Hot(62, 97, 189, 226))),
    Row(5, 1, LDown(Hot(243, 337, 213, 326))),
};

constexpr CQuestionScript kScript { 1043, 6, kSetup, kRows };
} // namespace q1043

CTM_SCRIPTED_DEFINE(CTM1043, CTM1043_CALLBACKS, q1043::kScript)
