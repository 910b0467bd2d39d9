// A double-click, then "70" typed over "80" before the confirming click.
#include "questions/bank2/CTM1161.h"

namespace q1161 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Edit(2, "m_pEdit", Box(398, 332, 428, 351), "80"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, DblClk(Hot(37, 65, 433, 455))),
    Row(2, 1, LDown(Hot(461, 550, 225, 250)).If(Text("m_pEdit") == "70")),
};

constexpr CQuestionScript kScript { 1161, 3, kSetup, kRows };
} // namespace q1161

CTM_SCRIPTED_DEFINE(CTM1161, CTM1161_CALLBACKS, q1161::kScript)
