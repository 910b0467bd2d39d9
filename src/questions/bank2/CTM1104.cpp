// Eight clicks.
#include "questions/bank2/CTM1104.h"

namespace q1104 {
using namespace script;

// Each step has a single row, so there is one accepted click per step. Steps 2 and 5 use almost
// the same area.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(15, 39, 308, 330))),
    Row(2, 1, LDown(Hot(193, 215, 210, 234))),
    Row(3, 1, LDown(Hot(338, 359, 330, 354))),
    Row(4, 1, LDown(Hot(398, 416, 210, 233))),
    Row(5, 1, LDown(Hot(194, 214, 210, 234))),
    Row(6, 1, LDown(Hot(654, 686, 511, 530))),
    Row(7, 1, LDown(Hot(580, 770, 400, 433))),
    Row(8, 1, LDown(Hot(600, 628, 510, 529))),
};

// The empty braces stand for the setup table, as no step needs controls or hooks.
constexpr CQuestionScript kScript { 1104, 9, {}, kRows };
} // namespace q1104

CTM_SCRIPTED_DEFINE(CTM1104, CTM1104_CALLBACKS, q1104::kScript)
