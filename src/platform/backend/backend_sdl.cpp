// The live backend: every visible top-level window of the runtime is an SDL window of its own at the
// window's place on the real screen, drawn from a software window surface (no renderer, so no GL
// library is ever loaded), with real mouse, keyboard and text input fed into the runtime.
#include "platform/backend/key_hold.h"
#include "platform/backend/soft_pointer.h"
#include "platform/base/click_trace.h"
#include "platform/base/codepage.h"
#include "platform/draw/surface.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/runtime.h"

#include <SDL2/SDL.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plat {

#ifdef QXV_HAVE_X11
Rect probe_x11_frame(); // backend_x11_frame.cpp
void set_x11_text_title(SDL_Window* window, const std::string& utf8); // backend_x11_frame.cpp
// Names the window's kind in its _QXV_WINDOW_KIND property.
void set_x11_window_kind(SDL_Window* window, const std::string& kind); // backend_x11_frame.cpp
void install_x11_error_logger(); // backend_x11_frame.cpp
// The X connection SDL reads the window's events from (null: not the X11 driver).
void* x11_display_of(SDL_Window* window); // backend_x11_frame.cpp
// Returns when events wait on the connection, wake_fd is readable, or timeout_ms (-1: none) passed.
void x11_wait_events(void* display, int wake_fd, int timeout_ms); // backend_x11_frame.cpp
// Asks the window manager to activate the window, for input of that server time (0: none known).
void x11_activate_window(SDL_Window* window, uint32_t input_time); // backend_x11_frame.cpp
// Maps the window again when it was minimised, and activates focus (or the window) with the
// server's time now.
void x11_restore_window(SDL_Window* window, SDL_Window* focus); // backend_x11_frame.cpp
// The server's time of a key or button event (0 for any other event).
uint32_t x11_input_time(const SDL_SysWMmsg* msg); // backend_x11_frame.cpp
// A button of the pointer went down or up anywhere on the screen: the input extension's raw
// event, which the server sends the moment the button moves, before any grab can hold the press
// or release itself back (SDL asks for these on the root window).
bool x11_is_raw_press(const SDL_SysWMmsg* msg); // backend_x11_frame.cpp
bool x11_is_raw_release(const SDL_SysWMmsg* msg); // backend_x11_frame.cpp
// Hands the pointer to the window manager, which moves the window with it from the root point
// where the button went down; and ends such a move.
void x11_start_move(SDL_Window* window, int root_x, int root_y); // backend_x11_frame.cpp
void x11_cancel_move(SDL_Window* window); // backend_x11_frame.cpp
// The release x11_start_move gives SDL in place of the one the window manager takes.
bool x11_is_own_release(const SDL_SysWMmsg* msg); // backend_x11_frame.cpp
// Such releases of the buttons held (SDL's button mask), for a window that leaves the screen
// with a button down.
void x11_release_held_buttons(SDL_Window* window, uint32_t sdl_buttons); // backend_x11_frame.cpp
void x11_clear_transient_for(SDL_Window* window); // backend_x11_frame.cpp
// The busy pointer (backend_x11_busy.cpp): started on SDL's connection, told of each window and
// of each wait of the UI thread for input.
void* x11_busy_pointer_start(void* display);
void x11_busy_pointer_stop(void* busy);
void x11_busy_pointer_track(void* busy, SDL_Window* window, bool add);
bool x11_busy_pointer_entering_wait(void* busy);
void x11_busy_pointer_leaving_wait(void* busy);
// What the window manager's frame offers (the Motif hints): a title bar and a border with a move,
// and a close and a minimise button when asked. Before the window is first shown.
void x11_set_frame_functions(SDL_Window* window, bool close, bool minimize); // backend_x11_frame.cpp
void x11_drop_window_states(SDL_Window* window, bool keep_above, bool keep_full_screen); // backend_x11_state.cpp
std::optional<Rect> x11_frame_extents(SDL_Window* window); // backend_x11_state.cpp
// The name the running window manager gives itself ("Openbox", ...; "" when none says).
std::string x11_window_manager_name(); // backend_x11_frame.cpp
// The window manager's full-screen state of the window (over the panels), on or off.
void x11_set_fullscreen(SDL_Window* window, bool on); // backend_x11_frame.cpp
std::vector<std::string> x11_keyboard_layouts(); // backend_x11_keyboard.cpp
// The current desktop's work area within the display's rectangle (root coordinates).
std::optional<Rect> x11_work_area(const Rect& display); // backend_x11_workarea.cpp
bool x11_lock_keyboard_group(int index); // backend_x11_keyboard.cpp
int x11_keyboard_group(); // backend_x11_keyboard.cpp
#endif

namespace {

uint32_t vk_from_sdl(const SDL_Keysym& k)
{
    SDL_Keycode c = k.sym;
    if (c >= SDLK_a && c <= SDLK_z)
        return uint32_t('A' + (c - SDLK_a));
    if (c >= SDLK_0 && c <= SDLK_9)
        return uint32_t('0' + (c - SDLK_0));
    if (c >= SDLK_F1 && c <= SDLK_F12)
        return VK_F1 + uint32_t(c - SDLK_F1);
    if (c >= SDLK_KP_1 && c <= SDLK_KP_9)
        return VK_NUMPAD0 + 1 + uint32_t(c - SDLK_KP_1);
    switch (c) {
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LSHIFT: return VK_LSHIFT;
    case SDLK_RSHIFT: return VK_RSHIFT;
    case SDLK_LCTRL: return VK_LCONTROL;
    case SDLK_RCTRL: return VK_RCONTROL;
    case SDLK_LALT: return VK_LMENU;
    case SDLK_RALT: return VK_RMENU;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    default: return 0;
    }
}


// One native window of the runtime's top-level window `hwnd`.
struct Native {
    Hwnd hwnd { kNoWindow };
    SDL_Window* window { nullptr };
    NativeTraits traits;
    Rect rect {};      // the runtime's rectangle (screen)
    Rect view {};      // the part of it the native window shows (screen)
    bool shown { false };
    bool minimized { false };  // the desktop minimised it while shown
    bool topmost { false };    // asked to stay above other programs' windows
    Hwnd owner { kNoWindow };  // the native window it stays with
    Rect frame {};             // decorated: the frame the runtime placed it by (left, top, right, bottom)
    bool frame_read { false }; // decorated: the window manager's own frame has been read from it
    bool surface_ok { false }; // the window surface holds the picture
    bool fullscreen { false }; // covers the monitor in the window manager's full-screen state
    std::deque<Point> requested; // native positions asked for and not yet reported back
};

class SdlBackend final : public Backend {
public:
    // False, with why set, when no display can be opened.
    bool open(std::string& why)
    {
        // The window places of the program are screen coordinates, which a Wayland session does
        // not give its clients: go through its X server when there is one. The display opened is
        // the one named, never another SDL could find (the console's), unless SDL_VIDEODRIVER
        // says otherwise.
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const char* x11 = std::getenv("DISPLAY");
        if (x11 && *x11)
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        else if (wayland && *wayland)
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
        // Window surfaces in shared memory, never a GL context.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // While a button is held the X server keeps the pointer's events for the window pressed by
        // itself. SDL's own grab on top of that is taken and let go only as its queue is read: a
        // press and release read late leave the pointer grabbed after the fact, and the learner's
        // next click, on another window of the program, lands on the one pressed before.
        SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // SDL asks the session's message bus for the input method and the screen saver. Without
        // one (no address, no bus socket in the runtime folder) the bus library would start a bus
        // of its own through dbus-launch: a process started before the first window can show,
        // tens of milliseconds on a busy machine, and a stray bus where the helper is installed,
        // which reaches no input method anyway. Those calls are left to fail at once instead;
        // the address is taken back afterwards, so nothing else sees it.
        bool no_bus = false;
        if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); !bus || !*bus) {
            const char* runtime = std::getenv("XDG_RUNTIME_DIR");
            struct stat st {};
            std::string socket = runtime && *runtime ? std::string(runtime) + "/bus" : std::string();
            no_bus = socket.empty() || ::stat(socket.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode);
        }
        if (no_bus)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/varnok-no-session-bus", 1);
        bool up = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (up)
            SDL_StartTextInput();
        if (no_bus)
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        if (!up) {
            why = SDL_GetError();
            return false;
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        m_can_warp = driver && std::strcmp(driver, "x11") == 0;
        // The windows' room is the work area: the monitor less the desktop's panels and task bars.
        // On X11 it is the current desktop's (SDL reads the first desktop's).
        SDL_Rect usable {};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
            if (SDL_GetDisplayBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
                why = std::string("the display has no screen (") + SDL_GetError() + ")";
                return false;
            }
        }
        SDL_Rect whole {};
        bool have_whole = SDL_GetDisplayBounds(0, &whole) == 0 && whole.w >= usable.w && whole.h >= usable.h;
#ifdef QXV_HAVE_X11
        if (m_can_warp && have_whole) {
            if (auto area = x11_work_area(Rect::from_xywh(whole.x, whole.y, whole.w, whole.h)))
                usable = { area->left, area->top, area->width(), area->height() };
        }
#endif
        m_origin = { usable.x, usable.y };
        m_screen = { usable.w, usable.h };
        if (have_whole) {
            m_display = Size { whole.w, whole.h };
            m_monitor = Rect::from_xywh(whole.x - m_origin.x, whole.y - m_origin.y, whole.w, whole.h);
        }
#ifdef QXV_HAVE_X11
        if (m_can_warp) {
            install_x11_error_logger();
            m_frames_by_type = x11_window_manager_name() == "Openbox";
            // The X events themselves give the server's time of each input (SDL's events carry
            // their own clock's), and the moves by the title strip are the backend's own.
            SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
            m_x11 = true;
        }
#endif
        // Where the pointer cannot be moved, a demonstration's pointer is drawn in the windows
        // (QXV_SOFTWARE_POINTER=1 asks for that everywhere).
        const char* soft = std::getenv("QXV_SOFTWARE_POINTER");
        m_draw_pointer = !m_can_warp || (soft && *soft && std::strcmp(soft, "0") != 0);
        m_wake_event = SDL_RegisterEvents(1);
#ifdef QXV_HAVE_X11
        if (m_can_warp)
            m_wake_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
#endif
        SDL_ShowCursor(SDL_ENABLE);
        return true;
    }

    ~SdlBackend() override
    {
#ifdef QXV_HAVE_X11
        x11_busy_pointer_stop(m_busy);
#endif
        for (auto& [h, n] : m_windows)
            if (n.window)
                SDL_DestroyWindow(n.window);
        for (auto* c : m_cursors)
            if (c)
                SDL_FreeCursor(c);
        SDL_Quit();
        if (m_wake_fd >= 0)
            ::close(m_wake_fd);
    }

    bool is_live() const override { return true; }
    std::optional<Size> screen_size() const override { return m_screen; }
    std::optional<Size> display_size() const override { return m_display; }
    Point display_origin() const override { return m_monitor ? m_monitor->top_left() : Point {}; }

    Rect frame_insets() override
    {
        if (!m_frame) {
            m_frame = Rect {};
#ifdef QXV_HAVE_X11
            if (m_can_warp) // the X11 driver
                m_frame = probe_x11_frame();
#endif
        }
        return *m_frame;
    }

    std::vector<std::string> keyboard_layouts() override
    {
#ifdef QXV_HAVE_X11
        if (m_can_warp) // the X11 driver
            return x11_keyboard_layouts();
#endif
        return {};
    }

    bool select_keyboard_layout(int index) override
    {
#ifdef QXV_HAVE_X11
        if (m_can_warp)
            return x11_lock_keyboard_group(index);
#endif
        (void)index;
        return false;
    }

    int current_keyboard_layout() override
    {
#ifdef QXV_HAVE_X11
        if (m_can_warp)
            return x11_keyboard_group();
#endif
        return -1;
    }

    void create_window(Hwnd h, const NativeSpec& spec) override
    {
        destroy_window(h);
        Native n;
        n.hwnd = h;
        n.traits = spec.traits;
        n.rect = spec.rect;
        n.view = view_of(n.traits, n.rect);
        const NativeTraits& t = spec.traits;
        uint32_t flags = SDL_WINDOW_HIDDEN;
        if (!t.decorated)
            flags |= SDL_WINDOW_BORDERLESS;
        if (!t.in_task_bar)
            flags |= SDL_WINDOW_SKIP_TASKBAR;
        if (t.type == NativeTraits::Type::Menu)
            flags |= SDL_WINDOW_POPUP_MENU;
        else if (t.type == NativeTraits::Type::Tooltip)
            flags |= SDL_WINDOW_TOOLTIP;
        if (spec.topmost && stacked_by_window_manager(t))
            flags |= SDL_WINDOW_ALWAYS_ON_TOP;
        // An owned window, with a caption (a box, the exam's tool window) or without (the question
        // picker, a hint window), is a dialog, as the desktop takes a window transient for another
        // when it names no type: SDL would call it a normal window, which a window manager leaves
        // under its owner when the owner is full screen (metacity keeps a normal window below the
        // full-screen layer, transient or not). A window manager that draws a minimise and a
        // maximise button on every frame whatever the Motif hints and a fixed size say (openbox)
        // leaves both off a tool bar's frame alone: a window with a caption and no minimise (a
        // box, a help window) is a tool bar to it.
        const char* type = t.type == NativeTraits::Type::Splash      ? "_NET_WM_WINDOW_TYPE_SPLASH"
            : m_frames_by_type && t.decorated && !t.minimize_box ? "_NET_WM_WINDOW_TYPE_TOOLBAR"
            : spec.owner                                            ? "_NET_WM_WINDOW_TYPE_DIALOG"
                                                                    : nullptr;
        if (type)
            SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, type);
        Point at = native_pos(n);
        if (t.decorated) {
            // A new window's frame goes where it is created, its client inside.
            Rect f = frame_insets();
            at = at - Point { f.left, f.top };
        }
        n.window = SDL_CreateWindow(spec.title.c_str(), at.x, at.y, std::max(1, n.view.width()), std::max(1, n.view.height()), flags);
        if (type)
            SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "");
        if (!n.window)
            return;
        fix_legacy_title(n.window, spec.title);
#ifdef QXV_HAVE_X11
        // SDL offers every decoration and function of the frame (maximise and minimise too).
        if (t.decorated && m_x11)
            x11_set_frame_functions(n.window, t.close_box, t.minimize_box);
        set_x11_window_kind(n.window, spec.kind);
        if (m_x11 && full_screen(n))
            x11_set_fullscreen(n.window, n.fullscreen = true);
#endif
        if (t.own_frame && !m_x11)
            SDL_SetWindowHitTest(n.window, &SdlBackend::hit_test, this);
        if (spec.owner) {
            auto o = m_windows.find(spec.owner);
            if (o != m_windows.end() && o->second.window)
                SDL_SetWindowModalFor(n.window, o->second.window);
        }
#ifdef QXV_HAVE_X11
        if (m_wake_fd >= 0 && !m_x11_display) {
            m_x11_display = x11_display_of(n.window);
            m_busy = x11_busy_pointer_start(m_x11_display);
        }
        x11_busy_pointer_track(m_busy, n.window, true);
#endif
        n.topmost = spec.topmost && stacked_by_window_manager(t);
        if (t.decorated)
            n.frame = frame_insets();
        n.owner = spec.owner;
        m_by_id[SDL_GetWindowID(n.window)] = h;
        m_windows.emplace(h, std::move(n));
    }

    void destroy_window(Hwnd h) override
    {
        auto it = m_windows.find(h);
        if (it == m_windows.end())
            return;
        if (h == m_arrow_hwnd) {
            m_arrow.forget();
            m_arrow_hwnd = kNoWindow;
        }
        if (m_strip && m_strip->hwnd == h)
            m_strip.reset();
        if (it->second.window) {
            m_by_id.erase(SDL_GetWindowID(it->second.window));
#ifdef QXV_HAVE_X11
            x11_busy_pointer_track(m_busy, it->second.window, false);
#endif
            SDL_DestroyWindow(it->second.window);
        }
        bool topmost = it->second.topmost && it->second.shown;
        Hwnd owner = it->second.owner;
        m_windows.erase(it);
        if (topmost)
            owner_left_alone(owner);
    }

    void show_window(Hwnd h, bool show) override
    {
        Native* n = find(h);
        if (!n || n->shown == show)
            return;
        n->shown = show;
        n->minimized = false;
        if (show)
            SDL_ShowWindow(n->window);
        else
            SDL_HideWindow(n->window);
        if (!show && n->topmost)
            owner_left_alone(n->owner);
    }

    void set_window_rect(Hwnd h, const Rect& rect) override
    {
        Native* n = find(h);
        if (!n || rect == n->rect)
            return;
        Rect old_view = n->view;
        n->rect = rect;
        n->view = view_of(n->traits, rect);
#ifdef QXV_HAVE_X11
        // The window manager lets the window go before it is given its new place (it would put
        // back the place the window had before it went full screen), and takes it once it lies
        // over the whole monitor.
        bool fullscreen = m_x11 && full_screen(*n);
        if (n->fullscreen && !fullscreen)
            x11_set_fullscreen(n->window, n->fullscreen = false);
#endif
        // And out of a full-screen state its window manager gave it of its own (metacity, when the
        // window covered the screen): a window manager keeps a full-screen window's size.
        if (n->view.size() != old_view.size())
            left_full_screen(*n);
        if (n->view.top_left() != old_view.top_left()) {
            Point at = native_pos(*n);
            n->requested.push_back(at);
            while (n->requested.size() > 8)
                n->requested.pop_front();
            if (n->traits.decorated) {
                // SDL places the client when it has heard of the frame, and the frame otherwise.
                int top = 0, left = 0, bottom = 0, right = 0;
                if (SDL_GetWindowBordersSize(n->window, &top, &left, &bottom, &right) != 0 || (top == 0 && left == 0)) {
                    Rect f = frame_insets();
                    at = at - Point { f.left, f.top };
                }
            }
            SDL_SetWindowPosition(n->window, at.x, at.y);
        }
        if (n->view.size() != old_view.size()) {
            SDL_SetWindowSize(n->window, std::max(1, n->view.width()), std::max(1, n->view.height()));
            n->surface_ok = false;
        }
#ifdef QXV_HAVE_X11
        if (fullscreen && !n->fullscreen)
            x11_set_fullscreen(n->window, n->fullscreen = true);
#endif
    }

    void set_window_title(Hwnd h, const std::string& title) override
    {
        if (Native* n = find(h)) {
            SDL_SetWindowTitle(n->window, title.c_str());
            fix_legacy_title(n->window, title);
        }
    }

    void set_window_owner(Hwnd h, Hwnd owner) override
    {
        Native* n = find(h);
        if (!n)
            return;
        Hwnd before = n->owner;
        n->owner = owner;
        if (n->topmost && n->shown && before != owner)
            owner_left_alone(before);
        if (Native* o = find(owner); o && o->window) {
            SDL_SetWindowModalFor(n->window, o->window);
            return;
        }
#ifdef QXV_HAVE_X11
        if (m_can_warp)
            x11_clear_transient_for(n->window);
#endif
    }

    void set_window_topmost(Hwnd h, bool topmost) override
    {
        Native* n = find(h);
        if (!n || !stacked_by_window_manager(n->traits))
            return;
        bool was = std::exchange(n->topmost, topmost);
        SDL_SetWindowAlwaysOnTop(n->window, topmost ? SDL_TRUE : SDL_FALSE);
        if (was && !topmost && n->shown)
            owner_left_alone(n->owner);
    }

    void activate_window(Hwnd h, uint32_t input_time) override
    {
        Native* n = find(h);
        if (!n || !n->shown || !n->traits.takes_keyboard)
            return;
#ifdef QXV_HAVE_X11
        if (m_x11) {
            x11_activate_window(n->window, input_time);
            return;
        }
#endif
        (void)input_time;
        SDL_RaiseWindow(n->window);
    }

    void restore_window(Hwnd h, Hwnd focus) override
    {
        Native* n = find(h);
        if (!n || !n->shown)
            return;
        n->minimized = false; // the runtime brings back what it owns with it
        Native* f = find(focus);
        if (!f || !f->shown || !f->traits.takes_keyboard)
            f = n;
#ifdef QXV_HAVE_X11
        if (m_x11) {
            x11_restore_window(n->window, f->window);
            return;
        }
#endif
        SDL_RestoreWindow(n->window);
        SDL_RaiseWindow(f->window);
    }

    bool minimize_window(Hwnd h) override
    {
        Native* n = find(h);
        if (!n)
            return false;
#ifdef QXV_HAVE_X11
        // A press minimised the window (its drawn button): the window leaves the screen with the
        // button down, and the release goes to no window of the program. SDL, which saw the
        // press, would hold the button down and drop the learner's next press anywhere (on the
        // exam's tool window once the window is back) as a repeat: it lets the buttons go now.
        if (m_x11)
            x11_release_held_buttons(n->window, SDL_GetMouseState(nullptr, nullptr));
#endif
        SDL_MinimizeWindow(n->window);
        return true;
    }

    void present_window(Hwnd h, const Surface& pixels, const std::vector<Rect>& areas) override
    {
        Native* n = find(h);
        if (!n || pixels.empty() || areas.empty())
            return;
        SDL_Surface* s = SDL_GetWindowSurface(n->window);
        if (!s)
            return;
        bool arrow = h == m_arrow_hwnd;
        if (arrow && !n->surface_ok)
            m_arrow.forget(); // a new surface: what the arrow covered is gone with the old one
        n->surface_ok = true;
        // Window coordinates of the runtime window to those of the native one.
        Point shift = n->rect.top_left() - n->view.top_left();
        Rect native_bounds { 0, 0, s->w, s->h };
        if (SDL_MUSTLOCK(s))
            SDL_LockSurface(s);
        auto* base = static_cast<uint8_t*>(s->pixels);
        uint32_t format = s->format->format;
        bool direct = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
        std::vector<SDL_Rect> shown;
        shown.reserve(areas.size() + 1);
        // A drawn pointer comes off before the new pixels go in, and goes on again over them.
        Rect arrow_area = arrow ? m_arrow.erase(arrow_target(s)) : Rect {};
        for (const Rect& area : areas) {
            Rect from = area.intersect(pixels.bounds());
            Rect target = from.offset(shift.x, shift.y).intersect(native_bounds);
            if (target.empty())
                continue;
            from = target.offset(-shift.x, -shift.y);
            for (int y = 0; y < target.height(); ++y) {
                const Pixel* src = pixels.row(from.top + y) + from.left;
                uint8_t* dst = base + size_t(target.top + y) * size_t(s->pitch) + size_t(target.left) * s->format->BytesPerPixel;
                if (direct)
                    std::memcpy(dst, src, size_t(target.width()) * 4);
                else
                    SDL_ConvertPixels(target.width(), 1, SDL_PIXELFORMAT_ARGB8888, src, target.width() * 4, format, dst, s->pitch);
            }
            shown.push_back({ target.left, target.top, target.width(), target.height() });
        }
        if (arrow)
            arrow_area = arrow_area.unite(m_arrow.draw(arrow_target(s), m_arrow_at - n->view.top_left()));
        if (!arrow_area.empty())
            shown.push_back({ arrow_area.left, arrow_area.top, arrow_area.width(), arrow_area.height() });
        if (SDL_MUSTLOCK(s))
            SDL_UnlockSurface(s);
        QXV_CLICK_TRACE("copied", long(shown.size()));
        // One request to the server for all of them (it waits for the server once).
        if (!shown.empty())
            SDL_UpdateWindowSurfaceRects(n->window, shown.data(), int(shown.size()));
        QXV_CLICK_TRACE("sent");
    }

    void set_capture(bool on) override { SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE); }

    void set_software_cursor(std::optional<Point> at) override
    {
        // The demonstration moves the real pointer; the motion it causes is not input. Where the
        // pointer cannot be moved, an arrow drawn in the window under the place stands for it.
        if (at && !m_draw_pointer) {
            Point p = *at + m_origin;
            m_warped.push_back(p);
            while (m_warped.size() > 16)
                m_warped.pop_front();
            if (SDL_WarpMouseGlobal(p.x, p.y) == 0)
                return;
            m_warped.pop_back();
            m_draw_pointer = true;
        }
        if (m_draw_pointer)
            place_arrow(at);
    }

    void wait(uint32_t timeout_ms) override
    {
        set_live_input_source(true);
        SDL_Event e;
        if (m_wake_fd >= 0) {
            wait_x11(timeout_ms);
        } else {
            int got = timeout_ms == UINT32_MAX ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, int(timeout_ms));
            while (got) {
                handle(e);
                got = SDL_PollEvent(&e);
            }
        }
        set_live_input_source(false);
    }

    void wake() override
    {
        if (m_wake_fd >= 0) {
            uint64_t one = 1;
            ssize_t n = ::write(m_wake_fd, &one, sizeof one);
            (void)n; // a full counter wakes the wait all the same
            return;
        }
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = m_wake_event;
        SDL_PushEvent(&e);
    }

    void set_cursor_shape(Cursor c) override
    {
        SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
        switch (c) {
        case Cursor::None: SDL_ShowCursor(SDL_DISABLE); return;
        case Cursor::IBeam: id = SDL_SYSTEM_CURSOR_IBEAM; break;
        case Cursor::Wait: id = SDL_SYSTEM_CURSOR_WAIT; break;
        case Cursor::Cross: id = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
        case Cursor::SizeAll: id = SDL_SYSTEM_CURSOR_SIZEALL; break;
        case Cursor::SizeNS: id = SDL_SYSTEM_CURSOR_SIZENS; break;
        case Cursor::SizeWE: id = SDL_SYSTEM_CURSOR_SIZEWE; break;
        case Cursor::Hand: id = SDL_SYSTEM_CURSOR_HAND; break;
        case Cursor::No: id = SDL_SYSTEM_CURSOR_NO; break;
        default: break;
        }
        SDL_ShowCursor(SDL_ENABLE);
        if (!m_cursors[id])
            m_cursors[id] = SDL_CreateSystemCursor(id);
        if (m_cursors[id])
            SDL_SetCursor(m_cursors[id]);
    }

private:
    // On X11 the wait is the backend's own: the X connection and an event counter that wake()
    // raises from any thread. SDL's own wait is woken by an event that another thread sends to
    // one of the program's windows, picked as the wait starts: when the UI thread destroyed that
    // window meanwhile (the exam's tool window at the hand-in), the X server refused the event
    // and Xlib's error handler ended the program.
    void wait_x11(uint32_t timeout_ms)
    {
        uint64_t until = timeout_ms == UINT32_MAX ? UINT64_MAX : SDL_GetTicks64() + timeout_ms;
        SDL_Event e;
        for (;;) {
            bool got = false;
            while (SDL_PollEvent(&e)) {
                handle(e);
                got = true;
            }
            if (auto keys = m_key_hold.tick(SDL_GetTicks64()); !keys.empty()) {
                give(keys);
                got = true;
            }
            uint64_t count = 0;
            bool woken = ::read(m_wake_fd, &count, sizeof count) == ssize_t(sizeof count);
            uint64_t now = SDL_GetTicks64();
            if (got || woken || now >= until)
                return;
            // Until the first window gives the connection, a short look at a time.
            uint64_t left = until - now;
            if (auto due = m_key_hold.deadline())
                left = std::min(left, *due > now ? *due - now : 0);
            int step = m_x11_display ? (left > uint64_t(INT32_MAX) ? -1 : int(left)) : int(std::min<uint64_t>(left, 10));
#ifdef QXV_HAVE_X11
            if (m_x11_display) {
                click_trace::flush();
                // A busy pointer shown while the work went on goes: the pointer of the window
                // under it again, as SDL sets it on every window.
                if (x11_busy_pointer_entering_wait(m_busy))
                    SDL_SetCursor(nullptr);
                x11_wait_events(m_x11_display, m_wake_fd, step);
                x11_busy_pointer_leaving_wait(m_busy);
                click_trace::arrived();
                continue;
            }
#endif
            pollfd p { m_wake_fd, POLLIN, 0 };
            poll(&p, 1, step);
        }
    }

    Native* find(Hwnd h)
    {
        auto it = m_windows.find(h);
        return it == m_windows.end() || !it->second.window ? nullptr : &it->second;
    }

    Native* find_sdl(uint32_t window_id)
    {
        auto it = m_by_id.find(window_id);
        return it == m_by_id.end() ? nullptr : find(it->second);
    }

    // A window with its own frame that covers the whole screen (the full-screen layout, whose
    // frame lies off the screen) shows just the screen's part of it: window managers keep windows
    // from starting above the screen's top edge. Over the whole monitor, the desktop's panels
    // included, that part is the monitor, which the window covers in the window manager's
    // full-screen state (full_screen); over the work area alone, the work area.
    Rect view_of(const NativeTraits& traits, const Rect& rect) const
    {
        Rect screen { 0, 0, m_screen.cx, m_screen.cy };
        Rect monitor = m_monitor.value_or(screen);
        if (traits.own_frame && rect.intersect(monitor) == monitor && rect != monitor)
            return monitor;
        if (traits.own_frame && rect.intersect(screen) == screen && rect != screen)
            return screen;
        return rect;
    }

    // The window shows the whole monitor and no more: the full-screen layout.
    bool full_screen(const Native& n) const
    {
        Rect screen { 0, 0, m_screen.cx, m_screen.cy };
        return n.traits.own_frame && n.view == m_monitor.value_or(screen) && n.rect != n.view;
    }

    Point native_pos(const Native& n) const { return n.view.top_left() + m_origin; }

    // The last always-on-top window of `owner` went (or stopped being one): the window manager may
    // have put the owner into the always-on-top layer with it (fluxbox does), where it would stay
    // above every other program for the rest of the run. The owner goes back to the layer the
    // program asked for.
    void owner_left_alone(Hwnd owner)
    {
        Native* o = find(owner);
        if (!o || o->topmost || !m_x11)
            return;
        for (const auto& [h, n] : m_windows)
            if (n.owner == owner && n.topmost && n.shown && n.window)
                return;
#ifdef QXV_HAVE_X11
        x11_drop_window_states(o->window, false, true);
#endif
    }

    // A decorated window is placed by the frame every window was thought to get (frame_insets()).
    // The frame a window manager gives a window may differ from that (fluxbox answers no frame
    // request, and puts a border around its frames): once the window manager has said which frame
    // it gave this one, the window goes where that frame lies as the runtime meant it to (inside
    // the screen when the runtime's frame was), and the runtime hears where it went. Windows made
    // later are placed by this frame.
    void fit_frame(Native& n)
    {
        if (!n.traits.decorated || n.frame_read || !m_x11)
            return;
#ifdef QXV_HAVE_X11
        std::optional<Rect> got = x11_frame_extents(n.window);
        if (!got)
            return;
        n.frame_read = true;
        const Rect e = *got, f = n.frame;
        m_frame = e;
        n.frame = e;
        if (e == f)
            return;
        const Rect outer { n.rect.left - f.left, n.rect.top - f.top, n.rect.right + f.right, n.rect.bottom + f.bottom };
        Point at { outer.left + e.left, outer.top + e.top };
        // Kept inside the screen (the work area) where the runtime's frame was: pulled back from the
        // right and bottom edges, never past the left and top ones.
        int over = at.x + n.rect.width() + e.right - m_screen.cx;
        if (over > 0 && outer.right <= m_screen.cx)
            at.x -= std::min(over, std::max(0, at.x - e.left));
        over = at.y + n.rect.height() + e.bottom - m_screen.cy;
        if (over > 0 && outer.bottom <= m_screen.cy)
            at.y -= std::min(over, std::max(0, at.y - e.top));
        if (at == n.rect.top_left())
            return;
        n.rect = n.rect.offset(at - n.rect.top_left());
        n.view = view_of(n.traits, n.rect);
        Point native = native_pos(n);
        n.requested.push_back(native);
        // SDL places the client when it has heard of the frame, and the frame otherwise.
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(n.window, &top, &left, &bottom, &right) != 0 || (top == 0 && left == 0))
            native = native - Point { e.left, e.top };
        SDL_SetWindowPosition(n.window, native.x, native.y);
        native_moved(n.hwnd, at);
#endif
    }

    // A window that no longer covers the screen (a full-screen layout left) is not full screen,
    // whatever the window manager made of it while it did.
    void left_full_screen(Native& n)
    {
        if (!m_x11 || !n.traits.own_frame)
            return;
        Rect screen { 0, 0, m_screen.cx, m_screen.cy };
        if (n.view.intersect(screen) == screen)
            return;
#ifdef QXV_HAVE_X11
        x11_drop_window_states(n.window, true, false);
#endif
    }

    // SDL makes menus and tooltips windows the window manager does not handle (override-redirect
    // on X11): they stay above the others while they are up, and "always on top" is not theirs.
    static bool stacked_by_window_manager(const NativeTraits& t)
    {
        return t.type != NativeTraits::Type::Menu && t.type != NativeTraits::Type::Tooltip;
    }

    static SoftPointer::Target arrow_target(SDL_Surface* s)
    {
        return { static_cast<uint8_t*>(s->pixels), s->pitch, s->w, s->h, s->format->BytesPerPixel,
            SDL_MapRGB(s->format, 0, 0, 0), SDL_MapRGB(s->format, 255, 255, 255) };
    }

    // The drawn pointer goes to the frontmost shown window at `at` (none: it goes away). Tooltips
    // and the drag image let the pointer through, so it is drawn in the window below them.
    void place_arrow(std::optional<Point> at)
    {
        Hwnd under = kNoWindow;
        if (at)
            for (Hwnd t : top_level_windows()) {
                Native* n = find(t);
                if (n && n->shown && !n->traits.click_through && n->view.contains(*at)) {
                    under = t;
                    break;
                }
            }
        if (m_arrow_hwnd && m_arrow_hwnd != under) {
            if (Native* old = find(m_arrow_hwnd))
                on_surface(*old, [&](const SoftPointer::Target& t) { return m_arrow.erase(t); });
            m_arrow.forget();
        }
        m_arrow_hwnd = under;
        m_arrow_at = at.value_or(Point {});
        if (Native* n = find(under))
            on_surface(*n, [&](const SoftPointer::Target& t) { return m_arrow.draw(t, m_arrow_at - n->view.top_left()); });
    }

    // Runs fn on the window's picture and shows the pixels it changed. A window with no picture
    // yet takes the arrow with its first present.
    template <typename Fn>
    void on_surface(Native& n, Fn&& fn)
    {
        SDL_Surface* s = n.surface_ok ? SDL_GetWindowSurface(n.window) : nullptr;
        if (!s)
            return;
        if (SDL_MUSTLOCK(s))
            SDL_LockSurface(s);
        Rect r = fn(arrow_target(s));
        if (SDL_MUSTLOCK(s))
            SDL_UnlockSurface(s);
        if (!r.empty()) {
            SDL_Rect shown { r.left, r.top, r.width(), r.height() };
            SDL_UpdateWindowSurfaceRects(n.window, &shown, 1);
        }
    }

    // The runtime's screen point of a point of a native window: from where the window is known
    // to be (placed by the runtime, or moved by the window manager as its events said).
    static Point to_screen(const Native& n, int x, int y) { return n.view.top_left() + Point { x, y }; }

    // On X11, a title beyond ASCII also goes to WM_NAME in an encoding its readers know.
    void fix_legacy_title(SDL_Window* window, const std::string& title) const
    {
#ifdef QXV_HAVE_X11
        if (m_can_warp && std::any_of(title.begin(), title.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            set_x11_text_title(window, title);
#else
        (void)window;
        (void)title;
#endif
    }

    // SDL asks this from inside its event pump (SDL_WaitEvent and SDL_PollEvent in wait(), on the
    // UI thread) whenever a press lands on a window that draws its own frame: the WM_NCHITTEST
    // handlers that native_drag_area asks run there, in the middle of the runtime's wait, as a
    // message sent to the window would.
    static SDL_HitTestResult hit_test(SDL_Window* window, const SDL_Point* area, void* data)
    {
        auto* self = static_cast<SdlBackend*>(data);
        Native* n = self->find_sdl(SDL_GetWindowID(window));
        if (!n)
            return SDL_HITTEST_NORMAL;
        return native_drag_area(n->hwnd, self->to_screen(*n, area->x, area->y)) ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
    }

    // A press on a window's drag area (its title strip) moves the window by the window manager
    // once the pointer has gone a few pixels with the button down. Handed over at the press, a
    // click whose release came before the window manager had taken the pointer left the window
    // manager moving the window after the button was up, until the next click.
    static constexpr int kDragThreshold = 4;

    // True when the press or release belongs to a move by a drag area (the runtime sees neither).
    bool strip_button(Native& n, MouseButton b, bool down)
    {
        if (!m_x11 || b != MouseButton::Left)
            return false;
        if (down) {
            m_strip.reset();
            if (!n.traits.own_frame || !native_drag_area(n.hwnd, m_real))
                return false;
            m_strip = StripPress { n.hwnd, m_real, false };
            return true;
        }
        if (!m_strip)
            return false;
        StripPress press = *m_strip;
        m_strip.reset();
#ifdef QXV_HAVE_X11
        // The release came to the program after the window manager was asked to move the window:
        // the window manager did not have the pointer yet and would go on moving without a button.
        if (press.moving)
            if (Native* owner = find(press.hwnd))
                x11_cancel_move(owner->window);
#endif
        return press.hwnd == n.hwnd || press.moving;
    }

    void strip_dragged(Native& n, Point at)
    {
        Point d = at - m_strip->at;
        if (std::abs(d.x) < kDragThreshold && std::abs(d.y) < kDragThreshold)
            return;
        m_strip->moving = true;
        n.requested.clear(); // the window manager places it from here
#ifdef QXV_HAVE_X11
        Point root = m_strip->at + m_origin;
        x11_start_move(n.window, root.x, root.y);
#endif
    }

    bool warp_echo(Point global)
    {
        auto it = std::find(m_warped.begin(), m_warped.end(), global);
        if (it == m_warped.end())
            return false;
        m_warped.erase(m_warped.begin(), it + 1);
        return true;
    }

    void window_event(const SDL_WindowEvent& w)
    {
        Native* n = find_sdl(w.windowID);
        if (!n)
            return;
        Hwnd h = n->hwnd;
        switch (w.event) {
        case SDL_WINDOWEVENT_MOVED: {
            Point at { w.data1, w.data2 };
            auto it = std::find(n->requested.begin(), n->requested.end(), at);
            if (it != n->requested.end()) {
                n->requested.erase(n->requested.begin(), it + 1);
                break;
            }
            Point top_left = at - m_origin - (n->view.top_left() - n->rect.top_left());
            n->view = n->view.offset(top_left - n->rect.top_left());
            n->rect = n->rect.offset(top_left - n->rect.top_left());
            native_moved(h, top_left);
            break;
        }
        case SDL_WINDOWEVENT_HIT_TEST:
            n->requested.clear(); // the user moves it now
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            n->surface_ok = false;
            Size size { w.data1, w.data2 };
            if (n->view == n->rect && size != n->rect.size() && size.cx > 0 && size.cy > 0) {
                n->rect = n->view = Rect::from_xywh(n->rect.left, n->rect.top, size.cx, size.cy);
                native_resized(h, size);
            }
            native_repaint(h);
            break;
        }
        case SDL_WINDOWEVENT_EXPOSED:
            fit_frame(*n);
            if (n->surface_ok)
                SDL_UpdateWindowSurface(n->window);
            else
                native_repaint(h);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            native_activated(h);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // SDL says so of every unmap, the program's own hides included: only a window the
            // program shows counts.
            if (n->shown && !n->minimized) {
                n->minimized = true;
                native_minimized(h, true);
            }
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            if (n->shown && n->minimized) {
                n->minimized = false;
                native_minimized(h, false);
            }
            break;
        case SDL_WINDOWEVENT_CLOSE:
            native_close(h);
            break;
        default:
            break;
        }
    }

    // Keys held for a click the window manager held back (key_hold.h) go to the runtime.
    void give(const KeyHold<SDL_Event>::Keys& keys)
    {
        for (const auto& k : keys) {
            set_live_input_time(k.time);
            key_event(k.key);
        }
        if (!keys.empty())
            set_live_input_time(m_input_time);
    }

    void key_event(const SDL_Event& e)
    {
        switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.type == SDL_KEYDOWN)
                click_trace::begin("key");
            if (uint32_t vk = vk_from_sdl(e.key.keysym))
                inject_key(vk, e.type == SDL_KEYDOWN, 0);
            break;
        case SDL_TEXTINPUT: {
            // Typed ASCII comes from the key messages; text input adds what keys cannot type
            // (Chinese from the input method).
            std::u32string text;
            for (char32_t c : utf8_to_u32(e.text.text))
                if (c >= 0x80)
                    text += c;
            if (!text.empty())
                inject_text(text);
            break;
        }
        default:
            break;
        }
    }

    void handle(const SDL_Event& e)
    {
        // SDL's event for the release of our own comes right after its X event's.
        bool own_release = std::exchange(m_own_release, false);
        switch (e.type) {
        case SDL_MOUSEMOTION: {
            Native* n = find_sdl(e.motion.windowID);
            if (!n)
                break;
            Point p = to_screen(*n, e.motion.x, e.motion.y);
            if (!m_warped.empty() && warp_echo(p + m_origin))
                break;
            // While a drawn pointer stands for a demonstration's, the motion a still pointer reports
            // when windows change under it is no move of the learner's.
            if (m_arrow_hwnd && p == m_real)
                break;
            m_real = p;
            inject_mouse_move(p);
            if (m_strip && !m_strip->moving && m_strip->hwnd == n->hwnd && (e.motion.state & SDL_BUTTON_LMASK))
                strip_dragged(*n, p);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            Native* n = find_sdl(e.button.windowID);
            if (!n)
                break;
            MouseButton b = e.button.button == SDL_BUTTON_RIGHT ? MouseButton::Right
                : e.button.button == SDL_BUTTON_MIDDLE         ? MouseButton::Middle
                                                               : MouseButton::Left;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down)
                click_trace::begin("press");
            else
                QXV_CLICK_TRACE("release");
            // Keys held for this click and typed before its release go first (the release's
            // server time was read with its X event).
            if (!down)
                give(m_key_hold.before_release(m_input_time));
            if (!down && own_release)
                break;
            m_warped.clear();
            m_real = to_screen(*n, e.button.x, e.button.y);
            if (strip_button(*n, b, down))
                break;
            inject_mouse_button_at(m_real, b, down);
            break;
        }
        case SDL_SYSWMEVENT:
#ifdef QXV_HAVE_X11
            if (uint32_t t = x11_input_time(e.syswm.msg)) {
                m_input_time = t;
                set_live_input_time(t);
            }
            m_own_release = x11_is_own_release(e.syswm.msg);
            if (x11_is_raw_press(e.syswm.msg))
                m_key_hold.raw_press(SDL_GetTicks64());
            else if (x11_is_raw_release(e.syswm.msg))
                give(m_key_hold.raw_release());
#endif
            break;
        case SDL_MOUSEWHEEL:
            // X11's buttons 4 and 5 turn the wheel, 6 and 7 tilt it (SDL: x positive to the right).
            if (e.wheel.y)
                inject_mouse_wheel(e.wheel.y * 120);
            if (e.wheel.x)
                inject_mouse_hwheel(e.wheel.x * 120);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            if (!m_key_hold.take(e, m_input_time))
                key_event(e);
            break;
        case SDL_WINDOWEVENT:
            window_event(e.window);
            break;
        case SDL_QUIT:
            native_quit_requested();
            break;
        default:
            break;
        }
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEWHEEL)
            give(m_key_hold.given(e.type == SDL_MOUSEBUTTONDOWN));
    }

    std::unordered_map<Hwnd, Native> m_windows;
    std::unordered_map<uint32_t, Hwnd> m_by_id;
    Point m_origin {};
    Size m_screen {};
    std::optional<Size> m_display; // the whole monitor, panels included
    std::optional<Rect> m_monitor; // the same in the runtime's coordinates (from the work area's corner)
    std::optional<Rect> m_frame;
    bool m_can_warp { false };
    bool m_draw_pointer { false }; // the demonstration's pointer is drawn, the real one stays
    SoftPointer m_arrow;
    Hwnd m_arrow_hwnd { kNoWindow }; // the window it is drawn in
    Point m_arrow_at {};             // its tip (screen)
    Point m_real { -1, -1 };         // where the real pointer was last heard of (screen)
    std::deque<Point> m_warped; // global positions the pointer was sent to, not yet heard back
    uint32_t m_wake_event { 0 };
    int m_wake_fd { -1 };            // X11: raised by wake()
    void* m_x11_display { nullptr }; // X11: the connection SDL reads (known once a window exists)
    void* m_busy { nullptr };        // X11: the busy pointer's watcher (see backend_x11_busy.cpp)
    SDL_Cursor* m_cursors[SDL_NUM_SYSTEM_CURSORS] {};
    bool m_x11 { false }; // the X11 driver: activations and moves by drag areas go to the X server
    bool m_frames_by_type { false }; // the window manager reads a frame's buttons from the window type alone
    struct StripPress {
        Hwnd hwnd { kNoWindow };
        Point at {};          // where the button went down (screen)
        bool moving { false }; // the window manager was asked to move the window
    };
    std::optional<StripPress> m_strip; // the left button went down on a drag area
    bool m_own_release { false };      // the X event just read is the release x11_start_move made
    KeyHold<SDL_Event> m_key_hold;    // keys waiting for a click (X11: raw presses start it)
    uint32_t m_input_time { 0 };      // the server's time of the last key or button read
};

} // namespace

std::unique_ptr<Backend> make_sdl_backend(std::string* why)
{
    auto b = std::make_unique<SdlBackend>();
    std::string reason;
    if (!b->open(reason)) {
        if (why)
            *why = reason.empty() ? std::string("the display cannot be opened") : reason;
        return nullptr;
    }
    return b;
}

} // namespace plat
