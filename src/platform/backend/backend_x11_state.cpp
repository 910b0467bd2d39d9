// The window manager's states of a window that the program did not ask for, taken back: a window
// manager may put a window into the always-on-top layer with an always-on-top window it owns
// (fluxbox), or keep it marked full-screen after it has left the screen's size. And the frame the
// window manager gives one window, read from the window itself. Kept apart because the X headers'
// names clash with the runtime's.
#ifdef QXV_HAVE_X11
#include "platform/base/geometry.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace plat {

bool x11_window_of(SDL_Window* window, Display*& d, ::Window& w); // backend_x11_frame.cpp

namespace x11_state {

// A 32-bit property of the window as numbers (empty when it is missing or of another type); at
// most `most` of them.
std::vector<long> longs(Display* d, ::Window w, Atom prop, Atom type, long most)
{
    std::vector<long> out;
    Atom actual = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    if (prop != None && XGetWindowProperty(d, w, prop, 0, most, False, type, &actual, &format, &n, &after, &data) == Success
        && data && actual == type && format == 32) {
        const auto* v = reinterpret_cast<const long*>(data);
        out.assign(v, v + n);
    }
    if (data)
        XFree(data);
    return out;
}

} // namespace x11_state

// Takes the window out of the always-on-top layer (unless keep_above) and out of the full-screen
// state (unless keep_full_screen) when the window manager has it there: a request to the window
// manager, as a pager would send it.
void x11_drop_window_states(SDL_Window* window, bool keep_above, bool keep_full_screen)
{
    Display* d = nullptr;
    ::Window w = 0;
    if (!x11_window_of(window, d, w))
        return;
    Atom above = XInternAtom(d, "_NET_WM_STATE_ABOVE", False);
    Atom full = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
    std::vector<long> states = x11_state::longs(d, w, XInternAtom(d, "_NET_WM_STATE", False), XA_ATOM, 64);
    auto has = [&](Atom a) { return std::find(states.begin(), states.end(), long(a)) != states.end(); };
    std::vector<Atom> drop;
    if (!keep_above && has(above))
        drop.push_back(above);
    if (!keep_full_screen && has(full))
        drop.push_back(full);
    for (Atom a : drop) {
        XEvent ev {};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = w;
        ev.xclient.message_type = XInternAtom(d, "_NET_WM_STATE", False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = 0; // remove
        ev.xclient.data.l[1] = long(a);
        ev.xclient.data.l[2] = 0;
        ev.xclient.data.l[3] = 1; // a request of the application itself
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    }
    if (!drop.empty())
        XFlush(d);
}

// The frame the window manager has put around the window (left, top, right, bottom), as it says
// on the window; nullopt before it has said.
std::optional<Rect> x11_frame_extents(SDL_Window* window)
{
    Display* d = nullptr;
    ::Window w = 0;
    if (!x11_window_of(window, d, w))
        return std::nullopt;
    std::vector<long> v = x11_state::longs(d, w, XInternAtom(d, "_NET_FRAME_EXTENTS", True), XA_CARDINAL, 4);
    auto fits = [](long x) { return x >= 0 && x < 200; };
    if (v.size() != 4 || !std::all_of(v.begin(), v.end(), fits))
        return std::nullopt;
    return Rect { int(v[0]), int(v[2]), int(v[1]), int(v[3]) };
}

} // namespace plat
#endif
