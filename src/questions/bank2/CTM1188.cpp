// Item 04_06_01, the fill layer named "考试", the value "255" typed, then the confirming click.
#include "questions/bank2/CTM1188.h"

namespace q1188 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("04", "04_06").Items("04_06_01").Blink("04_06", "04_06_01", "T04"),
    Edit(2, "m_pEdit1", Box(264, 251, 493, 270), "颜色填充 1"),
    Edit(3, "m_pEdit2", Box(584, 383, 605, 401), "0"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("04_06_01")),
    Row(2, 1, LDown(Hot(507, 594, 246, 272)).If(Text("m_pEdit1") == "考试")),
    Row(3, 1, EditBecomes("m_pEdit2", "255")),
    Row(4, 1, LDown(Hot(643, 729, 143, 167))),
};

constexpr CQuestionScript kScript { 1188, 5, kSetup, kRows };
} // namespace q1188

CTM_SCRIPTED_DEFINE(CTM1188, CTM1188_CALLBACKS, q1188::kScript)
