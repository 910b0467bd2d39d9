// Clicks and the two path menus: "描边路径 . . ." from either, later "存储路径 . . ." from the palette's button.
#include "questions/bank2/CTM1105.h"

namespace q1105 {
using namespace script;

// These hooks cover just the steps that open a popup: step 3 with either button and step 7 with
// the left.
constexpr CScriptSetup kSetup[] = {
    Hook(3, ScriptEvent::RButtonDown),
    Hook(3, ScriptEvent::LButtonDown),
    Hook(7, ScriptEvent::LButtonDown),
};

// Both rows of step 3 go on to step 4. Steps 3 and 7 press the same area for menu 287 and differ
// in the command expected. kPopupRight is added to kPopupFlags, so the usual flags stay set.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(645, 677, 384, 403))),
    Row(2, 1, LDown(Hot(682, 715, 511, 528))),
    Row(3, 1, RDown(Hot(579, 769, 402, 433)).Popup(286, 33794).PopupFlags(kPopupFlags | kPopupRight).Go(4)),
    Row(3, 2, LDown(Hot(769, 786, 385, 401)).Popup(287, 33806).PopupFlags(kPopupFlags | kPopupRight).Go(4)),
    Row(4, 1, LDown(Hot(300, 463, 277, 301))),
    Row(5, 1, LDown(Hot(298, 475, 334, 356))),
    Row(6, 1, LDown(Hot(473, 560, 273, 298))),
    Row(7, 1, LDown(Hot(769, 786, 385, 401)).Popup(287, 33514).PopupFlags(kPopupFlags | kPopupRight).Go(8)),
    Row(8, 1, LDown(Hot(467, 552, 274, 298))),
};

constexpr CQuestionScript kScript { 1105, 9, kSetup, kRows };
} // namespace q1105

CTM_SCRIPTED_DEFINE(CTM1105, CTM1105_CALLBACKS, q1105::kScript)
