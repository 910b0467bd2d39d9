// `m_pMenu1` `CMenu_DvMain*` frame 1; `m_pMenu2` `CMenu_DvMain*` frame 4; `m_pMenu3` `CMenu_DvMain*` frame
// 7; `m_pMenu4` `CMenu_DvMain*` frame 10; `m_pMenu5` `CMenu_DvMain*` frame 13.
#include "questions/bank3/CTM1238.h"

namespace q1238 {
using namespace script;

// Five menus sit three frames apart (1, 4, 7, 10, 13), leaving two frames of picture clicks
// between them. The middle three offer the same item but keep separate names and frames.
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Origin(1, 26).Panes("06", "06_08").Items("06_08_04").Blink("06_08", "06_08_04", "T06"),
    Menu(4, "m_pMenu2").Origin(1, 26).Panes("06", "06_08").Items("06_08_06").Blink("06_08", "06_08_06", "T06"),
    Menu(7, "m_pMenu3").Origin(1, 26).Panes("06", "06_08").Items("06_08_06").Blink("06_08", "06_08_06", "T06"),
    Menu(10, "m_pMenu4").Origin(1, 26).Panes("06", "06_08").Items("06_08_06").Blink("06_08", "06_08_06", "T06"),
    Menu(13, "m_pMenu5").Origin(1, 26).Panes("03", "03_02").Items("03_02_08").Blink("03_02", "03_02_08", "T03"),
};

// Each Item row must name an item listed by the menu of the same frame, so change both tables
// together. The clicks on frames 3, 6, 9 and 12 differ in their last two bounds (418-445, 447-476,
// 477-506, 385-416), which do not overlap.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("06_08_04")),
    Row(2, 1, LDown(Hot(415, 505, 132, 156))),
    Row(3, 1, LDown(Hot(603, 770, 418, 445))),
    Row(4, 1, Item("06_08_06")),
    Row(5, 1, LDown(Hot(415, 506, 132, 161))),
    Row(6, 1, LDown(Hot(602, 771, 447, 476))),
    Row(7, 1, Item("06_08_06")),
    Row(8, 1, LDown(Hot(415, 504, 134, 160))),
    Row(9, 1, LDown(Hot(602, 770, 477, 506))),
    Row(10, 1, Item("06_08_06")),
    Row(11, 1, LDown(Hot(415, 506, 135, 161))),
    Row(12, 1, LDown(Hot(602, 770, 385, 416))),
    Row(13, 1, Item("03_02_08")),
};

// The 14 is one more than the last scripted frame, 13; keep that relation when adding or removing
// steps.
constexpr CQuestionScript kScript { 1238, 14, kSetup, kRows };
} // namespace q1238

CTM_SCRIPTED_DEFINE(CTM1238, CTM1238_CALLBACKS, q1238::kScript)
