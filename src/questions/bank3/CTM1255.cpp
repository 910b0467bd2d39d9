// Opens the save-as dialog on frame 1; changes the file type from "JPEG (*.JPG;*JPEG;*.JPE)" to "Draventis
// EPS (*.EPS)"; clicks a fixed area of the dialog picture on frame 3; in the following dialog, on frame 4,
// picks "无" in the first list and "ASCII" in the second, ticks the check box and confirms with a click on a
// fixed area.
#include "questions/bank3/CTM1255.h"
#include "questions/bank3/Bank3Lists.h"

namespace q1255 {
using namespace script;

constexpr const char* kList1[] = { "无", "TIFF(1位/象素)", "TIFF(8位/象素)" };
constexpr const char* kList2[] = { "ASCII", "二进制", "JPEG(低品质)", "JPEG(中等品质)", "JPEG(高品质)", "JPEG(最佳品质)" };

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("01").Items("01_07").Blink("01_07", "T01"),
    Combo(2, "m_pCombo1", Box(261, 280, 504, 499), Bank3Lists::kFileTypes, 6),
    Combo(4, "m_pCombo2", Box(281, 185, 413, 306), kList1, 1),
    Combo(4, "m_pCombo3", Box(281, 215, 413, 336), kList2, 1),
    CheckUnset(4, "m_pCheck1", Box(223, 245, 233, 255)),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("01_07")),
    Row(1, 2, Key(0x53, kShift | kCtrl)),
    Row(2, 1, ComboSelects("m_pCombo1", 3)),
    Row(3, 1, LDown(Hot(517, 597, 252, 280))),
    Row(4, 1, LDown(Hot(493, 580, 180, 207)).If(Sel("m_pCombo2") == 0, Sel("m_pCombo3") == 0, State("m_pCheck1") == 1)),
};

constexpr CQuestionScript kScript { 1255, 5, kSetup, kRows };
} // namespace q1255

CTM_SCRIPTED_DEFINE(CTM1255, CTM1255_CALLBACKS, q1255::kScript)
