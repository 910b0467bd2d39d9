#pragma once
// Key-downs reach the live question's key hook exactly once, whichever window pre-translates them.
// The framework offers a key message to the focused window and then to each of its parents; several
// of them (a menu pane, its frame, the player, the main window) pass key-downs to the hook. Each
// window that does registers here, and a window calls the hook only when no registered window
// nearer to the message's target has been offered the message before it.
#include "platform/base/handle.h"

#include <cstdint>

namespace plat {
struct Message;
}

class CKeyHookRoute {
public:
    // Picture windows register themselves; players and the main window register their own windows.
    static void AddWindow(plat::Hwnd hWnd);
    static void RemoveWindow(plat::Hwnd hWnd);

    // For a WM_KEYDOWN or WM_SYSKEYDOWN offered to hSelf: calls the live question's key hook with
    // (virtual-key code, 0, 0) unless a registered window between the target and hSelf came first.
    // True when the hook ran.
    static bool CallKeyHook(const plat::Message& msg, plat::Hwnd hSelf);
};

// A dialog that hosts a browser sees a key-down twice: in its own pre-translation and again when
// the browser offers F1-F12 and Ctrl+key as accelerators. The hook must hear the press once.
class CKeyHookOnce {
public:
    // Pre-translation of a key-down: the hook hears it, and the press is remembered until Forget.
    void Hear(const plat::Message& msg, plat::Hwnd hSelf);
    void Forget() { m_bValid = false; }
    // The browser's accelerator step: F1-F12 and Ctrl+key belong to the hook (true: taken), which
    // is called unless it already heard this very press.
    bool Accelerator(const plat::Message& msg, plat::Hwnd hSelf) const;

private:
    uint32_t m_nTime { 0 };
    uintptr_t m_nKey { 0 };
    bool m_bValid { false };
};
