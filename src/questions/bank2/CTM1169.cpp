// Two clicks in the channels palette.
#include "questions/bank2/CTM1169.h"

namespace {
using namespace script;

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(626, 657, 526, 543))),
    Row(2, 1, LDown(Hot(618, 650, 366, 383))),
};

constexpr CQuestionScript kScript { 1169, 3, {}, kRows };
} // namespace

CTM_SCRIPTED_DEFINE(CTM1169, CTM1169_CALLBACKS, kScript)
