// Opens the web-export dialog with item 01_08 (title 01) or Ctrl+Alt+Shift+S; clicks a fixed area of the
// picture on frame 2; picks "仅限 HTML (*.html)" in the three-entry output list; then, with the name box
// changed from "银杏.html" to "照片" (or "照片.html"), clicks a fixed area of the picture on frame 4.
#include "questions/bank3/CTM1254.h"

namespace q1254 {
using namespace script;

constexpr const char* kList1[] = { "HTML 和图像 （*.html）", "仅限图像 (*.gif)", "仅限 HTML (*.html)" };

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("01").Items("01_08").Blink("01_08", "T01"),
    Combo(3, "m_pCombo1", Box(261, 431, 620, 550), kList1, 1),
    Edit(4, "m_pEdit1", Box(264, 408, 618, 424), "银杏.html"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("01_08")),
    Row(1, 2, Key(0x53, kAlt | kShift | kCtrl)),
    Row(2, 1, LDown(Hot(570, 724, 66, 90))),
    Row(3, 1, ComboSelects("m_pCombo1", 2)),
    Row(4, 1, LDown(Hot(634, 712, 404, 431)).If(AnyOf(Text("m_pEdit1") == "照片", TextLower("m_pEdit1") == "照片.html"))),
};

constexpr CQuestionScript kScript { 1254, 5, kSetup, kRows };
} // namespace q1254

CTM_SCRIPTED_DEFINE(CTM1254, CTM1254_CALLBACKS, q1254::kScript)
