#pragma once
// Internal state of the window runtime. Only the runtime's own files include this.
//
// The rules every file of the runtime keeps:
//
// - Threads. All of it belongs to the UI thread (the one that started the runtime): the window
//   tree, focus, activation, capture, timers, painting, the loops and the native windows. Another
//   thread only posts, sends (and waits for the UI thread's answer), injects input or hands work to
//   call_on_ui_thread. What those touch (posted, input, sent, quit_pending, cursor and the
//   software cursor's flags) is guarded by qmutex, and backend->wake() ends the UI thread's wait.
//   The entry points that change UI state check their thread (expect_ui_thread).
// - Z-order. top_levels and every window's children are listed top first. Top-level windows lie in
//   two bands: the topmost ones (WS_EX_TOPMOST) above all the others; a window owned by a topmost
//   window is topmost itself, and an owned window stays above its owner. A new top-level window,
//   and a window made active, goes to the top of its band; a new child goes below its siblings.
// - Native windows (a live backend only). The runtime's windows are the truth; `natives` keeps
//   what the backend was last told and, at a present, tells it the differences only: windows made
//   or gone, place, title, topmost, shown, the pixels changed since the last present, the active
//   window, whether the pointer is captured. What the desktop did on its own is written into that
//   record before the runtime follows it, so it is not sent back: a move or a new size by the
//   window manager, its activation of a window (taken in its turn among the input read with it),
//   and the window a restore asked for.
// - Presents. Pixels reach a desktop only when the native windows are brought in line: at a
//   present (when a loop runs out of work, before it waits or, on the virtual clock, before the idle
//   hook runs or the clock moves on; in update_window on the real clock; in present_now), which then
//   runs the work waiting for the screen (after_next_present; headless or on the virtual clock that
//   work runs at once), and in restore_window and minimize_window before they ask the desktop.
//   Headless, there are no native windows: the screen is composed when screen() asks for it.
#include "platform/runtime/backend.h"
#include "platform/runtime/native_windows.h"
#include "platform/runtime/runtime.h"

#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace plat {

// What shows where no window is.
constexpr Pixel kDesktopPixel = argb(58, 110, 165);

struct WinRec {
    Hwnd hwnd { kNoWindow };
    Window* handler { nullptr };
    WindowClass* cls { nullptr };
    Hwnd parent { kNoWindow }; // children only
    Hwnd owner { kNoWindow };  // top-level popups only
    std::vector<Hwnd> children; // z-order, top first
    uint32_t style { 0 };
    uint32_t ex_style { 0 };
    WindowRole role { WindowRole::Dialog }; // top-level windows: what they are on a desktop
    std::string kind;           // top-level windows: the name of their kind
    int id { 0 };
    Rect rect {};               // screen coordinates
    Rect frame {};              // a desktop frame around it: left, top, right, bottom widths
    std::string text;
    FontRef font;
    std::shared_ptr<Surface> surface { std::make_shared<Surface>() };
    std::vector<Rect> update;   // client coordinates
    bool erase_pending { false };
    bool destroying { false };
    bool created { false };     // WM_CREATE has run
    bool modal { false };       // a modal loop runs for it (set_window_modal)
    Hwnd last_focus { kNoWindow };

    bool visible() const { return style & WS_VISIBLE; }
    bool enabled() const { return !(style & WS_DISABLED); }
    bool is_child() const { return style & WS_CHILD; }
};

struct InputEvent {
    // Activate: the window manager gave window the keyboard. It takes its turn among the clicks
    // and keys read with it, so that each of them meets the window that was active when it came.
    enum class Kind { Move, Button, Wheel, Key, Text, Activate } kind { Kind::Move };
    Hwnd window { kNoWindow };
    Point pt {};
    MouseButton button { MouseButton::Left };
    bool down { false };
    uint32_t vk { 0 };
    uint32_t scan { 0 };
    int wheel { 0 };
    bool wheel_across { false };   // the sideways wheel
    std::u32string text;
    uint32_t time { 0 };
    uint32_t native_time { 0 }; // the desktop's time of the input (0: synthetic, or none known)
};

struct SentItem {
    Message msg;
    std::promise<intptr_t> result;
    uint64_t clock_token { 0 };
};

struct Timer {
    Hwnd hwnd { kNoWindow };
    uintptr_t id { 0 };
    uint32_t interval { 0 };
    uint64_t due { 0 };
};

class Runtime {
public:
    static Runtime* instance;

    // With no backend given, the runtime picks one: the live one when a display can be opened
    // and options.headless is false, the headless one otherwise.
    Runtime(const RuntimeOptions& opts, std::unique_ptr<Backend> given_backend);
    ~Runtime();

    // Tree.
    WinRec* rec(Hwnd h);
    Hwnd create(const CreateParams& p);
    void destroy(Hwnd h);
    std::vector<Hwnd>& siblings_of(WinRec& r);
    void place_in_z(WinRec& r, uintptr_t insert_after);
    void raise_owned(Hwnd owner);
    bool visible_on_screen(const WinRec& r);
    void move_subtree(WinRec& r, int dx, int dy);
    void show(WinRec& r, bool show_it, bool activate);
    void focus_leaving(Hwnd h);  // h is being hidden or destroyed
    Hwnd hit_test(Point screen);
    Hwnd hit_test_in(Hwnd h, Point screen);

    // Messages.
    intptr_t deliver(Hwnd h, uint32_t msg, uintptr_t wp, intptr_t lp);
    bool take_message(Message& m, bool remove);
    bool ready();
    enum class WaitResult { Work, Idle };
    WaitResult wait_for_work();
    void process_sent();
    uint64_t next_event_time();
    bool convert_input(const InputEvent& e, Message& m);
    bool mouse_message(const InputEvent& e, Message& m);
    bool key_message(const InputEvent& e, Message& m);
    void window_manager_activated(Hwnd hwnd);
    void set_key(uint32_t vk, bool down);
    bool activate_on_click(Hwnd target, Hwnd top, uint32_t msg); // false: the click is eaten
    Hwnd modal_window_of(Hwnd top, int depth = 0); // what activating a disabled top-level window reaches
    bool second_click(const InputEvent& e, Hwnd target, const WinRec& r);
    void check_tracking(Hwnd under);
    bool check_hover();
    void wake();

    // Painting.
    void invalidate(WinRec& r, const Rect* rc, bool erase);
    Hwnd find_paint_window();
    void find_paint_in(const std::vector<Hwnd>& list, Hwnd& out);
    void mark_dirty(const Rect& screen_rect);
    void compose(const Rect& area);
    void compose_into(Surface& out, const Rect& area);
    void compose_window(Surface& out, const Rect& area, Point out_origin, const WinRec& r, const Rect& clip);
    const WinRec* cover_of(const WinRec& r, const Rect& c);

    RuntimeOptions options;
    std::thread::id ui_thread;
    std::unique_ptr<Backend> backend;

    std::unordered_map<Hwnd, std::unique_ptr<WinRec>> windows;
    std::vector<Hwnd> top_levels; // z-order, top first
    Hwnd next_handle { 1 };
    std::map<std::string, std::unique_ptr<WindowClass>, std::less<>> classes;

    // Queues (guarded by qmutex: other threads post, send and inject).
    std::mutex qmutex;
    std::deque<Message> posted;
    std::deque<InputEvent> input;
    std::deque<std::shared_ptr<SentItem>> sent;
    bool quit_pending { false };
    int quit_code { 0 };
    Point cursor {};            // where the pointer is now (moves when input is injected)
    bool synth_move { false };  // the window under the cursor may have changed
    bool software_cursor { false }; // the last move was synthetic: the live backend moves the real
                                    // pointer there (or draws an arrow where it cannot)
    bool software_cursor_moved { false }; // software_cursor or its place changed since the last present

    std::vector<Timer> timers;

    // Input state of the UI thread.
    uint8_t keys[256] {};       // synchronous key state
    Hwnd capture { kNoWindow };
    Hwnd focus { kNoWindow };
    Hwnd active { kNoWindow };
    Hwnd under_cursor { kNoWindow };
    Cursor cursor_shape { Cursor::Arrow };
    struct {
        bool armed { false };
        Hwnd hwnd { kNoWindow };
        MouseButton button { MouseButton::Left };
        uint32_t time { 0 };
        Point pt {};
    } click;
    struct {
        Hwnd hwnd { kNoWindow };
        bool hover { false };
        bool leave { false };
        uint32_t hover_ms { 1 };
        Point origin {};
        uint64_t since { 0 };
    } track;

    // Screen.
    Surface screen_surface;
    Rect dirty {};

    // The native windows of a live backend, as last told to it (native_windows.cpp).
    NativeWindows natives { *this };

    // Loops.
    int depth { 0 };
    int driver_depth { -1 };
    IdleHook idle_hook;
    bool budget_active { false };
    uint64_t budget_until { 0 };
    PreTranslateHook app_pre_translate;
    std::optional<Message> peeked;

    // Handlers on the stack, and windows whose final call waits for them to return.
    std::unordered_map<Window*, int> handler_depth;
    std::vector<Window*> deferred_final;
};

Runtime& rt();
// Adds `area` to a list of rectangles to be painted or shown: nothing when one of them holds it
// already; those it holds go; more than `most` become their union.
void add_rect(std::vector<Rect>& list, const Rect& area, size_t most);
// Windows, focus, capture, timers, painting and the message loop belong to the UI thread; another
// thread posts, sends or calls through call_on_ui_thread. The entry points that change them check
// the calling thread (in builds with assertions).
void expect_ui_thread();

} // namespace plat
