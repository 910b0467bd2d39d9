// After two clicks it picks the font "隶书" in a list of 18 font names and the size "48 pt" in a list of 15
// sizes. After a click on the picture it types "绿叶" into a narrow (59-pixel) multi-line edit box that shows
// its text in a 48-pixel "隶书" font. A final click ends it.
#include "questions/bank3/CTM1204.h"
#include "questions/bank3/Bank3Lists.h"

namespace q1204 {
using namespace script;

// The edit box of frame 6 shows its text in a 48-pixel "隶书".
constexpr CScriptFont kLishu { "隶书", 48, 300, 0x20 };

constexpr CScriptSetup kSetup[] = {
    Combo(3, "m_pCombo1", Box(149, 54, 265, 372), Bank3Lists::kFonts, 13),
    Combo(4, "m_pCombo2", Box(380, 54, 441, 372), Bank3Lists::kSizes, 9),
    Edit(6, "m_pEdit1", Box(88, 130, 147, 249), "").Style(kEditMultiStyle).Font(&kLishu),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(39, 65, 286, 309))),
    Row(2, 1, LDown(Hot(117, 135, 52, 71))),
    Row(3, 1, ComboSelects("m_pCombo1", 12)),
    Row(4, 1, ComboSelects("m_pCombo2", 12)),
    Row(5, 1, LDown(Hot(84, 450, 113, 408))),
    Row(6, 1, EditBecomes("m_pEdit1", "绿叶")),
    Row(7, 1, LDown(Hot(587, 774, 255, 282))),
};

constexpr CQuestionScript kScript { 1204, 8, kSetup, kRows };
} // namespace q1204

CTM_SCRIPTED_DEFINE(CTM1204, CTM1204_CALLBACKS, q1204::kScript)
