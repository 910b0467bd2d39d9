#pragma once
// Live sessions: the real program on a private X server (Xvfb) under a real window manager
// (openbox; metacity, icewm, xfwm4 or fluxbox where a test asks, or for all with QXV_LIVE_WM), driven through
// XTest and read back through X queries and the server's pixels.
//
// Every wait polls the server until a condition holds or a deadline passes; nothing sleeps for a
// fixed time. A session owns its processes (the server, the window manager, the program) and ends
// them by their ids when it goes.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/types.h>

struct _XDisplay;
struct _XImage;

namespace live {

using XWindow = unsigned long; // an X window id (Xlib's Window)

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

struct Rect {
    int x { 0 };
    int y { 0 };
    int w { 0 };
    int h { 0 };
    bool operator==(const Rect&) const = default;
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};
std::string to_string(const Rect& r);
inline void PrintTo(const Rect& r, std::ostream* os) { *os << to_string(r); }

struct Rgb {
    uint8_t r { 0 };
    uint8_t g { 0 };
    uint8_t b { 0 };
    bool operator==(const Rgb&) const = default;
};

// Pixels read back from the server (RGB, rows top to bottom).
struct Image {
    int width { 0 };
    int height { 0 };
    std::vector<Rgb> pixels;
    Rgb at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    uint64_t hash() const;
    bool write_png(const std::string& path) const;
};

// The marked place of a question's current step in img: the centre of its red outline's top edge,
// moved down onto the hot area the outline surrounds (image coordinates).
std::optional<std::pair<int, int>> find_step_mark(const Image& img);

// A process started with fork and exec, ended by its id.
class Process {
public:
    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process() { stop(); }

    // Starts argv[0] (a path) with the extra environment entries; output goes to log_path.
    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& log_path,
        int pass_fd = -1);
    pid_t pid() const { return m_pid; }
    bool running();
    // Waits for the end until the deadline; the exit status (or 128 + signal), or nullopt.
    std::optional<int> wait_exit(Clock::duration timeout);
    // SIGTERM, then SIGKILL when it has not ended within a second.
    void stop();
    // Stops it where it is (SIGSTOP), returning once it has stopped; resume() lets it go on.
    bool pause();
    void resume();
    // The processes started from now on run as this user and group (a root test that needs the
    // program to meet a folder it may not write).
    void run_as(uid_t uid, gid_t gid) { m_user = std::pair { uid, gid }; }

private:
    pid_t m_pid { -1 };
    std::optional<std::pair<uid_t, gid_t>> m_user;
    std::optional<int> m_status;
};

// One top-level window of the program as the server and the window manager see it.
struct WindowInfo {
    XWindow client { 0 };
    XWindow frame { 0 };         // the window manager's frame, or the client itself
    std::string name;            // _NET_WM_NAME, else WM_NAME
    std::string kind;            // the kind of window the program says it is (_QXV_WINDOW_KIND)
    Rect rect;                   // the client's rectangle on the root window
    Rect outer;                  // with the window manager's decoration (rect while unframed)
    bool viewable { false };
    bool override_redirect { false };
    bool iconic { false };       // WM_STATE is IconicState
    XWindow transient_for { 0 };
    std::vector<std::string> net_state; // _NET_WM_STATE atoms, without the prefix ("ABOVE", ...)
    int stack { 0 };             // position among the root's children, 0 at the bottom
    // _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status (empty: none set).
    std::vector<unsigned long> motif_hints;
    bool has_state(const std::string& s) const;
};
std::string describe(const std::vector<WindowInfo>& windows);

// The window manager the sessions run under unless a test names one: QXV_LIVE_WM, else openbox.
std::string default_window_manager();

// Xvfb of a given size with a window manager on it (openbox, metacity, icewm, xfwm4 or fluxbox).
class Desktop {
public:
    Desktop(int width, int height, const std::string& work_dir, const std::string& wm = "openbox");
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    bool ok() const { return m_dpy != nullptr && m_error.empty(); }
    const std::string& error() const { return m_error; }
    _XDisplay* dpy() const { return m_dpy; }
    const std::string& display_name() const { return m_name; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Input through XTest, each call flushed and synchronised with the server.
    void move(int x, int y);
    void button(int b, bool down);
    void click(int x, int y, int b = 1);
    // A click of button 1 whose release the server holds back for gap after the press (0: the
    // press and release at once, as a touchpad's tap sends them).
    void quick_click(int x, int y, Ms gap);
    void drag(int x0, int y0, int x1, int y1, int steps = 8);
    // A click of button 1 at (x, y) and keys typed right after it, as a quick learner types: nothing
    // waits for the window manager in between. The window manager is held still while they are
    // sent, as a busy machine can keep it from running for a moment; one that looks at each press
    // on a window before letting it go on (openbox) then lets the keys reach the focused window
    // before the press. Keys by their keysym names ("1", "Return"), each pressed and released.
    void click_and_type(int x, int y, const std::vector<std::string>& keys);
    // A drag that the window manager carries out (a window moved by its caption or by a strip the
    // program marks draggable). The window manager takes the pointer some time after the press
    // (the program hands it over once the pointer has gone a few pixels): the pointer goes 7
    // pixels left and nudges by one until started() sees the window follow, then goes to (x1, y1)
    // and is released. False when the window never followed within the timeout.
    bool drag_window(int x0, int y0, int x1, int y1, const std::function<bool()>& started,
        Clock::duration timeout = std::chrono::seconds(5));
    // A key by its keysym name, or a chord of keys joined by '+' ("Control_L+o").
    void key(const char* keysym_name);
    // Waits (bounded) until no client holds the keyboard: a window manager's switcher keeps it
    // until it has read the release of the key that called it, and keys sent before that are the
    // window manager's, not the program's.
    void wait_keyboard_free();
    // Waits until the server has taken the pointer's buttons up (see button()).
    bool wait_buttons_up(Clock::duration timeout = std::chrono::seconds(5));
    // Where the real pointer is (root coordinates).
    std::pair<int, int> pointer() const;

    Image grab(const Rect& r) const;
    Image grab_screen() const { return grab({ 0, 0, m_width, m_height }); }
    // A hash of r's pixels as the server has them, for watching a place change: read and hashed a
    // word at a time, so that a look at a large place takes a small part of what grab(r).hash()
    // does (the time a look takes is in every time measured by looking). Equal pixels give equal
    // hashes; it is not the value grab(r).hash() gives.
    uint64_t pixels_hash(const Rect& r) const;
    // The part of r on the screen (empty width or height when none).
    Rect on_screen(const Rect& r) const;

    // The top-level windows of the process pid, bottom of the stacking order first (override-
    // redirect windows included).
    std::vector<WindowInfo> windows_of(pid_t pid) const;
    // Asks the window manager to close the window (WM_DELETE_WINDOW), as its close button does.
    void request_close(XWindow client);
    // True while the window w exists and is viewable (a frame, say, once its client is gone).
    bool shown(XWindow w) const;
    // The window holding the keyboard focus.
    XWindow input_focus() const;
    // The part of the screen the window manager leaves to windows (_NET_WORKAREA of the current
    // desktop; the whole screen without one): less than the screen under a task bar.
    Rect work_area() const;
    // A task bar of `lines` lines along the bottom edge (a dock window of the test's own that
    // keeps them from other windows), and waits until the window manager has made the work area
    // smaller. With 0 lines it only waits for that (a window manager with a task bar of its own,
    // icewm). False when the work area never changed.
    bool add_panel(int lines, Clock::duration timeout = std::chrono::seconds(60));
    // Gives the server these keyboard layouts ("us,de": two groups) with setxkbmap; false when it
    // could not.
    bool set_layouts(const std::string& layouts);
    // The keyboard group the server has locked (the layout keys are read with), or -1.
    int keyboard_group() const;
    // Asks the window manager to activate the window (a taskbar click).
    void activate(XWindow client);
    // Asks the window manager to minimise the window (as its own minimise button does).
    void iconify(XWindow client);
    // The atoms of a list property of the client (XA_ATOM) by name, without `prefix`:
    // _NET_WM_ALLOWED_ACTIONS with "_NET_WM_ACTION_" gives "MINIMIZE", "CLOSE", ...
    std::vector<std::string> atom_list(XWindow client, const char* property, const char* prefix = "") const;
    // The root's child (a frame, or an unframed window) shown at the point: the topmost there.
    XWindow top_at(int x, int y) const;
    // The top-level ancestor of w (its frame, or w itself when unframed).
    XWindow frame_of(XWindow w) const;
    // Maps a plain window of the test's own over (x, y, w, h), titled title; 0 when it cannot.
    // It goes with the desktop.
    XWindow open_window(const Rect& r, const std::string& title);
    // A window's title under both conventions: _NET_WM_NAME (its type and bytes) and WM_NAME (its
    // type, and its text as Xlib decodes it for a client that reads it, in UTF-8).
    struct Titles {
        std::string net_type;
        std::string net_name;
        std::string wm_type;
        std::string wm_name;
    };
    Titles titles(XWindow client) const;

private:
    std::string m_name;
    std::string m_error;
    // The screen's pixels are read through a shared memory segment where the server offers one
    // (a read then costs a copy, not a trip of every pixel through the socket), else by XGetImage.
    struct PixelReader;
    mutable std::unique_ptr<PixelReader> m_reader;
    // The pixels of c (on the screen, not empty) as the server has them; null when it could not
    // read them. The image stays valid until the next read.
    const _XImage* read_pixels(const Rect& c) const;
    int m_width { 0 };
    int m_height { 0 };
    _XDisplay* m_dpy { nullptr };
    Process m_server;
    Process m_bus; // a session bus of the desktop's own, for a window manager that needs one (xfwm4)
    Process m_wm;
    std::string start_session_bus(const std::string& work_dir);
};

// The program on a desktop, on a private copy of the generated program folder.
class Session {
public:
    struct Options {
        int width { 1024 };
        int height { 768 };
        std::vector<std::string> env {}; // more environment for the program ("NAME=value")
        // Changes the private program folder before the program starts (a damaged file, ...).
        std::function<void(const std::string& root)> prepare {};
        std::string wm {}; // the window manager (empty: default_window_manager())
        // A task bar of this many lines at the bottom of the screen, up before the program starts
        // (Desktop::add_panel); under icewm and fluxbox their own task bar, whatever its height.
        int panel { 0 };
        // The program runs as an ordinary user (nobody) when the tests run as root, for whom no
        // folder is read-only; its session folder is opened to that user, and the program's own
        // part of that user's private folder goes with the session.
        bool ordinary_user { false };
    };
    explicit Session(Options options);
    ~Session();

    bool ok() const { return m_error.empty() && m_desktop && m_desktop->ok(); }
    const std::string& error() const { return m_error; }
    Desktop& desktop() { return *m_desktop; }
    Process& program() { return m_program; }
    const std::string& root() const { return m_root; }
    const std::string& dir() const { return m_dir; }
    Clock::time_point started() const { return m_started; }

    std::vector<WindowInfo> windows() const { return m_desktop->windows_of(m_program.pid()); }
    // Starts the program once more, as the first was started (same folder, same environment),
    // into p; its output goes to the session folder's log_name.
    bool start_again(Process& p, const std::string& log_name);

    // Polls the program's windows until pred holds for one of them or the timeout passes.
    std::optional<WindowInfo> wait_window(const std::function<bool(const WindowInfo&)>& pred,
        Clock::duration timeout = std::chrono::seconds(10));
    // Every list of windows the waits below read goes to watch first (a census of what shows).
    void watch(std::function<void(const std::vector<WindowInfo>&)> watch) { m_watch = std::move(watch); }
    // Polls until pred holds for the whole list.
    bool wait_windows(const std::function<bool(const std::vector<WindowInfo>&)>& pred,
        Clock::duration timeout = std::chrono::seconds(10));
    // Polls the pixels of r until pred holds.
    bool wait_pixels(const Rect& r, const std::function<bool(const Image&)>& pred,
        Clock::duration timeout = std::chrono::seconds(10));
    // Saves a screenshot under the session folder; the path.
    std::string screenshot(const std::string& name);
    // The state of the desktop for a failure message: the windows and a screenshot's path.
    std::string report(const std::string& what);

    // Peak resident size of the program (VmHWM) in kB, and whether an OpenGL library is mapped.
    long peak_rss_kb() const;
    std::vector<std::string> gl_libraries() const;

private:
    std::string m_error;
    std::string m_dir;
    std::string m_root;
    std::vector<std::string> m_env;
    std::unique_ptr<Desktop> m_desktop;
    Process m_program;
    std::optional<uid_t> m_user; // the program's user when not the test's own
    Clock::time_point m_started;
    int m_shots { 0 };
    std::function<void(const std::vector<WindowInfo>&)> m_watch;
};

// The generated program folder shared by the run (QXV_SHARED_DATA), and the program (QXV_VARNOK).
std::string shared_data();
std::string program_path();

// The main window's drawn frame colour and its 1017-pixel width.
constexpr Rgb kFrameBand { 8, 90, 192 };
// The main window's top-left corner found by its pixels: the first row holding a run of at least
// min_run frame-band pixels (the top band of the drawn frame).
std::optional<std::pair<int, int>> find_frame_band(const Image& img, int min_run = 1000);

} // namespace live
