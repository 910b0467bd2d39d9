// Opens menu title 04, item 04_07 and its sub-pane item 04_07_05, and clicks. It then changes three number
// fields, each starting at "0", to "-10", "10" and "-10" on three frames, and confirms with a click.
#include "questions/bank3/CTM1208.h"

namespace q1208 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("04", "04_07").Items("04_07_05").Blink("04_07", "04_07_05", "T04"),
    Edit(3, "m_pEdit1", Box(477, 230, 506, 245), "0"),
    Edit(4, "m_pEdit2", Box(477, 269, 506, 283), "0"),
    Edit(5, "m_pEdit3", Box(477, 307, 506, 321), "0"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("04_07_05")),
    Row(2, 1, LDown(Hot(508, 594, 246, 271))),
    Row(3, 1, EditBecomes("m_pEdit1", "-10")),
    Row(4, 1, EditBecomes("m_pEdit2", "10")),
    Row(5, 1, EditBecomes("m_pEdit3", "-10")),
    Row(6, 1, LDown(Hot(574, 663, 207, 231))),
};

constexpr CQuestionScript kScript { 1208, 7, kSetup, kRows };
} // namespace q1208

CTM_SCRIPTED_DEFINE(CTM1208, CTM1208_CALLBACKS, q1208::kScript)
