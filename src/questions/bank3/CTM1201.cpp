// Opens menu title 04, item 04_05 and its sub-pane item 04_05_02. It then picks a blend mode in two
// drop-down lists of 22 modes on two frames: "正片叠底" in the first, "溶解" in the second. One plain click lies
// between the lists and two follow them.
#include "questions/bank3/CTM1201.h"
#include "questions/bank3/Bank3Lists.h"

namespace q1201 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("04", "04_05").Items("04_05_02").Blink("04_05", "04_05_02", "T04"),
    Combo(2, "m_pCombo1", Box(406, 174, 490, 491), Bank3Lists::kBlendModes, 0),
    Combo(4, "m_pCombo2", Box(406, 174, 490, 491), Bank3Lists::kBlendModes, 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("04_05_02")),
    Row(2, 1, ComboSelects("m_pCombo1", 3)),
    Row(3, 1, LDown(Hot(222, 287, 207, 225))),
    Row(4, 1, ComboSelects("m_pCombo2", 1)),
    Row(5, 1, LDown(Hot(220, 290, 347, 366))),
    Row(6, 1, LDown(Hot(664, 774, 140, 166))),
};

constexpr CQuestionScript kScript { 1201, 7, kSetup, kRows };
} // namespace q1201

CTM_SCRIPTED_DEFINE(CTM1201, CTM1201_CALLBACKS, q1201::kScript)
