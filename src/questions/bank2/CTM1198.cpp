// Two clicks in the layers palette, then item 02_14_11.
#include "questions/bank2/CTM1198.h"

namespace q1198 {
using namespace script;

// The menu belongs to frame 3 because the two palette clicks take frames 1 and 2; this number must
// stay equal to that of the Item row.
constexpr CScriptSetup kSetup[] = {
    Menu(3, "m_pMenu").Origin(1, 26).Panes("02", "02_14").Items("02_14_11").Blink("02_14", "02_14_11", "T02"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(625, 770, 460, 487))),
    Row(2, 1, LDown(Hot(602, 625, 491, 511))),
    Row(3, 1, Item("02_14_11")),
};

constexpr CQuestionScript kScript { 1198, 4, kSetup, kRows };
} // namespace q1198

CTM_SCRIPTED_DEFINE(CTM1198, CTM1198_CALLBACKS, q1198::kScript)
