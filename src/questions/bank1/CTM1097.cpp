// Item 05_05, two clicks, the preview "快速蒙版" and OK.
#include "questions/bank1/CTM1097.h"

namespace q1097 {
using namespace script;

// Frame 4 asks for position 4, counted from zero, which is "快速蒙版", the last entry. Adding a
// preview at the end is harmless to that row, but inserting one earlier would make it accept
// "白色杂边" or another neighbour.
constexpr const char* kPreviews[] = { "无", "灰度", "黑色杂边", "白色杂边", "快速蒙版" };

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("05").Items("05_05").Blink("05_05", "T05"),
    Combo(4, "m_pCombo", Box(381, 429, 468, 600), kPreviews, 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("05_05")),
    Row(2, 1, LDown(Hot(364, 482, 123, 147))),
    Row(3, 1, LDown(Hot(366, 479, 290, 306))),
    Row(4, 1, ComboSelects("m_pCombo", 4)),
    Row(5, 1, LDown(Hot(540, 627, 123, 147))),
};

constexpr CQuestionScript kScript { 1097, 6, kSetup, kRows };
} // namespace q1097

CTM_SCRIPTED_DEFINE(CTM1097, CTM1097_CALLBACKS, q1097::kScript)
