// What the SDL backend asks of the X server itself: the frames the window manager draws, and window
// titles in the encoding older clients read. Kept apart because the X headers' names clash with
// the runtime's.
#ifdef QXV_HAVE_X11
#include "platform/base/geometry.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XI2.h>

#include <string>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <poll.h>
#include <utility>
#include <vector>

namespace plat {

// Asks the window manager which frame it gives a decorated window (_NET_REQUEST_FRAME_EXTENTS),
// waiting a short while for the answer; zero when there is no such window manager.
Rect probe_x11_frame()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return {};
    Rect out {};
    ::Window root = DefaultRootWindow(d);
    Atom request = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
    Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
    Atom supported = XInternAtom(d, "_NET_SUPPORTED", False);
    bool wm_answers = false;
    {
        Atom type = None;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &n, &after, &data) == Success && data) {
            if (format == 32) {
                const auto* atoms = reinterpret_cast<const ::Atom*>(data);
                wm_answers = std::find(atoms, atoms + n, request) != atoms + n;
            }
        }
        if (data)
            XFree(data);
    }
    if (wm_answers) {
        ::Window w = XCreateSimpleWindow(d, root, 0, 0, 64, 64, 0, 0, 0);
        XSelectInput(d, w, PropertyChangeMask);
        XEvent ev {};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = w;
        ev.xclient.message_type = request;
        ev.xclient.format = 32;
        XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
        XFlush(d);
        uint32_t until = SDL_GetTicks() + 300;
        bool done = false;
        while (!done) {
            while (XPending(d)) {
                XEvent e;
                XNextEvent(d, &e);
                if (e.type == PropertyNotify && e.xproperty.atom == extents)
                    done = true;
            }
            if (done)
                break;
            int left = int(until - SDL_GetTicks());
            if (left <= 0)
                break;
            pollfd p { ConnectionNumber(d), POLLIN, 0 };
            if (poll(&p, 1, left) <= 0)
                break;
        }
        Atom type = None;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, w, extents, 0, 4, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success && data
            && format == 32 && n == 4) {
            const auto* v = reinterpret_cast<const long*>(data);
            auto fits = [](long x) { return x >= 0 && x < 200; };
            if (fits(v[0]) && fits(v[1]) && fits(v[2]) && fits(v[3]))
                out = { int(v[0]), int(v[2]), int(v[1]), int(v[3]) };
        }
        if (data)
            XFree(data);
        XDestroyWindow(d, w);
    }
    XCloseDisplay(d);
    return out;
}

namespace {

// Xlib's own error handler ends the program. A request about a window that is already gone (closed
// by the learner, or destroyed while a message about it was on its way) is no reason to end a
// learner's session: the error is written to the program's error output and the run goes on.
int log_x11_error(Display*, XErrorEvent* e)
{
    std::fprintf(stderr, "X error %d (request %d.%d, resource 0x%lx) ignored\n", int(e->error_code),
        int(e->request_code), int(e->minor_code), e->resourceid);
    return 0;
}

} // namespace

void install_x11_error_logger()
{
    XSetErrorHandler(&log_x11_error);
}

void* x11_display_of(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return info.info.x11.display;
}

void x11_wait_events(void* display, int wake_fd, int timeout_ms)
{
    auto* d = static_cast<Display*>(display);
    // Events a reply brought in with it wait in Xlib's queue, where the connection's socket does
    // not show them.
    if (XEventsQueued(d, QueuedAfterFlush) > 0)
        return;
    pollfd p[2] = { { ConnectionNumber(d), POLLIN, 0 }, { wake_fd, POLLIN, 0 } };
    poll(p, 2, timeout_ms);
}

// The X display and window of an SDL window (false when it is not on X11); backend_x11_state.cpp
// reads through it too.
bool x11_window_of(SDL_Window* window, Display*& d, ::Window& w)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return false;
    d = info.info.x11.display;
    w = info.info.x11.window;
    return true;
}

namespace {

void send_to_window_manager(Display* d, ::Window w, const char* type, long l0, long l1, long l2, long l3, long l4)
{
    XEvent ev {};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(d, type, False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = l0;
    ev.xclient.data.l[1] = l1;
    ev.xclient.data.l[2] = l2;
    ev.xclient.data.l[3] = l3;
    ev.xclient.data.l[4] = l4;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
}

// Whether a window manager of the desktop conventions runs (it names its check window on the root).
bool window_manager_runs(Display* d)
{
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), 0, 1,
                     False, XA_WINDOW, &type, &format, &n, &after, &data) == Success
        && data && n == 1;
    if (data)
        XFree(data);
    return found;
}

struct PropertyWait {
    ::Window window;
    Atom atom;
};

Bool is_property_notice(Display*, XEvent* e, XPointer arg)
{
    const auto* want = reinterpret_cast<const PropertyWait*>(arg);
    return e->type == PropertyNotify && e->xproperty.window == want->window && e->xproperty.atom == want->atom;
}

// The server's time now: an empty append to a property of the window, whose notice carries the
// time (the window's events include property changes). CurrentTime when no notice comes.
Time server_time(Display* d, ::Window w)
{
    PropertyWait want { w, XInternAtom(d, "VARNOK_TIME_PROBE", False) };
    XChangeProperty(d, w, want.atom, XA_CARDINAL, 32, PropModeAppend, nullptr, 0);
    XFlush(d);
    uint32_t until = SDL_GetTicks() + 500;
    XEvent e;
    for (;;) {
        if (XCheckIfEvent(d, &e, &is_property_notice, reinterpret_cast<XPointer>(&want)))
            return e.xproperty.time;
        int left = int(until - SDL_GetTicks());
        if (left <= 0)
            return CurrentTime;
        pollfd p { ConnectionNumber(d), POLLIN, 0 };
        poll(&p, 1, left);
    }
}

void request_activation(Display* d, ::Window w, Time time)
{
    // Source 1: a request of the application itself, with the time of the input behind it.
    send_to_window_manager(d, w, "_NET_ACTIVE_WINDOW", 1, long(time), 0, 0, 0);
    if (!window_manager_runs(d)) {
        XRaiseWindow(d, w);
        XSetInputFocus(d, w, RevertToParent, time);
    }
}

} // namespace

void x11_activate_window(SDL_Window* window, uint32_t input_time)
{
    Display* d = nullptr;
    ::Window w = 0;
    if (!x11_window_of(window, d, w))
        return;
    request_activation(d, w, Time(input_time));
    XFlush(d);
}

void x11_restore_window(SDL_Window* window, SDL_Window* focus)
{
    Display* d = nullptr;
    ::Window w = 0;
    if (!x11_window_of(window, d, w))
        return;
    // A minimised window is unmapped by the window manager; mapping it again asks for it to be
    // shown normally. Its modal windows went with it and come back with it.
    XWindowAttributes a {};
    if (XGetWindowAttributes(d, w, &a) && a.map_state == IsUnmapped)
        XMapRaised(d, w);
    Display* fd = nullptr;
    ::Window fw = 0;
    if (!focus || !x11_window_of(focus, fd, fw) || fd != d)
        fw = w;
    request_activation(d, fw, server_time(d, w));
    XFlush(d);
}

uint32_t x11_input_time(const SDL_SysWMmsg* msg)
{
    if (!msg || msg->subsystem != SDL_SYSWM_X11)
        return 0;
    const XEvent& e = msg->msg.x11.event;
    switch (e.type) {
    case KeyPress:
    case KeyRelease: return uint32_t(e.xkey.time);
    case ButtonPress:
    case ButtonRelease: return e.xbutton.send_event ? 0 : uint32_t(e.xbutton.time);
    default: return 0;
    }
}

namespace {

// The XInput event type of a message (XI_...), or 0 for any other message.
int input_extension_event(const SDL_SysWMmsg* msg)
{
    if (!msg || msg->subsystem != SDL_SYSWM_X11)
        return 0;
    const XEvent& e = msg->msg.x11.event;
    if (e.type != GenericEvent || !e.xcookie.display)
        return 0;
    // The extension's number on this connection, asked once.
    static Display* known = nullptr;
    static int opcode = -1;
    if (known != e.xcookie.display) {
        int event = 0, error = 0;
        known = e.xcookie.display;
        if (!XQueryExtension(known, "XInputExtension", &opcode, &event, &error))
            opcode = -1;
    }
    return opcode >= 0 && e.xcookie.extension == opcode ? e.xcookie.evtype : 0;
}

} // namespace

bool x11_is_raw_press(const SDL_SysWMmsg* msg)
{
    return input_extension_event(msg) == XI_RawButtonPress;
}

bool x11_is_raw_release(const SDL_SysWMmsg* msg)
{
    return input_extension_event(msg) == XI_RawButtonRelease;
}

namespace {

// A release of the button as if from the server, marked as the program's own (sent, serial 0, no
// time): SDL reads it next and lets the button go; the backend passes it to no window.
void put_back_own_release(Display* d, ::Window w, unsigned button)
{
    XEvent up {};
    up.xbutton.type = ButtonRelease;
    up.xbutton.serial = 0;
    up.xbutton.send_event = True;
    up.xbutton.display = d;
    up.xbutton.window = w;
    up.xbutton.root = DefaultRootWindow(d);
    up.xbutton.time = CurrentTime;
    up.xbutton.state = Button1Mask << (button - Button1);
    up.xbutton.button = button;
    up.xbutton.same_screen = True;
    XPutBackEvent(d, &up);
}

} // namespace

void x11_start_move(SDL_Window* window, int root_x, int root_y)
{
    Display* d = nullptr;
    ::Window w = 0;
    if (!x11_window_of(window, d, w))
        return;
    // The button's pointer grab is ours until we let it go: the window manager takes the pointer
    // from here.
    XUngrabPointer(d, CurrentTime);
    constexpr long kMove = 8, kFromApplication = 1;
    send_to_window_manager(d, w, "_NET_WM_MOVERESIZE", root_x, root_y, kMove, Button1, kFromApplication);
    XFlush(d);
    // The release goes to the window manager. SDL, which saw the press, would hold the button
    // down and drop the next press as a repeat: it reads a release of our own next, marked as
    // sent (x11_is_own_release).
    put_back_own_release(d, w, Button1);
}

void x11_release_held_buttons(SDL_Window* window, uint32_t sdl_buttons)
{
    Display* d = nullptr;
    ::Window w = 0;
    if (!x11_window_of(window, d, w))
        return;
    const std::pair<uint32_t, unsigned> buttons[] = { { SDL_BUTTON_LMASK, Button1 }, { SDL_BUTTON_MMASK, Button2 },
        { SDL_BUTTON_RMASK, Button3 } };
    for (auto [mask, button] : buttons)
        if (sdl_buttons & mask)
            put_back_own_release(d, w, button);
}

bool x11_is_own_release(const SDL_SysWMmsg* msg)
{
    if (!msg || msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& e = msg->msg.x11.event;
    return e.type == ButtonRelease && e.xbutton.send_event && e.xbutton.serial == 0 && e.xbutton.time == CurrentTime;
}

void x11_cancel_move(SDL_Window* window)
{
    Display* d = nullptr;
    ::Window w = 0;
    if (!x11_window_of(window, d, w))
        return;
    constexpr long kCancel = 11, kFromApplication = 1;
    send_to_window_manager(d, w, "_NET_WM_MOVERESIZE", 0, 0, kCancel, 0, kFromApplication);
    XFlush(d);
}

// The window goes its own way: no WM_TRANSIENT_FOR (SDL can set one, but not take it away).
void x11_clear_transient_for(SDL_Window* window)
{
    Display* d = nullptr;
    ::Window w = 0;
    if (!x11_window_of(window, d, w))
        return;
    XDeleteProperty(d, w, XA_WM_TRANSIENT_FOR);
    XFlush(d);
}

// The window manager's full-screen state: the window covers the monitor, panels and task bars
// included, above them while it or a window it owns has the focus. A window not yet mapped
// carries it in its _NET_WM_STATE, which the window manager reads when it maps the window; a
// mapped one asks the window manager for it.
//
// A window manager that keeps its task bar above a full-screen window whose owned window has the
// focus (icewm: the exam's tool window, a box) also takes the older desktop hints' layer: the
// layer above the docks keeps the window over the task bar while it is full screen, and the
// windows it owns go with it (ignored where the hint is not read).
void x11_set_fullscreen(SDL_Window* window, bool on)
{
    Display* d = nullptr;
    ::Window w = 0;
    if (!x11_window_of(window, d, w))
        return;
    Atom state = XInternAtom(d, "_NET_WM_STATE", False);
    Atom fullscreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
    Atom layer = XInternAtom(d, "_WIN_LAYER", False);
    constexpr long kNormalLayer = 4, kAboveDockLayer = 10;
    XWindowAttributes a {};
    if (XGetWindowAttributes(d, w, &a) && a.map_state != IsUnmapped) {
        constexpr long kRemove = 0, kAdd = 1, kFromApplication = 1;
        send_to_window_manager(d, w, "_NET_WM_STATE", on ? kAdd : kRemove, long(fullscreen), 0, kFromApplication, 0);
        send_to_window_manager(d, w, "_WIN_LAYER", on ? kAboveDockLayer : kNormalLayer, CurrentTime, 0, 0, 0);
        XFlush(d);
        return;
    }
    if (on) {
        long above = kAboveDockLayer;
        XChangeProperty(d, w, layer, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&above), 1);
    } else {
        XDeleteProperty(d, w, layer);
    }
    std::vector<Atom> atoms;
    {
        Atom type = None;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, w, state, 0, 64, False, XA_ATOM, &type, &format, &n, &after, &data) == Success && data
            && format == 32) {
            const auto* v = reinterpret_cast<const Atom*>(data);
            atoms.assign(v, v + n);
        }
        if (data)
            XFree(data);
    }
    atoms.erase(std::remove(atoms.begin(), atoms.end(), fullscreen), atoms.end());
    if (on)
        atoms.push_back(fullscreen);
    XChangeProperty(d, w, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(atoms.data()),
        int(atoms.size()));
    XFlush(d);
}

// The name the running window manager gives itself (_NET_WM_NAME of its check window), or "".
std::string x11_window_manager_name()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return {};
    std::string name;
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    ::Window check = 0;
    if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
            XA_WINDOW, &type, &format, &n, &after, &data)
            == Success
        && data && format == 32 && n == 1)
        check = *reinterpret_cast<const ::Window*>(data);
    if (data)
        XFree(data);
    data = nullptr;
    constexpr long kMostWords = 64; // a name of up to 256 bytes
    if (check
        && XGetWindowProperty(d, check, XInternAtom(d, "_NET_WM_NAME", False), 0, kMostWords, False,
               XInternAtom(d, "UTF8_STRING", False), &type, &format, &n, &after, &data)
            == Success
        && data && format == 8)
        name.assign(reinterpret_cast<const char*>(data), n);
    if (data)
        XFree(data);
    XCloseDisplay(d);
    return name;
}

void x11_set_frame_functions(SDL_Window* window, bool close, bool minimize)
{
    Display* d = nullptr;
    ::Window w = 0;
    if (!x11_window_of(window, d, w))
        return;
    // The Motif window manager hints: flags, functions, decorations, input mode, status.
    constexpr long kHasFunctions = 1L << 0, kHasDecorations = 1L << 1;
    constexpr long kFuncMove = 1L << 2, kFuncMinimize = 1L << 3, kFuncClose = 1L << 5;
    constexpr long kDecorBorder = 1L << 1, kDecorTitle = 1L << 3, kDecorMenu = 1L << 4, kDecorMinimize = 1L << 5;
    long hints[5] = { kHasFunctions | kHasDecorations, kFuncMove, kDecorBorder | kDecorTitle, 0, 0 };
    if (close) {
        hints[1] |= kFuncClose;
        hints[2] |= kDecorMenu;
    }
    if (minimize) {
        hints[1] |= kFuncMinimize;
        hints[2] |= kDecorMinimize;
    }
    Atom motif = XInternAtom(d, "_MOTIF_WM_HINTS", False);
    XChangeProperty(d, w, motif, motif, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(hints), 5);
    XFlush(d);
}

// SDL writes the title as UTF-8 to _NET_WM_NAME, which current window managers read, but puts the
// same bytes in WM_NAME declared as Latin-1 text, which task bars and window managers that read
// WM_NAME show garbled. WM_NAME gets the title as the X conventions have it: Latin-1 text as
// STRING, anything else as COMPOUND_TEXT; UTF8_STRING only for a character no compound text set
// holds.
void set_x11_text_title(SDL_Window* window, const std::string& utf8)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return;
    Display* d = info.info.x11.display;
    ::Window w = info.info.x11.window;
    char* list[] = { const_cast<char*>(utf8.c_str()) };
    XTextProperty prop {};
    int unconverted = Xutf8TextListToTextProperty(d, list, 1, XStdICCTextStyle, &prop);
    if (unconverted == Success && prop.value) {
        XSetTextProperty(d, w, &prop, XA_WM_NAME);
    } else {
        Atom utf8_string = XInternAtom(d, "UTF8_STRING", False);
        XChangeProperty(d, w, XA_WM_NAME, utf8_string, 8, PropModeReplace,
            reinterpret_cast<const unsigned char*>(utf8.data()), int(utf8.size()));
    }
    if (prop.value)
        XFree(prop.value);
    XFlush(d);
}

// Whoever looks at the desktop (the live tests' census of windows) reads the window's kind here.
// It is set before the window is first mapped, so that it is there as soon as the window shows.
void set_x11_window_kind(SDL_Window* window, const std::string& kind)
{
    Display* d = nullptr;
    ::Window w = 0;
    if (kind.empty() || !x11_window_of(window, d, w))
        return;
    Atom utf8_string = XInternAtom(d, "UTF8_STRING", False);
    XChangeProperty(d, w, XInternAtom(d, "_QXV_WINDOW_KIND", False), utf8_string, 8, PropModeReplace,
        reinterpret_cast<const unsigned char*>(kind.data()), int(kind.size()));
}

} // namespace plat
#endif
