// Two percentage values typed into the picture's two percentage fields.
#include "questions/bank1/CTM1014.h"

namespace q1014 {
using namespace script;

// Both frames use the same two rectangles but separate controls; the second pair starts at 150%,
// the value that frame 1 asks for.
constexpr CScriptSetup kSetup[] = {
    Edit(1, "m_pEdit1", Box(8, 547, 52, 561), "66.67%"),
    Edit(1, "m_pEdit2", Box(583, 204, 638, 215), "66.67%"),
    Edit(2, "m_pEdit3", Box(8, 547, 52, 561), "150%"),
    Edit(2, "m_pEdit4", Box(583, 204, 638, 215), "150%"),
};

// Either field will do: 66.67% becomes 150% to reach frame 2, then 150% becomes 50% to reach 3.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Key(plat::VK_RETURN).If(AnyOf(Text("m_pEdit1") == "150%", Text("m_pEdit2") == "150%")).Go(2)),
    Row(2, 1, Key(plat::VK_RETURN).If(AnyOf(Text("m_pEdit3") == "50%", Text("m_pEdit4") == "50%")).Go(3)),
};

constexpr CQuestionScript kScript { 1014, 3, kSetup, kRows };
} // namespace q1014

CTM_SCRIPTED_DEFINE(CTM1014, CTM1014_CALLBACKS, q1014::kScript)
