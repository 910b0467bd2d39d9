// Item 01_01 (or Ctrl+N), then the new-document dialog one group of fields per frame; the unit
// lists of frames 2 and 3 advance from their own selection change.
#include "questions/bank1/CTM1024.h"

namespace q1024 {
using namespace script;

constexpr const char* kUnits[] = { "像素", "英寸", "厘米", "点", "派卡", "列" };
constexpr const char* kModes[] = { " 位图", "灰度", "RGB 颜色", "CMYK 颜色", "Lab 颜色" };

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("01").Items("01_01").Blink("01_01", "T01"),
    Edit(2, "m_pEdit1", Box(285, 158, 473, 176), "未标题-1"),
    Combo(2, "m_pCombo1", Box(359, 213, 451, 403), kUnits, 2),
    Edit(3, "m_pEdit2", Box(308, 214, 352, 232), "2480"),
    Combo(3, "m_pCombo2", Box(358, 243, 451, 503), kUnits, 2),
    // m_pEdit4 is created before m_pEdit3.
    Edit(4, "m_pEdit4", Box(308, 244, 351, 262), "2480"),
    Edit(4, "m_pEdit3", Box(308, 274, 351, 291), "72"),
    Radio(4, "m_pCheck1", Box(253, 375, 264, 386), 1),
    Radio(4, "m_pCheck2", Box(253, 395, 264, 406), 0),
    Radio(4, "m_pCheck3", Box(253, 416, 264, 425), 0),
    Combo(4, "m_pCombo3", Box(307, 303, 400, 503), kModes, 2),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("01_01")),
    Row(1, 2, Key('N', kCtrl)),
    Row(2, 1, ComboSelects("m_pCombo1", 0).If(Text("m_pEdit1") == "考试")),
    Row(3, 1, ComboSelects("m_pCombo2", 0).If(Text("m_pEdit2") == "600")),
    Row(4, 1, LDown(Hot(488, 575, 154, 177))
                  .If(Text("m_pEdit4") == "500", Text("m_pEdit3") == "300", State("m_pCheck1") == 0, State("m_pCheck3") == 0,
                      State("m_pCheck2") == 1, Sel("m_pCombo3") == 4)),
};

constexpr CQuestionScript kScript { 1024, 5, kSetup, kRows };
} // namespace q1024

CTM_SCRIPTED_DEFINE(CTM1024, CTM1024_CALLBACKS, q1024::kScript)
