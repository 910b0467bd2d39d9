// Item 03_01_04, a list that advances on its selection, then a dialog of two values and two lists.
#include "questions/bank1/CTM1035.h"

namespace q1035 {
using namespace script;

// The brackets are full-width.
constexpr const char* kPalettes[] = { "实际", "System (Mac OS)", "系统（Windows）", "Web", "平均", "局部（可感知）",
    "局部（可选择）", "局部（自适应）", "全部（可感知）", "全部（可选择）", "全部（随样性）", "自定...", "上一个" };
constexpr const char* kForced[] = { "无", "黑白", "三原色", "Web", "自定..." };
// Positions count from zero: the list starts at 2, "图案", and the answer 1 is "扩散".
constexpr const char* kDither[] = { "无", "扩散", "图案", "杂色" };

// Box takes left, top, right, bottom, while Hot in the rows takes left, right, top, bottom.
// Copying coordinates from one to the other needs the middle two swapped.
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("03", "03_01").Items("03_01_04").Blink("03_01_04", "03_01", "T03"),
    Combo(2, "m_pCombo1", Box(316, 185, 445, 346), kPalettes, 4),
    Edit(3, "m_pEdit1", Box(318, 213, 350, 230), "256"),
    Edit(3, "m_pEdit2", Box(318, 365, 350, 382), "65"),
    Combo(3, "m_pCombo2", Box(316, 238, 402, 358), kForced, 0),
    Combo(3, "m_pCombo3", Box(316, 339, 387, 458), kDither, 2),
};

// Frame 2 advances on position 7, "局部（自适应）". On frame 3 the click counts when all four conditions
// hold, and none does at the starting values: 256 must become 100, 65 become 50, position 0 become
// 2 and position 2 become 1.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_01_04")),
    Row(2, 1, ComboSelects("m_pCombo1", 7)),
    Row(3, 1, LDown(Hot(469, 554, 194, 218))
                  .If(Text("m_pEdit1") == "100", Text("m_pEdit2") == "50", Sel("m_pCombo2") == 2, Sel("m_pCombo3") == 1)),
};

constexpr CQuestionScript kScript { 1035, 4, kSetup, kRows };
} // namespace q1035

CTM_SCRIPTED_DEFINE(CTM1035, CTM1035_CALLBACKS, q1035::kScript)
