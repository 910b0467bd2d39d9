// The toggle item 07_12 (or Ctrl+R), then twice item 07_17 and its dialog of centimetres.
#include "questions/bank1/CTM1012.h"

namespace q1012 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    // The tick shows only on hover: the normal picture is the item's plain one.
    Menu(1, "m_pMenu1").Panes("07").Ticked("07_12", "menu_dvmain\\btn_07_12_ck_in.jpg", "menu_dvmain\\btn_07_12_out.jpg")
        .Items("07_12").Blink("07_12", "T07"),
    Menu(2, "m_pMenu2").Panes("07").Items("07_17").Blink("07_17", "T07"),
    Edit(3, "m_pEdit1", Box(356, 327, 399, 344), "0 cm"),
    Radio(3, "m_pCheck1", Box(313, 274, 324, 285), 0),
    Radio(3, "m_pCheck2", Box(313, 294, 324, 306), 1),
    Menu(4, "m_pMenu3").Panes("07").Items("07_17").Blink("07_17", "T07"),
    Edit(5, "m_pEdit2", Box(356, 327, 399, 344), "0 cm"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("07_12")),
    Row(1, 2, Key('R', kCtrl)),
    Row(2, 1, Item("07_17")),
    Row(3, 1, LDown(Hot(414, 500, 251, 275))
                  .If(AnyOf(Text("m_pEdit1") == "6", Text("m_pEdit1") == "6cm", Text("m_pEdit1") == "6 cm"),
                      State("m_pCheck1") == 1, State("m_pCheck2") == 0)),
    Row(4, 1, Item("07_17")),
    Row(5, 1, LDown(Hot(414, 500, 251, 275))
                  .If(AnyOf(Text("m_pEdit2") == "8", Text("m_pEdit2") == "8 cm", Text("m_pEdit2") == "8cm"))),
};

constexpr CQuestionScript kScript { 1012, 6, kSetup, kRows };
} // namespace q1012

CTM_SCRIPTED_DEFINE(CTM1012, CTM1012_CALLBACKS, q1012::kScript)
