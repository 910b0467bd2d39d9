// Opens the save-as dialog with item 01_07 (title 01) or with Ctrl+Shift+S; picks "TIFF (*.TIF)" in the
// sixteen-entry file-type list, ticks the check box, then clicks a fixed area of the pictures on frames 4
// and 5 in turn.
#include "questions/bank3/CTM1251.h"

namespace q1251 {
using namespace script;

constexpr const char* kList1[] = { "Draventis (*.DVN;*.DVE)", "BMP (*.BMP;*RLE;*.DIB)", "CompuServe GIF (*.GIF)", "Draventis EPS (*.EPS)", "Draventis DCS 1.0 (*.EPS)", "Draventis DCS 2.0 (*.EPS)", "JPEG (*.JPG;*JPEG;*.JPE)", "PCX (*.PCX)", "Draventis PDF (*.PDF;*.DVF)", "PICT 文件 (*.PCT;*.PICT)", "Pixar (*.PXR)", "PNG (*.PNG)", "Raw (*.RAW)", "Scitex CT (*.SCT)", "Targa (*.TGA;*.VDA;*.ICB;*.VST)", "TIFF (*.TIF)" };

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("01").Items("01_07").Blink("01_07", "T01"),
    Combo(2, "m_pCombo1", Box(261, 280, 603, 500), kList1, 0),
    CheckUnset(3, "m_pCheck1", Box(255, 332, 264, 341)),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("01_07")),
    Row(1, 2, Key(0x53, kShift | kCtrl)),
    Row(2, 1, ComboSelects("m_pCombo1", 15)),
    Row(3, 1, Clicked("m_pCheck1", 1)),
    Row(4, 1, LDown(Hot(617, 697, 252, 281))),
    Row(5, 1, LDown(Hot(463, 549, 203, 228))),
};

constexpr CQuestionScript kScript { 1251, 6, kSetup, kRows };
} // namespace q1251

CTM_SCRIPTED_DEFINE(CTM1251, CTM1251_CALLBACKS, q1251::kScript)
