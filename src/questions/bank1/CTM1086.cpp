// Two rectangles drawn (the second within a tighter tolerance), item 02_11 and the fill "图案",
// then clicks and a double click.
#include "questions/bank1/CTM1086.h"

#include "questions/bank1/ItemLists.h"

namespace q1086 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Hook(2, ScriptEvent::LButtonDown),
    Hook(4, ScriptEvent::LButtonDown),
    Menu(5, "m_pMenu").Panes("02").Items("02_11").Blink("02_11", "T02"),
    Combo(6, "m_pCombo", Box(345, 219, 432, 439), ItemLists::L8, 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(12, 41, 131, 153))),
    Row(2, 1, Draw(ScriptDrawShape::Rect, 100, { 137, 202 }, { 360, 405 })),
    Row(3, 1, LDown(Hot(89, 109, 57, 77))),
    Row(4, 1, Draw(ScriptDrawShape::Rect, 50, { 174, 250 }, { 305, 350 })),
    Row(5, 1, Item("02_11")),
    Row(6, 1, ComboSelects("m_pCombo", 2)),
    Row(7, 1, LDown(Hot(419, 434, 247, 276))),
    Row(8, 1, DblClk(Hot(330, 363, 319, 352))),
    Row(9, 1, LDown(Hot(456, 540, 194, 218))),
};

constexpr CQuestionScript kScript { 1086, 10, kSetup, kRows };
} // namespace q1086

CTM_SCRIPTED_DEFINE(CTM1086, CTM1086_CALLBACKS, q1086::kScript)
