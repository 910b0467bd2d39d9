// Clicks and a double-click, then the mode "饱和度", "80%" typed and a box ticked before a click on the picture.
#include "questions/bank2/CTM1193.h"
#include "questions/bank1/ItemLists.h"

namespace q1193 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Combo(6, "m_pCombo", Box(337, 54, 419, 371), ItemLists::L4, 0),
    Edit(7, "m_pEdit", Box(484, 57, 512, 68), "100%"),
    Check(8, "m_pCheck", Box(596, 59, 603, 67), 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(618, 632, 413, 429))),
    Row(2, 1, LDown(Hot(39, 67, 239, 264))),
    Row(3, 1, LDown(Hot(125, 136, 51, 75))),
    Row(4, 1, DblClk(Hot(183, 217, 84, 119))),
    Row(5, 1, LDown(Hot(206, 233, 52, 74))),
    Row(6, 1, ComboSelects("m_pCombo", 20)),
    Row(7, 1, EditBecomes("m_pEdit", "80%")),
    Row(8, 1, Clicked("m_pCheck", 1)),
    Row(9, 1, LDown(Hot(84, 434, 113, 494))),
};

constexpr CQuestionScript kScript { 1193, 10, kSetup, kRows };
} // namespace q1193

CTM_SCRIPTED_DEFINE(CTM1193, CTM1193_CALLBACKS, q1193::kScript)
