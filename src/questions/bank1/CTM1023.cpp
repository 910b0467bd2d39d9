// Item 01_01 (or Ctrl+N), then the new-document dialog with all seven controls.
#include "questions/bank1/CTM1023.h"

namespace q1023 {
using namespace script;

// The first mode begins with a blank.
constexpr const char* kModes[] = { " 位图", "灰度", "RGB 颜色", "CMYK 颜色", "Lab 颜色" };

// The mode is checked by position, not by text, so the start value 2 is RGB 颜色 and the required 3
// is CMYK 颜色.
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("01").Items("01_01").Blink("01_01", "T01"),
    Edit(2, "m_pEdit1", Box(308, 214, 351, 233), "21.17"),
    Edit(2, "m_pEdit2", Box(308, 244, 351, 262), "14.11"),
    Edit(2, "m_pEdit3", Box(308, 274, 351, 291), "72"),
    Radio(2, "m_pCheck1", Box(253, 375, 264, 386), 1),
    Radio(2, "m_pCheck2", Box(253, 395, 264, 406), 0),
    Radio(2, "m_pCheck3", Box(253, 416, 264, 425), 0),
    Combo(2, "m_pCombo", Box(307, 303, 403, 453), kModes, 2),
};

// All seven conditions must hold in the same click: 21.17 and 14.11 both become 20, 72 becomes
// 200, and the set radio button moves from the first to the third, leaving the other two at 0.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("01_01")),
    Row(1, 2, Key('N', kCtrl)),
    Row(2, 1, LDown(Hot(488, 575, 154, 177))
                  .If(Text("m_pEdit1") == "20", Text("m_pEdit2") == "20", Text("m_pEdit3") == "200", State("m_pCheck1") == 0,
                      State("m_pCheck2") == 0, State("m_pCheck3") == 1, Sel("m_pCombo") == 3)),
};

constexpr CQuestionScript kScript { 1023, 3, kSetup, kRows };
} // namespace q1023

CTM_SCRIPTED_DEFINE(CTM1023, CTM1023_CALLBACKS, q1023::kScript)
