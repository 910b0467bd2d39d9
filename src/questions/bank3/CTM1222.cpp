// Opens title 06, sub-pane 06_11 and clicks item 06_11_03; in the dialog it picks "全光源" in the list "平行光",
// "全光源", "点光" (which starts on "点光"), then clicks a fixed area of the dialog picture.
#include "questions/bank3/CTM1222.h"

namespace q1222 {
using namespace script;

constexpr const char* kList1[] = { "平行光", "全光源", "点光" };

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("06", "06_11").Items("06_11_03").Blink("06_11", "06_11_03", "T06"),
    Combo(2, "m_pCombo1", Box(439, 193, 558, 312), kList1, 2),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_11_03")),
    Row(2, 1, ComboSelects("m_pCombo1", 1)),
    Row(3, 1, LDown(Hot(586, 640, 137, 165))),
};

constexpr CQuestionScript kScript { 1222, 4, kSetup, kRows };
} // namespace q1222

CTM_SCRIPTED_DEFINE(CTM1222, CTM1222_CALLBACKS, q1222::kScript)
