// A text typed in the mask, then select all, copy and paste into, each by its item or its key.
#include "questions/bank2/CTM1167.h"

namespace q1167 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Edit(2, "m_pEdit", Box(104, 209, 494, 500), ""),
    Menu(4, "m_pMenu1").Origin(1, 26).Panes("05").Items("05_01").Blink("05_01", "T05"),
    Menu(5, "m_pMenu2").Origin(1, 26).Panes("02").Items("02_06").Blink("02_06", "T02"),
    Menu(9, "m_pMenu3").Origin(1, 26).Panes("02").Items("02_09").Blink("02_09", "T02"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(38, 66, 286, 309))),
    Row(2, 1, EditBecomes("m_pEdit", "使用蒙版")),
    Row(3, 1, LDown(Hot(79, 486, 81, 173), Hot(78, 97, 170, 414))),
    Row(4, 1, Item("05_01")),
    Row(4, 2, Key('A', kCtrl)),
    Row(5, 1, Item("02_06")),
    Row(5, 2, Key('C', kCtrl)),
    Row(6, 1, LDown(Hot(100, 483, 414, 485))),
    Row(7, 1, LDown(Hot(39, 64, 152, 174))),
    Row(8, 1, LDown(Hot(140, 442, 293, 381))),
    Row(9, 1, Item("02_09")),
    Row(9, 2, Key('V', kCtrl | kShift)),
};

constexpr CQuestionScript kScript { 1167, 10, kSetup, kRows };
} // namespace q1167

CTM_SCRIPTED_DEFINE(CTM1167, CTM1167_CALLBACKS, q1167::kScript)
