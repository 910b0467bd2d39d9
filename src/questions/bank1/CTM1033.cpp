// Items 03_01_02 and 03_01_03 from menus of their own, a colour book chosen from a list, and clicks.
#include "questions/bank1/CTM1033.h"

namespace q1033 {
using namespace script;

// The row on frame 5 picks a book by its zero-based position, so 3 means "HKS E". Inserting or
// sorting names above it changes the answer.
constexpr const char* kBooks[] = { "ANPA Color", "DIC Color Guide", "FOCOLTONE", "HKS E", "HKS K", "HKS N", "HKS Z",
    "PANTONE Coated", "PANTONE Process", "PANTONE ProSim", "PANTONE Uncoated", "TOYO Color Finder", "TRUMATCH" };

// The first number is the frame a control belongs to. The two menus serve frames 1 and 3, where
// the Item rows are, and the list opens on frame 5 at "ANPA Color".
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Panes("03", "03_01").Items("03_01_02").Blink("03_01_02", "03_01", "T03"),
    Menu(3, "m_pMenu2").Panes("03", "03_01").Items("03_01_03").Blink("03_01_03", "03_01", "T03"),
    Combo(5, "m_pCombo", Box(218, 148, 358, 369), kBooks, 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_01_02")),
    Row(2, 1, LDown(Hot(315, 401, 223, 251))),
    Row(3, 1, Item("03_01_03")),
    Row(4, 1, LDown(Hot(270, 314, 312, 356))),
    Row(5, 1, ComboSelects("m_pCombo", 3)),
    Row(6, 1, LDown(Hot(159, 290, 179, 227))),
    Row(7, 1, LDown(Hot(546, 631, 146, 168))),
    Row(8, 1, LDown(Hot(514, 600, 233, 259))),
};

constexpr CQuestionScript kScript { 1033, 9, kSetup, kRows };
} // namespace q1033

CTM_SCRIPTED_DEFINE(CTM1033, CTM1033_CALLBACKS, q1033::kScript)
