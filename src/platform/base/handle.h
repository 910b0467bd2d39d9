#pragma once
#include <cstdint>

namespace plat {

// A window handle. 0 is "no window". Handles are never reused within a run, so a stale handle
// simply names no window.
using Hwnd = uint32_t;
constexpr Hwnd kNoWindow = 0;

// What a top-level window is on the desktop, as the code that creates it says. A live display
// shows each role its own way (frame and title, task bar, keyboard, whether input goes through);
// the headless runtime treats them all alike. Child windows have none of their own.
enum class WindowRole : uint8_t {
    Dialog,     // a dialog or tool window (the default): with WS_CAPTION the window manager frames
                // and titles it, without it the window draws its own frame
    Main,       // the program's main window: draws its own frame, stands in the task bar
    MessageBox, // a message box (framed as a dialog)
    Splash,     // the start-up picture: no frame, not in the task bar
    Popup,      // a popup menu or a dropped list: no frame, never takes the keyboard
    Tooltip,    // a tooltip: like a popup, and the pointer's input goes through it
    DragImage,  // the picture that follows the pointer in a drag: as a tooltip
};

} // namespace plat
