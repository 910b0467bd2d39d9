// The gradient tool from its flyout (popup menu 276), a click, a double click, the mode "正片叠底",
// the opacity "75%", a check box and a click on the picture.
#include "questions/bank1/CTM1060.h"
#include "questions/bank1/ItemLists.h"

namespace q1060 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    Combo(4, "m_pCombo", Box(342, 60, 424, 307), ItemLists::L1, 0),
    Edit(5, "m_pEdit", Box(490, 63, 519, 74), "100%"),
    CheckUnset(6, "m_pCheck", Box(553, 65, 561, 73)),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, RDown(Hot(38, 65, 241, 262)).Popup(276, 33718).Go(2)),
    Row(2, 1, LDown(Hot(126, 143, 57, 81))),
    Row(3, 1, DblClk(Hot(61, 95, 93, 122))),
    Row(4, 1, ComboSelects("m_pCombo", 3)),
    Row(5, 1, EditBecomes("m_pEdit", "75%")),
    Row(6, 1, Clicked("m_pCheck", 1)),
    Row(7, 1, LDown(Hot(83, 529, 118, 452))),
};

constexpr CQuestionScript kScript { 1060, 8, kSetup, kRows };
} // namespace q1060

CTM_SCRIPTED_DEFINE(CTM1060, CTM1060_CALLBACKS, q1060::kScript)
