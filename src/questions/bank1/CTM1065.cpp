// A click, an Alt-click and a click.
#include "questions/bank1/CTM1065.h"

namespace q1065 {
using namespace script;

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(12, 39, 218, 241))),
    Row(2, 1, LDown(Hot(319, 349, 228, 302)).With(kAlt)),
    Row(3, 1, LDown(Hot(354, 384, 237, 274))),
};

constexpr CQuestionScript kScript { 1065, 4, {}, kRows };
} // namespace q1065

CTM_SCRIPTED_DEFINE(CTM1065, CTM1065_CALLBACKS, q1065::kScript)
