#pragma once
// The window runtime: one UI thread, a tree of windows on one virtual screen, a message queue with
// the window system's priorities, input (mouse, keyboard, text), focus and capture, timers, and
// painting into retained per-window surfaces that are composed into the screen.
//
// The rules here are the ones the program's question scripts rely on; each has a test:
// - a new child window goes below its siblings, a new top-level window above all; moving a window
//   without "no z-order" raises it;
// - the queue hands out sent messages, then posted ones, then input, then WM_PAINT, then WM_TIMER;
//   a timer has at most one WM_TIMER pending and a killed timer's pending tick is dropped;
// - the key state is synchronous: it reflects the input messages retrieved so far;
// - the cursor position is read at call time;
// - a second press of the same button on the same window within 500 ms and at most 2 pixels from
//   the first in each direction (the 4 x 4 double-click rectangle centred on the first press, its
//   edges included) is a double click when the window's class asks for them;
// - hiding or destroying the focus window or one of its ancestors moves focus to that window's parent.
#include "platform/base/color.h"
#include "platform/base/geometry.h"
#include "platform/base/handle.h"
#include "platform/base/window_kinds.h"
#include "platform/base/winapi.h"
#include "platform/draw/surface.h"
#include "platform/runtime/window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class DC;
class Font;
using FontRef = std::shared_ptr<const Font>;
class Backend;

struct Message {
    Hwnd hwnd { kNoWindow };
    uint32_t message { 0 };
    uintptr_t wparam { 0 };
    intptr_t lparam { 0 };
    uint32_t time { 0 };
    Point pt {};
};

enum class Cursor { None, Arrow, IBeam, Wait, Cross, SizeAll, SizeNS, SizeWE, Hand, No };

// A registered class: styles and cursor shared by every window of the class. SetClassLong on one
// window changes them for all.
struct WindowClass {
    std::string name;
    uint32_t style { 0 };
    Cursor cursor { Cursor::Arrow };
    std::optional<ColorRef> background; // none: the window's surface is left as it is on erase
    bool dialog { false };              // default erase fills with the 3-D face colour
};

// Registers (or replaces) a class and returns it. Classes live for the whole run.
WindowClass* register_class(const WindowClass& cls);
WindowClass* find_class(std::string_view name);

// A window's creation names its kind (platform/base/window_kinds.h): a top-level window one of
// the kind lists', a window inside another WindowKind::child(). There is no default.
struct CreateParams {
    explicit CreateParams(WindowKind k) : kind(k) { }

    std::string class_name { "Window" }; // must be registered; "Window" and "Dialog" always are
    Window* handler { nullptr };         // receives the messages; may be null
    Hwnd parent { kNoWindow };           // child: parent; popup: owner (its top-level window is used)
    uint32_t style { 0 };
    uint32_t ex_style { 0 };
    Rect rect {};                        // child: parent client coordinates; top-level: screen
    std::string text;
    int id { 0 };
    uintptr_t create_param { 0 };        // lParam of WM_CREATE
    WindowRole role { WindowRole::Dialog }; // top-level: what it is on a desktop
    WindowKind kind;                     // top-level: its kind (platform/base/window_kinds.h)
};

// Runtime set-up. The thread calling init() becomes the UI thread. A run without a display, or
// with `headless` set, uses the headless backend.
struct RuntimeOptions {
    bool headless { true };
    Size screen { 1280, 800 };
    std::string title { "Varnok" }; // on a desktop, the title of an uncaptioned window without text
};
void init_runtime(const RuntimeOptions& options = {});
// Starts the runtime on the desktop (the program's windows are windows of the real screen).
// False, with why set and nothing started, when there is no display to open: none is named, or
// the one named cannot be reached (no server there, no access, not yet up).
bool init_desktop_runtime(const RuntimeOptions& options, std::string& why);
void shutdown_runtime();
bool runtime_ready();
bool is_ui_thread();
Size screen_size();
// The size of the whole monitor, the desktop's panels and task bars included (the screen's
// resolution); screen_size() is what of it windows can use.
Size display_size();
// The whole monitor in the screen's coordinates: display_size() at the monitor's corner, which
// lies left of or above (0, 0) by the desktop's panels there.
Rect display_rect();
// True when the screen is shown in a real window (the SDL backend).
bool backend_is_live();
// The keyboard layouts the desktop holds, in its order (on X11 the groups of the server's keyboard
// description, by their names; a group without a name is an empty entry). Empty without a desktop
// or without such a list.
std::vector<std::string> keyboard_layouts();
// Makes layout `index` of keyboard_layouts() the one the keys are read with, for the whole desktop.
// False when the desktop did not switch.
bool select_keyboard_layout(int index);

// --- Windows --------------------------------------------------------------------------------------
Hwnd create_window(const CreateParams& params);
bool destroy_window(Hwnd hwnd);
bool is_window(Hwnd hwnd);
Window* window_handler(Hwnd hwnd);
Hwnd get_parent(Hwnd hwnd);          // child: parent; popup: owner; else none
Hwnd get_owner(Hwnd hwnd);
Hwnd get_top_level(Hwnd hwnd);       // the window itself when it has no parent
bool is_child(Hwnd parent, Hwnd hwnd); // true for any descendant
std::vector<Hwnd> get_children(Hwnd hwnd); // top of z-order first
std::vector<Hwnd> top_level_windows();      // top of z-order first
Hwnd get_dlg_item(Hwnd parent, int id);      // the first child (top of z-order first) with the id
int get_dlg_ctrl_id(Hwnd hwnd);

uint32_t get_style(Hwnd hwnd);
void set_style(Hwnd hwnd, uint32_t style); // visibility and enable state have their own calls
uint32_t get_ex_style(Hwnd hwnd);
WindowClass* get_window_class(Hwnd hwnd);

std::string get_window_text(Hwnd hwnd);
void set_window_text(Hwnd hwnd, std::string_view text);    // sends WM_SETTEXT (default stores it)
void store_window_text(Hwnd hwnd, std::string_view text);  // the default WM_SETTEXT handling

void set_font(Hwnd hwnd, FontRef font, bool redraw);       // sends WM_SETFONT (default stores it)
FontRef get_font(Hwnd hwnd);
void store_font(Hwnd hwnd, FontRef font);

// show_window returns whether the window was visible before.
bool show_window(Hwnd hwnd, int cmd);
bool is_window_visible(Hwnd hwnd); // the window and all its ancestors
bool enable_window(Hwnd hwnd, bool enable); // returns whether it was disabled before
bool is_window_enabled(Hwnd hwnd);
// A dialog's modal loop runs for this top-level window (true) or has ended (false). A modal window
// goes above the program's always-on-top windows when any is up, and a press on its disabled owner
// brings it (not another window the owner has) to the front.
void set_window_modal(Hwnd hwnd, bool modal);
bool is_window_modal(Hwnd hwnd);
// Minimises a top-level window on the desktop (task bar); false when the display has no such
// thing (headless), and the caller does it its own way.
bool minimize_window(Hwnd hwnd);
// Brings a top-level window back when asked from outside the program's input (a second start):
// out of the task bar when minimised, to the front and active (a modal window of it, when one is
// up, takes the keyboard), even when the runtime holds it active already, as the desktop may
// have given the keyboard to another program meanwhile. False when there is no desktop to ask.
bool restore_window(Hwnd hwnd);

// --- Geometry --------------------------------------------------------------------------------------
Rect get_window_rect(Hwnd hwnd);   // screen coordinates
Rect get_client_rect(Hwnd hwnd);   // (0, 0, width, height)
Point client_to_screen(Hwnd hwnd, Point p);
Point screen_to_client(Hwnd hwnd, Point p);
// insert_after: HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST or a sibling's handle.
bool set_window_pos(Hwnd hwnd, uintptr_t insert_after, int x, int y, int cx, int cy, uint32_t flags);
bool move_window(Hwnd hwnd, int x, int y, int cx, int cy, bool repaint);
// Top-level windows with WS_EX_TRANSPARENT (drag images, tooltips) are never hit: the point goes
// to what lies below them.
Hwnd window_from_point(Point screen);

// --- Messages --------------------------------------------------------------------------------------
// Posting is safe from any thread. Returns false when the window does not exist.
bool post_message(Hwnd hwnd, uint32_t msg, uintptr_t wparam = 0, intptr_t lparam = 0);
void post_quit_message(int code);
// Sends and returns the handler's answer. From another thread the call waits until the UI thread
// has handled it (0 when the window is gone or the runtime shuts down).
intptr_t send_message(Hwnd hwnd, uint32_t msg, uintptr_t wparam = 0, intptr_t lparam = 0);
// Runs fn on the UI thread and returns its answer: at once on the UI thread; from another thread
// the call waits, as a cross-thread send does (0 when the runtime shuts down first).
intptr_t call_on_ui_thread(const std::function<intptr_t()>& fn);
intptr_t default_window_proc(Hwnd hwnd, uint32_t msg, uintptr_t wparam, intptr_t lparam);

// Waits for the next message (running sent messages, the idle hook and the virtual clock as
// needed). Returns false on WM_QUIT.
bool get_message(Message& msg);
// Takes the next message if one is ready now.
bool peek_message(Message& msg, bool remove = true);
// The application-level pre-translation, offered every message first. Returns the hook it replaces.
using PreTranslateHook = std::function<bool(Message&)>;
PreTranslateHook set_app_pre_translate(PreTranslateHook hook);
// Offers the message to the application hook, then to the target window and each ancestor up to
// its top-level window. True when one of them handled it.
bool pre_translate(Message& msg);
// Key messages produce WM_CHAR / WM_SYSCHAR for keys that type a character.
bool translate_message(const Message& msg);
intptr_t dispatch_message(const Message& msg);
// Runs messages until `done` is true (checked before each wait) or WM_QUIT. The quit is left in
// the queue for outer loops. Returns false when it ended on WM_QUIT.
bool run_loop(const std::function<bool()>& done, bool use_pre_translate = true);
// The same with a filter that sees every retrieved message first (a modal loop's own handling of
// input, as popup menus do); a message the filter takes is neither pre-translated nor dispatched.
using MessageFilter = std::function<bool(Message&)>;
bool run_loop(const std::function<bool()>& done, const MessageFilter& filter, bool use_pre_translate = true);
// Dispatches everything that can run without time passing, then returns. Used by tests and tools.
void run_until_idle();

// --- Mouse -----------------------------------------------------------------------------------------
Point get_cursor_pos();
// Moves the cursor; the window under it gets a WM_MOUSEMOVE as for a real move.
void set_cursor_pos(Point screen);
Hwnd set_capture(Hwnd hwnd);
bool release_capture();
Hwnd get_capture();
bool track_mouse_event(Hwnd hwnd, uint32_t flags, uint32_t hover_ms = HOVER_DEFAULT);
uint32_t double_click_time(); // 500
void set_cursor(Cursor c);
Cursor current_cursor();
void set_class_cursor(Hwnd hwnd, Cursor c);

// --- Keyboard and focus ----------------------------------------------------------------------------
// High bit (0x8000) down, low bit toggled, as of the input messages retrieved so far.
int16_t get_key_state(uint32_t vk);
Hwnd set_focus(Hwnd hwnd);
Hwnd get_focus();
// The window inside hwnd (a descendant) that had the focus last, or none; dialogs give the focus
// back to it when they take it.
Hwnd get_last_focus(Hwnd hwnd);
Hwnd get_active_window();
Hwnd set_active_window(Hwnd hwnd);
// The character a key types on a US layout with the given shift/caps state; 0 when none.
char32_t key_to_char(uint32_t vk, bool shift, bool caps = false);

// --- Input injection (any thread): the backends, the test driver and demonstrations ------------------
enum class MouseButton { Left, Right, Middle };
void inject_mouse_move(Point screen);
void inject_mouse_button(MouseButton button, bool down);
// A button of the real pointer at `screen`: a move there goes first, unless the last move already
// put the real pointer there (the move would change nothing, and a click's press and release each
// handled one: a hit test of the page under it, its cursor, its fields).
void inject_mouse_button_at(Point screen, MouseButton button, bool down);
void inject_mouse_wheel(int delta);
// The sideways wheel (tilt): positive turns right.
void inject_mouse_hwheel(int delta);
// scan 0 takes the key's usual scan code.
void inject_key(uint32_t vk, bool down, uint32_t scan = 0);
void inject_text(std::u32string_view text);
// Synthetic pointer input is over (a demonstration ended): the real pointer is the one that counts
// again, and a pointer a live backend drew in its place goes.
void end_synthetic_pointer();

// --- Timers ----------------------------------------------------------------------------------------
// Starts or restarts timer id of the window. Returns the id (0 on failure).
uintptr_t set_timer(Hwnd hwnd, uintptr_t id, uint32_t ms);
bool kill_timer(Hwnd hwnd, uintptr_t id);

// What controls send their parent, and the parent offers back to the control first.
// WM_COMMAND: wParam = MAKELONG(id, code), lParam = the control's handle.
// WM_NOTIFY: lParam points to a NotifyHeader. WM_DRAWITEM: lParam points to a DrawItem.
// WM_CTLCOLOR*: wParam = the DC, lParam = the control's handle.
// WM_HSCROLL / WM_VSCROLL from a scroll bar control: lParam = its handle; these reach the parent
// first and the parent's default handling offers them to the control.
struct NotifyHeader {
    Hwnd from { kNoWindow };
    uintptr_t id { 0 };
    uint32_t code { 0 };
};
struct DrawItem {
    uint32_t ctl_type { 0 };
    uint32_t ctl_id { 0 };
    uint32_t item_id { 0 };
    uint32_t item_action { 0 };
    uint32_t item_state { 0 };
    Hwnd item { kNoWindow };
    DC* dc { nullptr };
    Rect rc {};
    uintptr_t item_data { 0 };
};
constexpr uint32_t ODT_BUTTON = 4;
constexpr uint32_t ODA_DRAWENTIRE = 1;
constexpr uint32_t ODA_SELECT = 2;
constexpr uint32_t ODA_FOCUS = 4;
constexpr uint32_t ODS_SELECTED = 0x0001;
constexpr uint32_t ODS_DISABLED = 0x0004;
constexpr uint32_t ODS_FOCUS = 0x0010;

// --- Painting --------------------------------------------------------------------------------------
void invalidate_rect(Hwnd hwnd, const Rect* client_rect, bool erase);
void validate_rect(Hwnd hwnd, const Rect* client_rect);
bool get_update_rect(Hwnd hwnd, Rect& out);
// Paints the window now if it has anything to paint.
void update_window(Hwnd hwnd);
// Brings the desktop's windows in line with the runtime's now, with the pixels painted so far,
// rather than when the loop runs out of work: a window destroyed or hidden leaves the screen at
// once. UI thread; nothing without a desktop.
void present_now();

// A window's drawing surface for one paint (begin/end paint) or outside paint (get/release DC).
// As a copy source the DC shows what is on the screen in the window's rectangle.
class WindowDC {
public:
    WindowDC(WindowDC&&) noexcept;
    ~WindowDC();
    DC& dc() { return *m_dc; }
    DC* operator->() { return m_dc.get(); }
    Rect paint_rect() const { return m_paint; } // the update area being painted (client)
    // The update rectangles that make it up: two rows far apart are two rectangles, and drawing
    // each alone leaves out everything between them.
    std::vector<Rect> paint_rects() const { return m_painted.empty() ? std::vector<Rect> { m_paint } : m_painted; }
    bool erase_pending() const { return m_erase; }

private:
    friend WindowDC begin_paint(Hwnd);
    friend WindowDC get_dc(Hwnd);
    WindowDC() = default;
    Hwnd m_hwnd { kNoWindow };
    std::shared_ptr<Surface> m_surface; // kept alive while the DC lives, even if the window goes
    std::unique_ptr<DC> m_dc;
    Rect m_paint {};
    std::vector<Rect> m_painted; // the update rectangles (client); empty: all of m_paint
    bool m_erase { false };
};
WindowDC begin_paint(Hwnd hwnd);
WindowDC get_dc(Hwnd hwnd);
// The window's retained surface (what it has painted; transparent where it never painted).
const Surface* window_surface(Hwnd hwnd);
// Takes the pixels of a window that has none yet (a window takes them when it is first drawn), so
// that the window about to be shown next costs no new memory on the click that shows it: the
// first touch of a large block costs a page fault per page. They compose as the empty surface did
// (transparent) until the window paints. UI thread.
void prepare_window_surface(Hwnd hwnd);

// The composed screen, up to date.
const Surface& screen();
// The pixels that show inside a screen rectangle.
Surface capture_screen(const Rect& screen_rect);
// A window's rectangle as it shows on screen, windows above it included.
Surface capture_window(Hwnd hwnd);
bool save_screenshot(const std::string& path, Hwnd hwnd = kNoWindow);

// --- Headless control (tests and tools) -------------------------------------------------------------
// Called when a loop has nothing to do now; returns true if it gave the runtime something to do
// (input, a message, a time budget). A nested loop left with nothing to do and no hook fails.
using IdleHook = std::function<bool()>;
IdleHook set_idle_hook(IdleHook hook);
// Lets the virtual clock move forward by up to ms while loops wait (used by the driver).
void allow_time(uint32_t ms);
// Thrown when a loop waits for input that can never come (headless, nothing queued).
struct LoopStuck : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The number of message loops running inside each other right now (0 outside any).
int loop_depth();

} // namespace plat
