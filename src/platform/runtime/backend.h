#pragma once
// What the runtime needs of a display. The headless backend has none. A live backend shows every
// visible top-level window of the runtime as a native window of its own, placed at the window's
// screen rectangle, and feeds real input into the runtime's input queue.
//
// The runtime tells a live backend about its top-level windows through the small table of calls
// below (keyed by the runtime's handle; native_windows.cpp makes them), and hears back about what
// the user and the window manager did through the native_* functions at the end of this file.
// Nothing above the runtime sees it.
#include "platform/base/geometry.h"
#include "platform/base/handle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

class Surface;
enum class Cursor;
struct RuntimeOptions;

// What a top-level window is on the desktop. The runtime works it out once from the role the
// window's creator stated (WindowRole) and, for a dialog or a box, its caption; a backend reads
// these fields, never the role.
struct NativeTraits {
    // What the window manager is told the window is. A menu (popup menus, dropped lists) and a
    // tooltip (tooltips, the drag image) are up only for a moment, above everything.
    enum class Type : uint8_t { Normal, Menu, Tooltip, Splash };
    Type type { Type::Normal };
    bool decorated { false };     // the window manager's frame and title (the rect is the client area's)
    bool own_frame { true };      // draws its own frame: a press on its title strip moves the window
                                  // (native_drag_area), and a window over the whole screen shows the
                                  // screen's part of itself
    bool in_task_bar { true };
    bool takes_keyboard { true }; // activated and restored with the keyboard focus
    bool click_through { false }; // the pointer's input goes to what lies below it
    // A decorated window's frame offers these besides a move: its close button (a window with a
    // system menu) and its minimise button. Never maximise or a new size: the program's windows
    // keep the sizes they are made with.
    bool close_box { false };
    bool minimize_box { false };

    bool operator==(const NativeTraits&) const = default;
};

struct NativeSpec {
    NativeTraits traits;
    Rect rect {};           // screen coordinates (of the client area for a decorated window)
    std::string title;
    std::string kind;       // the name of the window's kind, for whoever looks at the desktop
    Hwnd owner { kNoWindow }; // the native window it stays with, above it and minimised with it
                              // (none: free): the owner of an owned window that is no menu or tooltip
    bool topmost { false };
};

// Every call a desktop needs is pure: a backend that leaves one out does not compile. The headless
// backend answers them as a display-less desktop does.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool is_live() const = 0;
    // Waits up to timeout_ms (UINT32_MAX: no limit) for input or a wake(), moving input into the
    // runtime with the inject_* calls and the native_* calls. UI thread only.
    virtual void wait(uint32_t timeout_ms) = 0;
    // Ends a wait() early. Any thread.
    virtual void wake() = 0;
    virtual void set_cursor_shape(Cursor) = 0;
    // Synthetic input (demonstrations): the pointer is shown at this screen point (the real one
    // is moved where the platform allows it). nullopt: the real pointer is the one that counts.
    virtual void set_software_cursor(std::optional<Point>) = 0;

    // The usable part of the screen, in the runtime's coordinates (its origin is the usable
    // area's top left corner); nullopt for the headless backend, which keeps its virtual screen.
    virtual std::optional<Size> screen_size() const = 0;
    // The whole monitor, the desktop's panels included. Optional: nullopt says it is the usable
    // part itself (the headless backend, a desktop without panels it can tell).
    virtual std::optional<Size> display_size() const { return std::nullopt; }
    // Where the monitor's top left corner lies in the runtime's coordinates: left of or above
    // the usable part's corner by the panels there (none: the same corner).
    virtual Point display_origin() const { return {}; }
    // The frame the window manager puts around a decorated window (left, top, right, bottom).
    virtual Rect frame_insets() = 0;
    // The desktop's keyboard layouts and the switch between them (keyboard_layouts(),
    // select_keyboard_layout() of runtime.h). Optional: a desktop without a switch of its own has
    // no layouts to list and none to select, which is what these say, and the program then offers
    // no switch.
    virtual std::vector<std::string> keyboard_layouts() { return {}; }
    virtual bool select_keyboard_layout(int) { return false; }
    virtual int current_keyboard_layout() { return -1; }

    // --- Native windows (live backends) -----------------------------------------------------------
    // A window is created hidden; it is shown once its first picture is ready to go in.
    virtual void create_window(Hwnd, const NativeSpec&) = 0;
    virtual void destroy_window(Hwnd) = 0;
    virtual void show_window(Hwnd, bool) = 0;
    virtual void set_window_rect(Hwnd, const Rect&) = 0;
    virtual void set_window_title(Hwnd, const std::string&) = 0;
    virtual void set_window_topmost(Hwnd, bool) = 0;
    // The window now stays with `owner`'s native window (kNoWindow: it goes free).
    virtual void set_window_owner(Hwnd, Hwnd owner) = 0;
    // Brings the window to the front with the keyboard focus. input_time is the desktop's time of
    // the input the request came from (0: none yet), so that the window manager can refuse a
    // request older than the user's last action elsewhere.
    virtual void activate_window(Hwnd, uint32_t input_time) = 0;
    // A request from outside the program's own input (a second start): takes `window` out of the
    // task bar when it is minimised, and brings `focus` (the window, or a modal window of it) to the
    // front with the keyboard, stamped with the desktop's time now.
    virtual void restore_window(Hwnd window, Hwnd focus) = 0;
    // False when the backend cannot minimise (the caller then does it its own way).
    virtual bool minimize_window(Hwnd) = 0;
    // Copies the rectangles `areas` of pixels (a picture in window coordinates, at least as large as
    // the areas) into the window's retained picture and shows them, all at once.
    virtual void present_window(Hwnd, const Surface& pixels, const std::vector<Rect>& areas) = 0;
    // The drag of the pointer belongs to the runtime (pointer messages go on outside its windows).
    virtual void set_capture(bool) = 0;
};

// Marks input injected by the calling thread as coming from the real devices of the live backend
// (which move the real pointer), as opposed to synthetic input.
void set_live_input_source(bool live);
// The desktop's time of the input the calling thread injects from now on (on X11 the server's
// time of the key or button event). The runtime keeps it with each event; a window activated while
// that input is handled is asked for with it (Backend::activate_window).
void set_live_input_time(uint32_t time);

std::unique_ptr<Backend> make_headless_backend();
// Null when no display can be opened, with the reason in why when given.
std::unique_ptr<Backend> make_sdl_backend(std::string* why = nullptr);
// Starts the runtime (as init_runtime does) on the given backend; null: the one init_runtime
// would pick. Tests hand it a backend of their own.
void init_runtime_on(std::unique_ptr<Backend> backend, const RuntimeOptions& options);

// --- What a live backend tells the runtime (UI thread, from inside wait()) ---------------------------
// The window manager or the user moved the window: its rectangle follows, with WM_MOVE.
void native_moved(Hwnd hwnd, Point screen_top_left);
// The window manager gave the window (its client area) another size: the runtime's follows, with
// WM_SIZE.
void native_resized(Hwnd hwnd, Size client);
// The window manager asks the window to close (WM_CLOSE).
void native_close(Hwnd hwnd);
// The session asks the program to end (the desktop logs out): the window with the Main role is
// asked to close as its own close button would; with no main window (before it is made, after it
// went) the loops end (WM_QUIT).
void native_quit_requested();
// The window got the keyboard focus from the window manager (taken in its turn among the input
// injected before and after it).
void native_activated(Hwnd hwnd);
// Whether a press at this screen point starts a move of the window by the window manager. It asks
// the window (WM_NCHITTEST), so a backend may call it only where the window's code may run: on the
// UI thread, from inside wait().
bool native_drag_area(Hwnd hwnd, Point screen);
// The native picture was lost (a new size): every pixel is given again with present_window.
void native_repaint(Hwnd hwnd);
// The user or the window manager minimised the window (true) or brought it back (false). The
// windows it owns leave the screen with it and come back with it, whatever the window manager
// does with owned windows itself.
void native_minimized(Hwnd hwnd, bool minimized);

} // namespace plat
