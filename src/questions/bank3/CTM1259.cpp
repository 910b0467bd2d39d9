// Opens the web-export dialog with item 01_08 (title 01) or Ctrl+Alt+Shift+S; changes the format from "JPEG"
// to "GIF"; then clicks fixed areas of the pictures on frames 3, 4 and 5 in turn.
#include "questions/bank3/CTM1259.h"

namespace q1259 {
using namespace script;

constexpr const char* kList1[] = { "GIF", "JPEG", "PNG-8", "PNG-24" };

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("01").Items("01_08").Blink("01_08", "T01"),
    Combo(2, "m_pCombo1", Box(547, 173, 635, 292), kList1, 1),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("01_08")),
    Row(1, 2, Key(0x53, kAlt | kShift | kCtrl)),
    Row(2, 1, ComboSelects("m_pCombo1", 0)),
    Row(3, 1, LDown(Hot(569, 724, 66, 91))),
    Row(4, 1, LDown(Hot(534, 615, 404, 430))),
    Row(5, 1, LDown(Hot(353, 444, 316, 343))),
};

constexpr CQuestionScript kScript { 1259, 6, kSetup, kRows };
} // namespace q1259

CTM_SCRIPTED_DEFINE(CTM1259, CTM1259_CALLBACKS, q1259::kScript)
