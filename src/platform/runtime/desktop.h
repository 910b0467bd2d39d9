#pragma once
// What the learner sees of the program's windows and which keys the desktop reads: asked by
// keyboard navigation (a stop under another window is no stop) and the input-method menu.
#include "platform/base/geometry.h"
#include "platform/base/handle.h"

namespace plat {

// Whether any of a rectangle of hwnd's client area shows: it lies inside its ancestors' client
// areas, and not all of it is under visible windows above hwnd, or above one of its ancestors,
// among their siblings. Other top-level windows are not counted.
bool rect_shows(Hwnd hwnd, const Rect& client_rect);

// The index in keyboard_layouts() (runtime.h) of the layout the keys are read with now; -1 when
// unknown.
int current_keyboard_layout();

} // namespace plat
