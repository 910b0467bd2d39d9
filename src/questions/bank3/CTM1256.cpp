// Opens the save-as dialog on frame 1; clicks fixed areas of the pictures on frames 2 and 3; changes the
// file type from "JPEG (*.JPG;*JPEG;*.JPE)" to "BMP (*.BMP;*RLE;*.DIB)" on frame 4; clicks fixed areas on
// frames 5 and 6.
#include "questions/bank3/CTM1256.h"
#include "questions/bank3/Bank3Lists.h"

namespace q1256 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("01").Items("01_07").Blink("01_07", "T01"),
    Combo(4, "m_pCombo1", Box(261, 280, 504, 499), Bank3Lists::kFileTypes, 6),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("01_07")),
    Row(1, 2, Key(0x53, kShift | kCtrl)),
    Row(2, 1, LDown(Hot(257, 473, 94, 118))),
    Row(3, 1, LDown(Hot(260, 318, 117, 134))),
    Row(4, 1, ComboSelects("m_pCombo1", 1)),
    Row(5, 1, LDown(Hot(516, 597, 251, 279))),
    Row(6, 1, LDown(Hot(429, 515, 209, 236))),
};

constexpr CQuestionScript kScript { 1256, 7, kSetup, kRows };
} // namespace q1256

CTM_SCRIPTED_DEFINE(CTM1256, CTM1256_CALLBACKS, q1256::kScript)
