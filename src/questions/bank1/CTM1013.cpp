// Item 03_06, a dialog of two numbers, then a percentage typed into either percentage field.
#include "questions/bank1/CTM1013.h"

namespace q1013 {
using namespace script;

// m_pEdit3 and m_pEdit4 belong to frame 3, after the dialog of frame 2, and both start at 100%, so
// Return without typing does not match.
constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Panes("03").Items("03_06").Blink("03_06", "T03"),
    Edit(2, "m_pEdit1", Box(300, 194, 355, 212), "139"),
    Edit(2, "m_pEdit2", Box(300, 225, 353, 242), "111"),
    Edit(3, "m_pEdit3", Box(8, 547, 52, 561), "100%"),
    Edit(3, "m_pEdit4", Box(583, 204, 638, 215), "100%"),
};

// The percent sign is part of the compared text, so 150 alone does not equal 150%; in frame 3 one
// matching field is enough.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_06")),
    Row(2, 1, LDown(Hot(505, 587, 165, 186)).If(Text("m_pEdit1") == "200", Text("m_pEdit2") == "160")),
    Row(3, 1, Key(plat::VK_RETURN).If(AnyOf(Text("m_pEdit3") == "150%", Text("m_pEdit4") == "150%"))),
};

constexpr CQuestionScript kScript { 1013, 4, kSetup, kRows };
} // namespace q1013

CTM_SCRIPTED_DEFINE(CTM1013, CTM1013_CALLBACKS, q1013::kScript)
