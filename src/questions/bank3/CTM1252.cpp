// Opens the save-as dialog with item 01_07 (title 01) or Ctrl+Shift+S, then clicks a fixed area of the
// dialog picture on frame 2.
#include "questions/bank3/CTM1252.h"

namespace q1252 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("01").Items("01_07").Blink("01_07", "T01"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("01_07")),
    Row(1, 2, Key(0x53, kShift | kCtrl)),
    Row(2, 1, LDown(Hot(616, 698, 252, 281))),
};

constexpr CQuestionScript kScript { 1252, 3, kSetup, kRows };
} // namespace q1252

CTM_SCRIPTED_DEFINE(CTM1252, CTM1252_CALLBACKS, q1252::kScript)
