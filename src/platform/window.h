#pragma once
// The C++ side of a window. A Window object receives the messages of the window it is attached to;
// classes build their default handling by calling their base class's window_proc, and the root of
// that chain is default_window_proc().
#include "platform/handle.h"

#include <cstdint>

namespace plat {

struct Message;

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    Hwnd hwnd() const { return m_hwnd; }

    // Handles one message; the default passes it to default_window_proc().
    virtual intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam);
    // Offered every retrieved message aimed at this window or a descendant, target first, before
    // it is translated and dispatched. Return true to say the message was handled.
    virtual bool pre_translate_message(Message& msg);
    // A notification that this window sent its parent, offered back to it first. Return true
    // (and set result) to keep the parent from seeing it.
    virtual bool on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result);
    // The last call a window makes: its handle is gone. Self-deleting windows delete themselves here.
    virtual void post_nc_destroy() { }

    // Destroys the window if it still exists (safe to call twice).
    void destroy_window();

private:
    friend class Runtime;
    Hwnd m_hwnd { kNoWindow };
};

} // namespace plat
