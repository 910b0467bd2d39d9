#pragma once
// The C++ side of a window. A Window object receives the messages of the window it is attached to;
// classes build their default handling by calling their base class's window_proc, and the root of
// that chain is default_window_proc().
#include "platform/base/handle.h"

#include <cstdint>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace plat {

struct Message;
template <class T> class WindowRef;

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
    template <class T> friend class WindowRef;
    // Lives exactly as long as this object; WindowRef watches it.
    struct Life { };
    Hwnd m_hwnd { kNoWindow };
    std::shared_ptr<Life> m_life { std::make_shared<Life>() };
};

// A non-owning link to a window object, checked on every use: it gives the object while it
// exists and null once it has been deleted (a self-deleting window after its final call, a
// question's controls when the question goes). Hold one wherever a pointer to a window outlives
// the call that got it and the window can go first; an owner or a parent holding its own children
// keeps a plain pointer.
//
// The object is gone for the link when the base destructor runs, so code that a derived class's
// destructor calls still sees it (its window handle is valid until then).
template <class T>
class WindowRef {
public:
    WindowRef() = default;
    WindowRef(std::nullptr_t) { }
    WindowRef(T* window)
        : m_ptr(window)
        , m_life(window ? static_cast<const Window*>(window)->m_life : nullptr)
    {
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    WindowRef(const WindowRef<U>& other)
        : WindowRef(static_cast<T*>(other.get()))
    {
    }

    T* get() const { return m_life.expired() ? nullptr : m_ptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // The window handle of the object, or no window when the object or its window is gone.
    Hwnd hwnd() const
    {
        T* w = get();
        return w ? static_cast<const Window*>(w)->hwnd() : kNoWindow;
    }
    void reset() { *this = WindowRef(); }

    // Compares the objects linked to: a link whose object went equals null.
    friend bool operator==(const WindowRef& a, const WindowRef& b) { return a.get() == b.get(); }
    friend bool operator==(const WindowRef& a, const T* b) { return a.get() == b; }
    friend bool operator==(const WindowRef& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* m_ptr { nullptr };
    std::weak_ptr<Window::Life> m_life;
};

} // namespace plat
