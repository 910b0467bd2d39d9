// The page of item 02_21_07 with two combo boxes of drives.
#include "questions/bank1/CTM1008.h"

namespace q1008 {
using namespace script;

constexpr const char* kDrives[] = { "无", "C:\\", "D:\\", "E:\\", "F:\\" };

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("02", "02_21").Items("02_21_07").Blink("02_21_07", "02_21", "T02"),
    Combo(2, "m_pCombo1", Box(122, 347, 299, 466), kDrives, 0),
    Combo(2, "m_pCombo2", Box(122, 376, 299, 496), kDrives, 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("02_21_07")),
    Row(2, 1, LDown(Hot(457, 542, 210, 235)).If(Sel("m_pCombo1") == 2, Sel("m_pCombo2") == 3)),
};

constexpr CQuestionScript kScript { 1008, 3, kSetup, kRows };
} // namespace q1008

CTM_SCRIPTED_DEFINE(CTM1008, CTM1008_CALLBACKS, q1008::kScript)
