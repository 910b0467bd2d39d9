// The busy pointer on X11: a thread of its own, with a connection of its own to the server, puts
// the watch pointer on the program's windows when the UI thread has been at work for longer than a
// moment (BusyWatch decides when). The UI thread cannot do it itself: it is the one at work. When it
// waits for input again, it puts its own pointer back through SDL, which sets the pointer of every
// window it has. Kept apart because the X headers' names clash with the runtime's.
#ifdef QXV_HAVE_X11
#include "platform/backend/busy_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/cursorfont.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace plat {

namespace {

class X11BusyPointer {
public:
    explicit X11BusyPointer(Display* display)
        : m_display(display)
        , m_watch(BusyWatch::Clock::now())
    {
        m_cursor = XCreateFontCursor(m_display, XC_watch);
        XFlush(m_display);
        m_thread = std::thread([this] {
            m_watch.watch([this] {
                std::lock_guard lock(m_windows_mutex);
                for (::Window w : m_windows)
                    XDefineCursor(m_display, w, m_cursor);
                // Shown before the UI thread may put its own pointer back (it waits for the watch).
                XSync(m_display, False);
            });
        });
    }
    ~X11BusyPointer()
    {
        m_watch.stop();
        m_thread.join();
        XFreeCursor(m_display, m_cursor);
        XCloseDisplay(m_display);
    }
    X11BusyPointer(const X11BusyPointer&) = delete;
    X11BusyPointer& operator=(const X11BusyPointer&) = delete;

    void track(::Window w, bool add)
    {
        std::lock_guard lock(m_windows_mutex);
        auto it = std::find(m_windows.begin(), m_windows.end(), w);
        if (add && it == m_windows.end())
            m_windows.push_back(w);
        else if (!add && it != m_windows.end())
            m_windows.erase(it);
        if (!add) {
            // The window goes after this returns: a busy pointer being put on it has reached the
            // server by now, and none is put on it later.
            XSync(m_display, False);
        }
    }
    BusyWatch& watch() { return m_watch; }

private:
    Display* m_display;
    ::Cursor m_cursor { 0 };
    std::mutex m_windows_mutex;
    std::vector<::Window> m_windows;
    BusyWatch m_watch;
    std::thread m_thread;
};

::Window x11_window(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

} // namespace

// A busy pointer on the server of SDL's connection `display` (null when it cannot have one).
void* x11_busy_pointer_start(void* display)
{
    if (!display)
        return nullptr;
    Display* own = XOpenDisplay(DisplayString(static_cast<Display*>(display)));
    if (!own)
        return nullptr;
    return new X11BusyPointer(own);
}

void x11_busy_pointer_stop(void* busy)
{
    delete static_cast<X11BusyPointer*>(busy);
}

// A window of the program gets the busy pointer while the program is busy, or no longer.
void x11_busy_pointer_track(void* busy, SDL_Window* window, bool add)
{
    if (busy)
        if (::Window w = x11_window(window))
            static_cast<X11BusyPointer*>(busy)->track(w, add);
}

// The UI thread starts to wait for input: true when the busy pointer was shown and its own
// pointer must be put back.
bool x11_busy_pointer_entering_wait(void* busy)
{
    return busy && static_cast<X11BusyPointer*>(busy)->watch().entering_wait();
}

void x11_busy_pointer_leaving_wait(void* busy)
{
    if (busy)
        static_cast<X11BusyPointer*>(busy)->watch().leaving_wait(BusyWatch::Clock::now());
}

} // namespace plat
#endif
