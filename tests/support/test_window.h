#pragma once
// Windows of a test's own on the runtime: owners and players of what a test drives, parents of
// controls, and probes that record what they receive.
#include "platform/runtime/runtime.h"

#include <cstdint>
#include <string>

namespace qxvtest {

// Creates a window whose messages go to handler (which may be null). With a child style it is a
// child of parent and r is in the parent's client coordinates; with a popup style it is a
// top-level window owned by parent (kNoWindow: by none) and r is on the screen.
plat::Hwnd make_window(plat::Window* handler, plat::Hwnd parent, plat::Rect r, uint32_t style,
    const std::string& class_name = "Window");

// Creates `window` as a visible popup at r (screen).
plat::Hwnd create_test_window(plat::Window& window, plat::Rect r = { 0, 0, 1000, 700 });

} // namespace qxvtest
