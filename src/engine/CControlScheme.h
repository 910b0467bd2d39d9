#pragma once
// What every callback control does alike: it registers with the live question (which destroys and
// deletes it with the question) and takes the shared font when its window is created. Callbacks
// are plain functions called with no arguments, after the control has done its own work; their
// results are ignored.
#include "platform/base/handle.h"

namespace plat {
class Window;
}

namespace ControlScheme {

using Callback = int (*)();

// Registers the control; true when a question took it.
bool Register(plat::Window* pControl);
void Unregister(plat::Window* pControl);
// Gives the window g_pSharedFont, with redrawing.
void ApplySharedFont(plat::Hwnd hWnd);
// Runs a callback of the live question, keeping the question alive until it returns.
void Call(Callback pfn);
// Invalidates, without erasing, the part of the parent under the control (2 px in from its
// edges), so a control drawn over a picture shows the picture again behind its new look.
void InvalidateParentArea(plat::Hwnd hWnd);

} // namespace ControlScheme
