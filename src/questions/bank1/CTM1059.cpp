// A click, the fill source "图案", a click, a double click and a click on the picture.
#include "questions/bank1/CTM1059.h"

namespace q1059 {
using namespace script;

constexpr const char* kSources[] = { "前景", "图案" };

constexpr CScriptSetup kSetup[] = {
    Combo(2, "m_pCombo", Box(88, 60, 157, 257), kSources, 0),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(39, 64, 241, 261))),
    Row(2, 1, ComboSelects("m_pCombo", 1)),
    Row(3, 1, LDown(Hot(194, 236, 52, 85))),
    Row(4, 1, DblClk(Hot(102, 134, 158, 192))),
    Row(5, 1, LDown(Hot(83, 481, 118, 517))),
};

constexpr CQuestionScript kScript { 1059, 6, kSetup, kRows };
} // namespace q1059

CTM_SCRIPTED_DEFINE(CTM1059, CTM1059_CALLBACKS, q1059::kScript)
