// Opens the save-as dialog the same way; changes the file type from "JPEG (*.JPG;*JPEG;*.JPE)" to "Draventis
// (*.DVN;*.DVE)" in the sixteen-entry file-type list, ticks the check box, then clicks a fixed area of the
// dialog picture on frame 4.
#include "questions/bank3/CTM1253.h"
#include "questions/bank3/Bank3Lists.h"

namespace q1253 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("01").Items("01_07").Blink("01_07", "T01"),
    Combo(2, "m_pCombo1", Box(261, 280, 603, 500), Bank3Lists::kFileTypes, 6),
    CheckUnset(3, "m_pCheck1", Box(379, 350, 388, 359)),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("01_07")),
    Row(1, 2, Key(0x53, kShift | kCtrl)),
    Row(2, 1, ComboSelects("m_pCombo1", 0)),
    Row(3, 1, Clicked("m_pCheck1", 1)),
    Row(4, 1, LDown(Hot(616, 695, 252, 280))),
};

constexpr CQuestionScript kScript { 1253, 5, kSetup, kRows };
} // namespace q1253

CTM_SCRIPTED_DEFINE(CTM1253, CTM1253_CALLBACKS, q1253::kScript)
