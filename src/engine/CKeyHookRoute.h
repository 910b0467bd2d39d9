#pragma once
// Key-downs reach the live question's key hook exactly once, whichever window pre-translates them.
// The framework offers a key message to the focused window and then to each of its parents; several
// of them (a menu pane, its frame, the player, the main window) pass key-downs to the hook. Each
// window that does registers here, and a window calls the hook only when no registered window
// nearer to the message's target has been offered the message before it.
#include "platform/handle.h"

namespace plat {
struct Message;
}

class CKeyHookRoute {
public:
    // Picture windows register themselves; players and the main window register their own windows.
    static void AddWindow(plat::Hwnd hWnd);
    static void RemoveWindow(plat::Hwnd hWnd);
    static bool IsHookWindow(plat::Hwnd hWnd);

    // For a WM_KEYDOWN or WM_SYSKEYDOWN offered to hSelf: calls the live question's key hook with
    // (virtual-key code, 0, 0) unless a registered window between the target and hSelf came first.
    // True when the hook ran.
    static bool CallKeyHook(const plat::Message& msg, plat::Hwnd hSelf);
};
