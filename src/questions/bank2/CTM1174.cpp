// A layer duplicated by item 04_02 or the palette menu, named "小鸭" into another document.
#include "questions/bank2/CTM1174.h"

namespace q1174 {
using namespace script;

// The order matters: the selection is compared by zero-based index, so 1 means "瀑布（16bit）.tif".
constexpr const char* kDocuments[] = { "小鸭.JPG", "瀑布（16bit）.tif", "新建" };

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("04").Items("04_02").Blink("04_02", "T04").LDown(MenuLDown::NoClose),
    Hook(1, ScriptEvent::LButtonDown),
    Edit(2, "m_pEdit", Box(256, 254, 466, 273), "图层 1 副本"),
    Combo(2, "m_pCombo", Box(279, 309, 470, 430), kDocuments, 0),
};

// Step 2 needs both conditions at the moment of the click. The starting values, "图层 1 副本" and
// index 0, fail both, so the name and the document must each be changed first.
constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("04_02")),
    Row(1, 2, LDown(Hot(767, 788, 365, 385)).Popup(274, 32808)),
    Row(2, 1, LDown(Hot(502, 590, 228, 251)).If(Text("m_pEdit") == "小鸭", Sel("m_pCombo") == 1)),
};

constexpr CQuestionScript kScript { 1174, 3, kSetup, kRows };
} // namespace q1174

CTM_SCRIPTED_DEFINE(CTM1174, CTM1174_CALLBACKS, q1174::kScript)
