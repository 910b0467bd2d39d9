// Picks the font "宋体" and the size "60 pt", clicks, picks the style "增加" in a list of 17 styles and clicks
// again. It then chooses "斜面和浮雕. . ." in the popup menu of a small button near the bottom of the frame (menu
// resource 297). In the next settings it picks "浮雕效果" in a list of five, changes two fields from "100" to
// "150" and "10", and clicks. It ends with menu title 04, item 04_11 and sub-pane item 04_11_01.
#include "questions/bank3/CTM1206.h"
#include "questions/bank3/Bank3Lists.h"

namespace q1206 {
using namespace script;

constexpr const char* kList1[] = { "无", "扇形", "下弧", "上弧", "拱形", "凸起", "贝壳", "变亮", "花冠", "旗帜", "波浪", "鱼形", "增加", "鱼眼", "膨胀", "挤压", "扭转" };
constexpr const char* kList2[] = { "外斜面", "内斜面", "浮雕效果", "枕状浮雕", "描边浮雕" };

constexpr CScriptSetup kSetup[] = {
    Combo(1, "m_pCombo1", Box(149, 54, 265, 372), Bank3Lists::kFonts, 17),
    Combo(2, "m_pCombo2", Box(380, 54, 441, 372), Bank3Lists::kSizes, 11),
    Combo(4, "m_pCombo3", Box(311, 197, 405, 519), kList1, 0),
    Hook(6, ScriptEvent::LButtonDown),
    Combo(7, "m_pCombo4", Box(405, 173, 490, 290), kList2, 0),
    Edit(8, "m_pEdit1", Box(518, 219, 544, 230), "100"),
    Edit(9, "m_pEdit2", Box(518, 257, 545, 268), "100"),
    Menu(11, "m_pMenu").Origin(1, 26).Panes("04", "04_11").Items("04_11_01").Blink("04_11", "04_11_01", "T04"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, ComboSelects("m_pCombo1", 13)),
    Row(2, 1, ComboSelects("m_pCombo2", 13)),
    Row(3, 1, LDown(Hot(680, 710, 50, 76))),
    Row(4, 1, ComboSelects("m_pCombo3", 12)),
    Row(5, 1, LDown(Hot(477, 565, 204, 230))),
    Row(6, 1, LDown(Hot(599, 630, 525, 544)).Popup(297, 33892).PopupFlags(kPopupFlags | kPopupBottom)),
    Row(7, 1, ComboSelects("m_pCombo4", 2)),
    Row(8, 1, EditBecomes("m_pEdit1", "150")),
    Row(9, 1, EditBecomes("m_pEdit2", "10")),
    Row(10, 1, LDown(Hot(664, 774, 139, 166))),
    Row(11, 1, Item("04_11_01")),
};

constexpr CQuestionScript kScript { 1206, 12, kSetup, kRows };
} // namespace q1206

CTM_SCRIPTED_DEFINE(CTM1206, CTM1206_CALLBACKS, q1206::kScript)
