// Item 03_06 and its page ("60" and "50"), item 02_16 and its page (the name "菊花"), and three
// clicks.
#include "questions/bank1/CTM1064.h"

namespace q1064 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Panes("03").Items("03_06").Blink("03_06", "T03"),
    Edit(2, "m_pEdit1", Box(394, 199, 449, 217), "100"),
    Edit(2, "m_pEdit2", Box(394, 229, 449, 246), "80"),
    Menu(3, "m_pMenu2").Panes("02").Items("02_16").Blink("02_16", "T02"),
    Edit(4, "m_pEdit3", Box(201, 491, 376, 509), "菊花.dvn"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_06")),
    Row(2, 1, LDown(Hot(599, 685, 168, 194)).If(Text("m_pEdit1") == "60", Text("m_pEdit2") == "50")),
    Row(3, 1, Item("02_16")),
    Row(4, 1, LDown(Hot(383, 471, 472, 498)).If(Text("m_pEdit3") == "菊花")),
    // Two parts of one area.
    Row(5, 1, LDown(Hot(210, 548, 102, 180), Hot(97, 548, 181, 473))),
    Row(6, 1, LDown(Hot(12, 40, 219, 240))),
    Row(7, 1, LDown(Hot(100, 192, 315, 378))),
};

constexpr CQuestionScript kScript { 1064, 8, kSetup, kRows };
} // namespace q1064

CTM_SCRIPTED_DEFINE(CTM1064, CTM1064_CALLBACKS, q1064::kScript)
