// The marquee with a fixed size of 300 by 250 pixels, then the blend mode "背后" and a click.
#include "questions/bank1/CTM1084.h"

#include "questions/bank1/ItemLists.h"

namespace q1084 {
using namespace script;

// Frame 2 asks for position 2, "固定大小", so the order of these entries is part of the answer.
constexpr const char* kStyles[] = { "正常", "约束长宽比", "固定大小" };

constexpr CScriptSetup kSetup[] = {
    Combo(2, "m_pCombo1", Box(360, 60, 460, 207), kStyles, 0),
    Edit(3, "m_pEdit1", Box(512, 62, 555, 75), "64 px"),
    Edit(3, "m_pEdit2", Box(608, 62, 653, 75), "64 px"),
    Combo(5, "m_pCombo2", Box(281, 60, 364, 307), ItemLists::L1, 0),
};

// The edits start at "64 px", so frame 3's click counts only after both are changed. In frame 5,
// position 2 is "背后" because the combo uses ItemLists::L1; L3 has "变暗" there, so changing the list
// would change the answer.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(13, 40, 130, 153))),
    Row(2, 1, ComboSelects("m_pCombo1", 2)),
    Row(3, 1, LDown(Hot(107, 421, 133, 389))
                  .If(AnyOf(Text("m_pEdit1") == "300 px", Text("m_pEdit1") == "300px"),
                      AnyOf(Text("m_pEdit2") == "250 px", Text("m_pEdit2") == "250px"))),
    Row(4, 1, LDown(Hot(40, 66, 240, 264))),
    Row(5, 1, ComboSelects("m_pCombo2", 2)),
    Row(6, 1, LDown(Hot(113, 412, 128, 380))),
};

constexpr CQuestionScript kScript { 1084, 7, kSetup, kRows };
} // namespace q1084

CTM_SCRIPTED_DEFINE(CTM1084, CTM1084_CALLBACKS, q1084::kScript)
