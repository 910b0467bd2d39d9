// Clicks through the channels and a double-click, then item 02_10 or Delete.
#include "questions/bank2/CTM1163.h"

namespace q1163 {
using namespace script;

// The menu is tied to step 8, the last one; the seven steps before it are plain mouse rows with no
// setup.
constexpr CScriptSetup kSetup[] = {
    Menu(8, "m_pMenu").Origin(1, 26).Panes("02").Items("02_10").Blink("02_10", "T02"),
};

// Step 8 has two ways through, the item or the key. Steps 1 to 7 have one row each, so there is no
// other way past them.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(625, 769, 473, 499))),
    Row(2, 1, LDown(Hot(36, 66, 432, 456))),
    Row(3, 1, LDown(Hot(36, 65, 239, 264))),
    Row(4, 1, LDown(Hot(122, 135, 52, 73))),
    Row(5, 1, DblClk(Hot(184, 217, 118, 150))),
    Row(6, 1, LDown(Hot(84, 479, 113, 376))),
    Row(7, 1, LDown(Hot(11, 40, 431, 456))),
    Row(8, 1, Item("02_10")),
    Row(8, 2, Key(plat::VK_DELETE).Held(plat::VK_DELETE)),
};

constexpr CQuestionScript kScript { 1163, 9, kSetup, kRows };
} // namespace q1163

CTM_SCRIPTED_DEFINE(CTM1163, CTM1163_CALLBACKS, q1163::kScript)
