// Item 03_06 and its dialog of two values, then item 02_15 and a file name without its extension.
#include "questions/bank1/CTM1041.h"

namespace q1041 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu1").Panes("03").Items("03_06").Blink("03_06", "T03"),
    Edit(2, "m_pEdit1", Box(299, 194, 355, 211), "800"),
    Edit(2, "m_pEdit2", Box(299, 224, 355, 241), "600"),
    Menu(3, "m_pMenu2").Panes("02").Items("02_15").Blink("02_15", "T02"),
    Edit(4, "m_pEdit3", Box(323, 291, 497, 307), "草莓.jpg"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("03_06")),
    Row(2, 1, LDown(Hot(504, 590, 163, 187)).If(Text("m_pEdit1") == "60", Text("m_pEdit2") == "40")),
    Row(3, 1, Item("02_15")),
    Row(4, 1, LDown(Hot(505, 590, 274, 298)).If(Text("m_pEdit3") == "草莓")),
};

constexpr CQuestionScript kScript { 1041, 5, kSetup, kRows };
} // namespace q1041

CTM_SCRIPTED_DEFINE(CTM1041, CTM1041_CALLBACKS, q1041::kScript)
