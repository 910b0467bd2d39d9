// The page of item 02_21_06, two clicks, then two edit boxes and two combo boxes.
#include "questions/bank1/CTM1015.h"

namespace q1015 {
using namespace script;

constexpr const char* kStyles[] = { "直线", "虚线", "网点" };
// Positions count from 0, so the start value 2 is 厘米 and the required 0 is 像素.
constexpr const char* kUnits[] = { "像素", "英寸", "厘米", "点", "派卡", "百分比" };

// The edit and combo boxes belong to frame 4, so they come into play after the menu item and the
// clicks of frames 2 and 3.
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("02", "02_21").Items("02_21_06").Blink("02_21_06", "02_21", "T02"),
    Edit(4, "m_pEdit1", Box(155, 417, 197, 433), "2.54"),
    Edit(4, "m_pEdit2", Box(155, 446, 198, 463), "4"),
    Combo(4, "m_pCombo1", Box(153, 385, 262, 463), kStyles, 0),
    Combo(4, "m_pCombo2", Box(205, 415, 279, 604), kUnits, 2),
};

// Frame 4 needs all four values changed before the click: 直线 to 网点, 厘米 to 像素, 2.54 to 2 and 4 to
// 6.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("02_21_06")),
    Row(2, 1, LDown(Hot(151, 267, 354, 378))),
    Row(3, 1, LDown(Hot(152, 263, 422, 441))),
    Row(4, 1, LDown(Hot(457, 542, 210, 235))
                  .If(Sel("m_pCombo1") == 2, Sel("m_pCombo2") == 0, Text("m_pEdit1") == "2", Text("m_pEdit2") == "6")),
};

constexpr CQuestionScript kScript { 1015, 5, kSetup, kRows };
} // namespace q1015

CTM_SCRIPTED_DEFINE(CTM1015, CTM1015_CALLBACKS, q1015::kScript)
