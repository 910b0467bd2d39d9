#pragma once
// A question's table printed as JSON, for checking it against its description by eye and for the
// driver's script dump. The shape:
//
//   { "question": 1018, "frames": 3, "callbacks": [...names...],
//     "setup": [ { "frame": 1, "hooks": { "LButtonDown": "OnLButtonDown_F1" },
//                  "objects": [ { "kind": "menu", "member": "m_pMenu", "origin": [7, 33], "panes": [...],
//                                 "items": [ { "item": "08_14", "callback": "OnMenuItem_08_14" } ],
//                                 "blink": [...], "toggles": [...], "ldown": "close-then-rows" }, ... ],
//                  "drawings": [ { "paint": "OnDrawPaint_F3", "release": "OnDrawRelease_F3" } ] }, ... ],
//     "rows": [ { "frame": 2, "method": 1, "trigger": "right-down", "rects": [[581, 772, 464, 494]],
//                 "popup": { "menu": 272, "command": 33684, "flags": 386, "at": "cursor" },
//                 "then": { "go": 3 } }, ... ] }
//
// Hot spots print as [x0, x1, y0, y1] (inclusive); control rectangles as [l, t, r, b].
#include "questions/common/ScriptTable.h"

#include <string>

std::string ScriptToJson(const CQuestionScript& script);
