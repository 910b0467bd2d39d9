// "新通道 . . ." from the channels menu, or the palette's button, then a click.
#include "questions/bank2/CTM1144.h"

namespace q1144 {
using namespace script;

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(767, 786, 366, 384)).Popup(291, 33062)),
    Row(1, 2, LDown(Hot(712, 743, 523, 541))),
    Row(2, 1, LDown(Hot(492, 578, 203, 227))),
};

constexpr CQuestionScript kScript { 1144, 3, {}, kRows };
} // namespace q1144

CTM_SCRIPTED_DEFINE(CTM1144, CTM1144_CALLBACKS, q1144::kScript)
