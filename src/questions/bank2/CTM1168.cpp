// Clicks, "40" typed over "20", a selection, then Alt+Delete.
#include "questions/bank2/CTM1168.h"

namespace q1168 {
using namespace script;

// Box takes left, top, right, bottom, whereas Hot below takes left, right, top, bottom.
constexpr CScriptSetup kSetup[] = {
    Edit(4, "m_pEdit", Box(188, 115, 217, 127), "20"),
};

// Step 5 accepts either of two rectangles that overlap at y 320 to 322, so the L-shaped area they
// form has no gap.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(36, 65, 428, 456))),
    Row(2, 1, LDown(Hot(38, 65, 198, 220))),
    Row(3, 1, LDown(Hot(82, 111, 50, 77))),
    Row(4, 1, EditBecomes("m_pEdit", "40")),
    Row(5, 1, LDown(Hot(290, 576, 80, 322), Hot(70, 575, 320, 549))),
    Row(6, 1, LDown(Hot(89, 374, 129, 374))),
    Row(7, 1, LDown(Hot(13, 41, 431, 455))),
    Row(8, 1, Key(plat::VK_DELETE, kAlt)),
};

constexpr CQuestionScript kScript { 1168, 9, kSetup, kRows };
} // namespace q1168

CTM_SCRIPTED_DEFINE(CTM1168, CTM1168_CALLBACKS, q1168::kScript)
