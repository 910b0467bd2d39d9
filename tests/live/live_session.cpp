#include "live_session.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace live {

namespace fs = std::filesystem;

namespace {

// Between two polls: short enough for timings of a few milliseconds, long enough not to starve
// the program of the CPU.
constexpr auto kPollStep = std::chrono::microseconds(500);

void pause_step() { std::this_thread::sleep_for(kPollStep); }

// X errors are expected while windows come and go under a query; they are not fatal here.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

std::string find_in_path(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::stringstream ss(dirs);
    for (std::string d; std::getline(ss, d, ':');) {
        std::string p = d + "/" + name;
        if (!d.empty() && access(p.c_str(), X_OK) == 0)
            return p;
    }
    for (const char* d : { "/usr/bin", "/usr/local/bin", "/bin" }) {
        std::string p = std::string(d) + "/" + name;
        if (access(p.c_str(), X_OK) == 0)
            return p;
    }
    return {};
}

Atom atom(Display* dpy, const char* name) { return XInternAtom(dpy, name, False); }

// A property as 32-bit items (longs as Xlib returns them).
std::vector<unsigned long> long_property(Display* dpy, Window w, Atom prop, Atom type)
{
    Atom actual = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> out;
    if (XGetWindowProperty(dpy, w, prop, 0, 4096, False, type, &actual, &format, &n, &after, &data) == Success
        && data && format == 32) {
        auto* items = reinterpret_cast<unsigned long*>(data);
        out.assign(items, items + n);
    }
    if (data)
        XFree(data);
    return out;
}

// The first line a starting process writes to the pipe fd (its display number, its address),
// without the line's end; empty when it ended or wrote none before the timeout.
std::string read_line(int fd, Process& writer, Clock::duration timeout)
{
    std::string line;
    auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        pollfd p { fd, POLLIN, 0 };
        if (poll(&p, 1, 100) > 0) {
            char buf[256];
            ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0)
                break;
            line.append(buf, size_t(n));
            if (line.find('\n') != std::string::npos)
                break;
        } else if (!writer.running()) {
            break;
        }
    }
    line = line.substr(0, line.find('\n'));
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

// Maps a small window and waits up to a second for the window manager to reparent it into a
// frame; the probe is destroyed either way. True when the window manager took it.
bool probe_managed(Display* dpy)
{
    Window root = DefaultRootWindow(dpy);
    Window probe = XCreateSimpleWindow(dpy, root, 0, 0, 8, 8, 0, 0, 0);
    XMapWindow(dpy, probe);
    XSync(dpy, False);
    bool framed = false;
    auto until = Clock::now() + std::chrono::seconds(1);
    while (!framed && Clock::now() < until) {
        Window r = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        if (XQueryTree(dpy, probe, &r, &parent, &children, &n)) {
            if (children)
                XFree(children);
            framed = parent != root;
        }
        if (!framed)
            pause_step();
    }
    XDestroyWindow(dpy, probe);
    XSync(dpy, False);
    return framed;
}

// A property of UTF-8 text (empty when the window has none).
std::string utf8_property(Display* dpy, Window w, const char* name)
{
    Atom actual = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    std::string out;
    if (XGetWindowProperty(dpy, w, atom(dpy, name), 0, 1024, False, atom(dpy, "UTF8_STRING"), &actual, &format, &n,
            &after, &data) == Success && data && format == 8)
        out.assign(reinterpret_cast<char*>(data), n);
    if (data)
        XFree(data);
    return out;
}

std::string text_property(Display* dpy, Window w)
{
    Atom actual = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    std::string out;
    if (XGetWindowProperty(dpy, w, atom(dpy, "_NET_WM_NAME"), 0, 1024, False, atom(dpy, "UTF8_STRING"), &actual,
            &format, &n, &after, &data) == Success && data && format == 8) {
        out.assign(reinterpret_cast<char*>(data), n);
    }
    if (data)
        XFree(data);
    if (!out.empty())
        return out;
    XTextProperty tp {};
    if (XGetWMName(dpy, w, &tp) && tp.value) {
        out.assign(reinterpret_cast<char*>(tp.value), tp.nitems);
        XFree(tp.value);
    }
    return out;
}

Window top_ancestor(Display* dpy, Window w, Window root)
{
    for (int depth = 0; depth < 8; ++depth) {
        Window r = 0, parent = 0, *kids = nullptr;
        unsigned n = 0;
        if (!XQueryTree(dpy, w, &r, &parent, &kids, &n))
            return 0;
        if (kids)
            XFree(kids);
        if (parent == root || parent == 0)
            return w;
        w = parent;
    }
    return 0;
}

} // namespace

std::string to_string(const Rect& r)
{
    return std::to_string(r.w) + "x" + std::to_string(r.h) + "+" + std::to_string(r.x) + "+" + std::to_string(r.y);
}

std::optional<std::pair<int, int>> find_step_mark(const Image& img)
{
    auto red = [](const Rgb& p) { return p.r > 150 && p.g < 70 && p.b < 70; };
    for (int y = 0; y < img.height; ++y) {
        int left = -1, right = -1;
        for (int x = 0; x < img.width; ++x)
            if (red(img.at(x, y))) {
                if (left < 0)
                    left = x;
                right = x;
            }
        if (right - left >= 10)
            return std::make_pair((left + right) / 2, y + 12);
    }
    return std::nullopt;
}

uint64_t Image::hash() const
{
    uint64_t h = 1469598103934665603ull;
    for (const Rgb& p : pixels) {
        h = (h ^ p.r) * 1099511628211ull;
        h = (h ^ p.g) * 1099511628211ull;
        h = (h ^ p.b) * 1099511628211ull;
    }
    return h;
}

bool Image::write_png(const std::string& path) const
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
            PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y)
            png_write_row(png, reinterpret_cast<png_const_bytep>(&pixels[size_t(y) * size_t(width)]));
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return ok;
}

// --- Process -------------------------------------------------------------------------------------

bool Process::start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
    const std::string& log_path, int pass_fd)
{
    if (argv.empty())
        return false;
    // Everything the child needs is built before the fork.
    std::vector<std::string> envs;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string key = entry.substr(0, entry.find('='));
        bool replaced = std::any_of(env.begin(), env.end(), [&](const std::string& x) {
            return x.substr(0, x.find('=')) == key;
        });
        if (!replaced)
            envs.push_back(entry);
    }
    for (const std::string& e : env)
        if (e.back() != '=') // "NAME=" removes NAME
            envs.push_back(e);
    std::vector<char*> cargv, cenv;
    for (const std::string& a : argv)
        cargv.push_back(const_cast<char*>(a.c_str()));
    cargv.push_back(nullptr);
    for (const std::string& e : envs)
        cenv.push_back(const_cast<char*>(e.c_str()));
    cenv.push_back(nullptr);
    int log = ::open(log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (log < 0)
        return false;
    int devnull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(devnull, 0);
        dup2(log, 1);
        dup2(log, 2);
        if (pass_fd >= 0)
            dup2(pass_fd, 3);
        if (m_user && (setgroups(0, nullptr) != 0 || setgid(m_user->second) != 0 || setuid(m_user->first) != 0))
            _exit(126);
        execve(cargv[0], cargv.data(), cenv.data());
        _exit(127);
    }
    ::close(log);
    ::close(devnull);
    if (pid < 0)
        return false;
    m_pid = pid;
    m_status.reset();
    return true;
}

bool Process::running()
{
    if (m_pid <= 0 || m_status)
        return false;
    int status = 0;
    pid_t r = waitpid(m_pid, &status, WNOHANG);
    if (r == m_pid) {
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return r == 0;
}

std::optional<int> Process::wait_exit(Clock::duration timeout)
{
    auto deadline = Clock::now() + timeout;
    while (running()) {
        if (Clock::now() > deadline)
            return std::nullopt;
        pause_step();
    }
    return m_status;
}

void Process::stop()
{
    if (!running())
        return;
    kill(m_pid, SIGTERM);
    if (!wait_exit(std::chrono::seconds(2))) {
        kill(m_pid, SIGKILL);
        wait_exit(std::chrono::seconds(5));
    }
}

bool Process::pause()
{
    if (!running() || kill(m_pid, SIGSTOP) != 0)
        return false;
    int status = 0;
    if (waitpid(m_pid, &status, WUNTRACED) != m_pid)
        return false;
    if (WIFSTOPPED(status))
        return true;
    m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

void Process::resume()
{
    if (m_pid > 0 && !m_status)
        kill(m_pid, SIGCONT);
}

// --- Desktop -------------------------------------------------------------------------------------

bool WindowInfo::has_state(const std::string& s) const
{
    return std::find(net_state.begin(), net_state.end(), s) != net_state.end();
}

std::string describe(const std::vector<WindowInfo>& windows)
{
    std::ostringstream o;
    for (const WindowInfo& w : windows) {
        o << "  [" << w.stack << "] 0x" << std::hex << w.client << std::dec << " \"" << w.name << "\" "
          << (w.kind.empty() ? "" : "(" + w.kind + ") ")
          << to_string(w.rect) << " outer " << to_string(w.outer) << (w.viewable ? " viewable" : " unmapped")
          << (w.override_redirect ? " override-redirect" : "") << (w.iconic ? " iconic" : "");
        if (w.transient_for)
            o << " transient-for 0x" << std::hex << w.transient_for << std::dec;
        for (const std::string& s : w.net_state)
            o << " " << s;
        o << "\n";
    }
    return o.str();
}

std::string default_window_manager()
{
    const char* wm = std::getenv("QXV_LIVE_WM");
    return wm && *wm ? wm : "openbox";
}

Desktop::Desktop(int width, int height, const std::string& work_dir, const std::string& wm)
    : m_width(width)
    , m_height(height)
{
    XSetErrorHandler(ignore_x_error);
    std::string xvfb = find_in_path("Xvfb");
    std::string wm_path = find_in_path(wm);
    if (xvfb.empty() || wm_path.empty()) {
        m_error = "Xvfb or " + wm + " is not installed (scripts/setup installs them)";
        return;
    }
    // The server writes its display number to the pipe once it listens: no race for a number.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        m_error = "pipe failed";
        return;
    }
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    bool started = m_server.start({ xvfb, "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-br",
                                      "-noreset", "+extension", "XTEST" },
        {}, work_dir + "/xvfb.log", fds[1]);
    ::close(fds[1]);
    std::string number = started ? read_line(fds[0], m_server, std::chrono::seconds(60)) : std::string();
    ::close(fds[0]);
    if (number.empty()) {
        m_error = "Xvfb did not start (see " + work_dir + "/xvfb.log)";
        return;
    }
    m_name = ":" + number;
    m_dpy = XOpenDisplay(m_name.c_str());
    if (!m_dpy) {
        m_error = "cannot open display " + m_name;
        return;
    }
    int ev = 0, er = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(m_dpy, &ev, &er, &major, &minor)) {
        m_error = "the server has no XTEST extension";
        return;
    }
    // QXV_LIVE_WM_DEBUG=1: openbox writes what it does with the program's windows (focus, frames,
    // activation requests) to openbox.log, to follow a test that lost a click or a key.
    std::vector<std::string> wm_args { wm_path };
    std::vector<std::string> wm_env { "DISPLAY=" + m_name, "HOME=" + work_dir };
    if (wm == "openbox") {
        wm_args.push_back("--sm-disable");
        if (const char* debug = std::getenv("QXV_LIVE_WM_DEBUG"); debug && *debug == '1') {
            wm_args.push_back("--debug");
            wm_args.push_back("--debug-focus");
        }
    } else if (wm == "metacity") {
        // Its settings from memory (no settings daemon on a private server), no compositing.
        wm_args.insert(wm_args.end(), { "--sm-disable", "--no-composite" });
        wm_env.insert(wm_env.end(), { "GSETTINGS_BACKEND=memory", "DBUS_SESSION_BUS_ADDRESS=", "XDG_RUNTIME_DIR=" + work_dir });
    } else if (wm == "xfwm4") {
        // xfwm4 reads its settings from the settings daemon, which the session bus starts on
        // demand: without a bus it ends at once. A bus of the desktop's own, no compositor (as a
        // machine without 3D runs it), no session manager.
        std::string bus = start_session_bus(work_dir);
        if (bus.empty())
            return;
        wm_args.insert(wm_args.end(), { "--compositor=off", "--sm-client-disable" });
        wm_env.insert(wm_env.end(), { "DBUS_SESSION_BUS_ADDRESS=" + bus, "XDG_RUNTIME_DIR=" + work_dir,
                                        "XDG_CONFIG_HOME=" + work_dir + "/config" });
    } else if (wm == "fluxbox") {
        // fluxbox hands its style's wallpaper to fbsetbg, which finds no wallpaper setter here and
        // says so in an xmessage box in the middle of the screen: at whatever moment its shell script
        // gets there, on a loaded machine over the program's window (once over the exam's 登录
        // button). An fbsetbg that does nothing comes first on the window manager's path.
        const std::string bin = work_dir + "/bin";
        std::filesystem::create_directories(bin);
        std::ofstream(bin + "/fbsetbg") << "#!/bin/sh\nexit 0\n";
        std::filesystem::permissions(bin + "/fbsetbg", std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        wm_env.push_back("PATH=" + bin + ":" + (path ? path : "/usr/bin:/bin"));
    }
    const std::string wm_log = work_dir + "/" + wm + ".log";
    if (!m_wm.start(wm_args, wm_env, wm_log)) {
        m_error = wm + " did not start";
        return;
    }
    // The window manager is ready once it announces itself on the root window.
    Window root = DefaultRootWindow(m_dpy);
    Atom check = atom(m_dpy, "_NET_SUPPORTING_WM_CHECK");
    auto deadline = Clock::now() + std::chrono::seconds(60);
    while (long_property(m_dpy, root, check, XA_WINDOW).empty()) {
        if (Clock::now() > deadline || !m_wm.running()) {
            m_error = wm + " did not come up (see " + wm_log + ")";
            return;
        }
        pause_step();
    }
    // Openbox announces itself before its event loop runs, and a map request that reaches it in
    // that gap is dropped: the program's first window would then never appear (SDL waits for it
    // to be mapped). Wait until a probe window of our own is framed by the window manager,
    // trying a fresh probe when one is lost.
    while (!probe_managed(m_dpy)) {
        if (Clock::now() > deadline || !m_wm.running()) {
            m_error = wm + " does not manage windows (see " + wm_log + ")";
            return;
        }
    }
    // Start with the pointer in a corner, away from every window.
    move(m_width - 1, m_height - 1);
}

// A D-Bus session bus of the desktop's own (its address; empty, with the error set, when it did
// not come up). The bus writes its address to the pipe once it listens.
std::string Desktop::start_session_bus(const std::string& work_dir)
{
    std::string daemon = find_in_path("dbus-daemon");
    int fds[2];
    if (daemon.empty() || pipe2(fds, O_CLOEXEC) != 0) {
        m_error = "no dbus-daemon for the window manager's session bus";
        return {};
    }
    bool started = m_bus.start({ daemon, "--session", "--nofork", "--nopidfile", "--address=unix:path=" + work_dir + "/bus",
                                   "--print-address=3" },
        {}, work_dir + "/dbus.log", fds[1]);
    ::close(fds[1]);
    std::string address = started ? read_line(fds[0], m_bus, std::chrono::seconds(60)) : std::string();
    ::close(fds[0]);
    if (address.empty())
        m_error = "the session bus did not start (see " + work_dir + "/dbus.log)";
    return address;
}

Desktop::~Desktop()
{
    m_wm.stop();
    m_bus.stop();
    m_reader.reset();
    if (m_dpy)
        XCloseDisplay(m_dpy);
    m_server.stop();
}

void Desktop::move(int x, int y)
{
    XTestFakeMotionEvent(m_dpy, -1, x, y, CurrentTime);
    XSync(m_dpy, False);
}

void Desktop::button(int b, bool down)
{
    XTestFakeButtonEvent(m_dpy, unsigned(b), down ? True : False, CurrentTime);
    XSync(m_dpy, False);
    if (!down)
        wait_buttons_up();
}

// The window manager takes every press on a client window through a synchronous grab and lets it
// go on to the client when it has looked at it; until then the pointer's later events wait in
// the server, while keys go straight to the focused window. A release is taken only when the
// press before it has gone on: keys sent after it then reach the client after the click.
bool Desktop::wait_buttons_up(Clock::duration timeout)
{
    auto deadline = Clock::now() + timeout;
    for (;;) {
        Window root_ret = 0, child = 0;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        XQueryPointer(m_dpy, DefaultRootWindow(m_dpy), &root_ret, &child, &rx, &ry, &wx, &wy, &mask);
        if (!(mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask)))
            return true;
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(Ms(1));
    }
}

std::pair<int, int> Desktop::pointer() const
{
    Window root_ret = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(m_dpy, DefaultRootWindow(m_dpy), &root_ret, &child, &rx, &ry, &wx, &wy, &mask);
    return { rx, ry };
}

void Desktop::click(int x, int y, int b)
{
    move(x, y);
    button(b, true);
    button(b, false);
}

void Desktop::quick_click(int x, int y, Ms gap)
{
    move(x, y);
    XTestFakeButtonEvent(m_dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_dpy, 1, False, static_cast<unsigned long>(gap.count()));
    XSync(m_dpy, False);
    wait_buttons_up();
}

void Desktop::click_and_type(int x, int y, const std::vector<std::string>& keys)
{
    move(x, y);
    bool held = m_wm.pause();
    XTestFakeButtonEvent(m_dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_dpy, 1, False, CurrentTime);
    for (const std::string& name : keys) {
        if (KeyCode code = XKeysymToKeycode(m_dpy, XStringToKeysym(name.c_str()))) {
            XTestFakeKeyEvent(m_dpy, code, True, CurrentTime);
            XTestFakeKeyEvent(m_dpy, code, False, CurrentTime);
        }
    }
    // Once the server has answered, it has handed the keys to the focused window.
    XSync(m_dpy, False);
    if (held)
        m_wm.resume();
    wait_buttons_up();
}

void Desktop::drag(int x0, int y0, int x1, int y1, int steps)
{
    move(x0, y0);
    button(1, true);
    for (int i = 1; i <= steps; ++i)
        move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    button(1, false);
}

bool Desktop::drag_window(int x0, int y0, int x1, int y1, const std::function<bool()>& started,
    Clock::duration timeout)
{
    move(x0, y0);
    button(1, true);
    auto deadline = Clock::now() + timeout;
    bool moving = false;
    for (int i = 0; !moving && Clock::now() < deadline; ++i) {
        move(x0 - (i % 2 ? 6 : 7), y0);
        std::this_thread::sleep_for(Ms(5));
        moving = started();
    }
    for (int i = 1; i <= 8; ++i)
        move(x0 + (x1 - x0) * i / 8, y0 + (y1 - y0) * i / 8);
    button(1, false);
    // The window manager moves the window while it holds the pointer, and ends the move when it has
    // read the release: until it lets the pointer go, a press is its, not the program's. Bounded,
    // and without a verdict: the callers check what the drag did.
    for (auto until = Clock::now() + std::chrono::seconds(5); Clock::now() < until;) {
        int grabbed = XGrabPointer(m_dpy, DefaultRootWindow(m_dpy), False, ButtonPressMask, GrabModeAsync, GrabModeAsync,
            None, None, CurrentTime);
        if (grabbed == GrabSuccess) {
            XUngrabPointer(m_dpy, CurrentTime);
            XSync(m_dpy, False);
            break;
        }
        std::this_thread::sleep_for(Ms(5));
    }
    return moving;
}

void Desktop::wait_keyboard_free()
{
    for (auto until = Clock::now() + std::chrono::seconds(5); Clock::now() < until;) {
        if (XGrabKeyboard(m_dpy, DefaultRootWindow(m_dpy), False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess) {
            XUngrabKeyboard(m_dpy, CurrentTime);
            XSync(m_dpy, False);
            return;
        }
        std::this_thread::sleep_for(Ms(5));
    }
}

void Desktop::key(const char* keysym_name)
{
    // "Control_L+o": the keys pressed in order and released the other way round.
    std::vector<KeyCode> codes;
    std::stringstream names(keysym_name);
    for (std::string name; std::getline(names, name, '+');) {
        KeyCode code = XKeysymToKeycode(m_dpy, XStringToKeysym(name.c_str()));
        if (!code)
            return;
        codes.push_back(code);
    }
    for (KeyCode code : codes)
        XTestFakeKeyEvent(m_dpy, code, True, CurrentTime);
    for (auto it = codes.rbegin(); it != codes.rend(); ++it)
        XTestFakeKeyEvent(m_dpy, *it, False, CurrentTime);
    XSync(m_dpy, False);
}

Rect Desktop::on_screen(const Rect& r) const
{
    Rect c = r;
    c.w = std::min(c.x + c.w, m_width) - std::max(c.x, 0);
    c.h = std::min(c.y + c.h, m_height) - std::max(c.y, 0);
    c.x = std::max(c.x, 0);
    c.y = std::max(c.y, 0);
    return c;
}

// One shared memory segment as large as the screen, attached by the server once; each read puts
// the place asked for at its start. Without the extension (or when the server cannot attach the
// segment) every read is an XGetImage.
struct Desktop::PixelReader {
    Display* dpy { nullptr };
    XShmSegmentInfo info {};
    bool shared { false };
    XImage* image { nullptr }; // the last read's image
    bool image_shared { false };

    PixelReader(Display* d, int width, int height)
        : dpy(d)
    {
        if (!XShmQueryExtension(dpy))
            return;
        const size_t bytes = size_t(width) * size_t(height) * 4;
        info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (info.shmid < 0)
            return;
        info.shmaddr = static_cast<char*>(shmat(info.shmid, nullptr, 0));
        if (info.shmaddr == reinterpret_cast<char*>(-1)) {
            shmctl(info.shmid, IPC_RMID, nullptr);
            return;
        }
        info.readOnly = False;
        shared = XShmAttach(dpy, &info) != 0;
        XSync(dpy, False);
        // Marked for removal now: the segment goes when both sides have let it go.
        shmctl(info.shmid, IPC_RMID, nullptr);
        if (!shared)
            shmdt(info.shmaddr);
    }
    ~PixelReader()
    {
        drop_image();
        if (shared) {
            XShmDetach(dpy, &info);
            XSync(dpy, False);
            shmdt(info.shmaddr);
        }
    }
    void drop_image()
    {
        if (!image)
            return;
        if (image_shared)
            image->data = nullptr; // the segment's, not the image's
        XDestroyImage(image);
        image = nullptr;
    }
    XImage* read(const Rect& c)
    {
        drop_image();
        const Window root = DefaultRootWindow(dpy);
        if (shared) {
            const int screen = DefaultScreen(dpy);
            image = XShmCreateImage(dpy, DefaultVisual(dpy, screen), unsigned(DefaultDepth(dpy, screen)), ZPixmap,
                info.shmaddr, &info, unsigned(c.w), unsigned(c.h));
            image_shared = image != nullptr;
            if (image && XShmGetImage(dpy, root, image, c.x, c.y, AllPlanes))
                return image;
            drop_image();
        }
        image_shared = false;
        image = XGetImage(dpy, root, c.x, c.y, unsigned(c.w), unsigned(c.h), AllPlanes, ZPixmap);
        return image;
    }
};

const _XImage* Desktop::read_pixels(const Rect& c) const
{
    if (!m_reader)
        m_reader = std::make_unique<PixelReader>(m_dpy, m_width, m_height);
    return m_reader->read(c);
}

Image Desktop::grab(const Rect& r) const
{
    Image img;
    Rect c = on_screen(r);
    if (c.w <= 0 || c.h <= 0)
        return img;
    XImage* xi = const_cast<XImage*>(read_pixels(c));
    if (!xi)
        return img;
    img.width = c.w;
    img.height = c.h;
    img.pixels.resize(size_t(c.w) * size_t(c.h));
    bool fast = xi->bits_per_pixel == 32 && xi->red_mask == 0xff0000 && xi->green_mask == 0xff00 && xi->blue_mask == 0xff
        && xi->byte_order == LSBFirst;
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            unsigned long p = fast ? *reinterpret_cast<const uint32_t*>(xi->data + y * xi->bytes_per_line + x * 4)
                                   : XGetPixel(xi, x, y);
            img.pixels[size_t(y) * size_t(c.w) + size_t(x)] = { uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p) };
        }
    }
    return img;
}

uint64_t Desktop::pixels_hash(const Rect& r) const
{
    Rect c = on_screen(r);
    if (c.w <= 0 || c.h <= 0)
        return 0;
    const XImage* xi = read_pixels(c);
    if (!xi)
        return 0;
    if (xi->bits_per_pixel != 32 || xi->byte_order != LSBFirst)
        return grab(r).hash();
    // Two pixels a word, without the byte above each pixel's colour; each word mixed into the hash
    // (a multiply and a shift: a changed pixel changes the hash).
    uint64_t h = 1469598103934665603ull;
    const uint64_t colour = uint64_t(xi->red_mask | xi->green_mask | xi->blue_mask) * 0x100000001ull;
    auto mix = [&h](uint64_t word) {
        h = (h ^ word) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
    };
    for (int y = 0; y < c.h; ++y) {
        const char* row = xi->data + size_t(y) * size_t(xi->bytes_per_line);
        int x = 0;
        for (; x + 2 <= c.w; x += 2) {
            uint64_t word;
            std::memcpy(&word, row + size_t(x) * 4, 8);
            mix(word & colour);
        }
        if (x < c.w) {
            uint32_t last;
            std::memcpy(&last, row + size_t(x) * 4, 4);
            mix(last & uint32_t(colour));
        }
    }
    return h;
}

std::vector<WindowInfo> Desktop::windows_of(pid_t pid) const
{
    std::vector<WindowInfo> out;
    Display* dpy = m_dpy;
    // The list is one moment's: while it is read nobody else is served, so a window closed
    // meanwhile cannot show with some of its properties and without the others (a help window
    // with its kind and no owner, say).
    XGrabServer(dpy);
    struct Ungrab {
        Display* dpy;
        ~Ungrab()
        {
            XUngrabServer(dpy);
            XFlush(dpy);
        }
    } ungrab { dpy };
    Window root = DefaultRootWindow(dpy), r = 0, parent = 0, *kids = nullptr;
    unsigned n = 0;
    if (!XQueryTree(dpy, root, &r, &parent, &kids, &n))
        return out;
    std::vector<Window> stack(kids, kids + n);
    if (kids)
        XFree(kids);
    Atom pid_atom = atom(dpy, "_NET_WM_PID");
    auto owned = [&](Window w) {
        auto v = long_property(dpy, w, pid_atom, XA_CARDINAL);
        return !v.empty() && pid_t(v[0]) == pid;
    };
    // Managed clients sit inside their frames; the rest (popups, hidden windows) are the root's
    // own children.
    std::vector<std::pair<Window, Window>> found; // client, frame
    for (unsigned long c : long_property(dpy, root, atom(dpy, "_NET_CLIENT_LIST"), XA_WINDOW))
        if (owned(c))
            found.push_back({ c, top_ancestor(dpy, c, root) });
    for (Window w : stack) {
        bool framed = std::any_of(found.begin(), found.end(), [&](auto& f) { return f.second == w; });
        if (!framed && owned(w))
            found.push_back({ w, w });
    }
    Atom wm_state = atom(dpy, "WM_STATE"), net_state = atom(dpy, "_NET_WM_STATE");
    for (auto [client, frame] : found) {
        XWindowAttributes ca {}, fa {};
        if (!XGetWindowAttributes(dpy, client, &ca) || !XGetWindowAttributes(dpy, frame, &fa))
            continue;
        WindowInfo info;
        info.client = client;
        info.frame = frame;
        info.name = text_property(dpy, client);
        info.kind = utf8_property(dpy, client, "_QXV_WINDOW_KIND");
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(dpy, client, root, 0, 0, &x, &y, &child);
        info.rect = { x, y, ca.width, ca.height };
        // A window the window manager has not framed is its own outer rectangle. Its attributes
        // are not read for that: they are relative to its parent, and a window being framed
        // meanwhile (listed as the root's child a moment ago, inside its new frame now) would show
        // its place in the frame, unlike its rectangle, and pass for a decorated one before the
        // window manager has listed, placed and focused it.
        info.outer = frame == client ? info.rect : Rect { fa.x, fa.y, fa.width + 2 * fa.border_width, fa.height + 2 * fa.border_width };
        info.viewable = ca.map_state == IsViewable;
        info.override_redirect = ca.override_redirect;
        auto st = long_property(dpy, client, wm_state, wm_state);
        info.iconic = !st.empty() && st[0] == IconicState;
        Window tf = 0;
        if (XGetTransientForHint(dpy, client, &tf))
            info.transient_for = tf;
        for (unsigned long a : long_property(dpy, client, net_state, XA_ATOM)) {
            char* name = XGetAtomName(dpy, Atom(a));
            if (name) {
                std::string s = name;
                XFree(name);
                if (s.rfind("_NET_WM_STATE_", 0) == 0)
                    s = s.substr(14);
                info.net_state.push_back(s);
            }
        }
        Atom motif = atom(dpy, "_MOTIF_WM_HINTS");
        info.motif_hints = long_property(dpy, client, motif, motif);
        info.stack = int(std::find(stack.begin(), stack.end(), frame) - stack.begin());
        out.push_back(info);
    }
    std::sort(out.begin(), out.end(), [](const WindowInfo& a, const WindowInfo& b) { return a.stack < b.stack; });
    return out;
}

namespace {

void send_root_message(Display* dpy, Window w, const char* type, std::initializer_list<long> data)
{
    XEvent e {};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = atom(dpy, type);
    e.xclient.format = 32;
    int i = 0;
    for (long d : data)
        e.xclient.data.l[i++] = d;
    XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(dpy, False);
}

} // namespace

void Desktop::request_close(XWindow client)
{
    send_root_message(m_dpy, client, "_NET_CLOSE_WINDOW", { CurrentTime, 2 });
}

bool Desktop::shown(XWindow w) const
{
    XWindowAttributes a {};
    return XGetWindowAttributes(m_dpy, w, &a) && a.map_state == IsViewable;
}

XWindow Desktop::input_focus() const
{
    Window w = 0;
    int revert = 0;
    XGetInputFocus(m_dpy, &w, &revert);
    return w;
}

Rect Desktop::work_area() const
{
    Rect whole { 0, 0, m_width, m_height };
    Window root = DefaultRootWindow(m_dpy);
    auto area = long_property(m_dpy, root, atom(m_dpy, "_NET_WORKAREA"), XA_CARDINAL);
    auto current = long_property(m_dpy, root, atom(m_dpy, "_NET_CURRENT_DESKTOP"), XA_CARDINAL);
    size_t desk = current.empty() ? 0 : size_t(current[0]);
    if (4 * desk + 4 > area.size())
        desk = 0;
    if (area.size() < 4)
        return whole;
    const unsigned long* a = area.data() + 4 * desk;
    return { int(a[0]), int(a[1]), int(a[2]), int(a[3]) };
}

bool Desktop::add_panel(int lines, Clock::duration timeout)
{
    Window root = DefaultRootWindow(m_dpy);
    if (lines > 0) {
        // A dock at the bottom edge that keeps its lines from other windows, as a task bar does.
        Window w = XCreateSimpleWindow(m_dpy, root, 0, m_height - lines, unsigned(m_width), unsigned(lines), 0, 0, 0x3c3c50);
        if (!w)
            return false;
        XStoreName(m_dpy, w, "panel");
        Atom dock = atom(m_dpy, "_NET_WM_WINDOW_TYPE_DOCK");
        XChangeProperty(m_dpy, w, atom(m_dpy, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
            reinterpret_cast<const unsigned char*>(&dock), 1);
        long strut[12] = { 0, 0, 0, lines, 0, 0, 0, 0, 0, 0, 0, m_width - 1 };
        XChangeProperty(m_dpy, w, atom(m_dpy, "_NET_WM_STRUT"), XA_CARDINAL, 32, PropModeReplace,
            reinterpret_cast<const unsigned char*>(strut), 4);
        XChangeProperty(m_dpy, w, atom(m_dpy, "_NET_WM_STRUT_PARTIAL"), XA_CARDINAL, 32, PropModeReplace,
            reinterpret_cast<const unsigned char*>(strut), 12);
        XSizeHints hints {};
        hints.flags = USPosition | USSize;
        hints.x = 0;
        hints.y = m_height - lines;
        hints.width = m_width;
        hints.height = lines;
        XSetWMNormalHints(m_dpy, w, &hints);
        XMapRaised(m_dpy, w);
        XSync(m_dpy, False);
    }
    // The window manager publishes the smaller work area once it has taken the panel (icewm: once
    // its own task bar is up).
    auto deadline = Clock::now() + timeout;
    for (;;) {
        Rect area = work_area();
        if (area.h < m_height && (lines <= 0 || area.y + area.h <= m_height - lines))
            return true;
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(Ms(2));
    }
}

bool Desktop::set_layouts(const std::string& layouts)
{
    std::string tool = find_in_path("setxkbmap");
    if (tool.empty())
        return false;
    Process p;
    if (!p.start({ tool, "-display", m_name, "-layout", layouts }, {}, "/dev/null"))
        return false;
    return p.wait_exit(std::chrono::seconds(20)) == std::optional<int>(0);
}

int Desktop::keyboard_group() const
{
    XkbStateRec state {};
    if (XkbGetState(m_dpy, XkbUseCoreKbd, &state) != Success)
        return -1;
    return state.locked_group;
}

void Desktop::activate(XWindow client)
{
    send_root_message(m_dpy, client, "_NET_ACTIVE_WINDOW", { 2, CurrentTime, 0 });
}

void Desktop::iconify(XWindow client)
{
    XIconifyWindow(m_dpy, client, DefaultScreen(m_dpy));
    XSync(m_dpy, False);
}

std::vector<std::string> Desktop::atom_list(XWindow client, const char* property, const char* prefix) const
{
    std::vector<std::string> out;
    const std::string lead = prefix;
    for (unsigned long a : long_property(m_dpy, client, atom(m_dpy, property), XA_ATOM)) {
        char* name = XGetAtomName(m_dpy, Atom(a));
        if (!name)
            continue;
        std::string s = name;
        XFree(name);
        out.push_back(s.rfind(lead, 0) == 0 ? s.substr(lead.size()) : s);
    }
    return out;
}

XWindow Desktop::top_at(int x, int y) const
{
    Window root = DefaultRootWindow(m_dpy), child = 0;
    int rx = 0, ry = 0;
    XTranslateCoordinates(m_dpy, root, root, x, y, &rx, &ry, &child);
    return child;
}

XWindow Desktop::frame_of(XWindow w) const
{
    return top_ancestor(m_dpy, w, DefaultRootWindow(m_dpy));
}

XWindow Desktop::open_window(const Rect& r, const std::string& title)
{
    Window w = XCreateSimpleWindow(m_dpy, DefaultRootWindow(m_dpy), r.x, r.y, unsigned(r.w), unsigned(r.h), 0, 0,
        0x808080);
    if (!w)
        return 0;
    XStoreName(m_dpy, w, title.c_str());
    XSizeHints hints {};
    hints.flags = USPosition | USSize;
    hints.x = r.x;
    hints.y = r.y;
    hints.width = r.w;
    hints.height = r.h;
    XSetWMNormalHints(m_dpy, w, &hints);
    XMapRaised(m_dpy, w);
    XSync(m_dpy, False);
    return w;
}

Desktop::Titles Desktop::titles(XWindow client) const
{
    Titles t;
    auto type_name = [&](Atom a) {
        std::string name;
        if (a == 0)
            return name;
        if (char* n = XGetAtomName(m_dpy, a)) {
            name = n;
            XFree(n);
        }
        return name;
    };
    Atom actual = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_dpy, client, atom(m_dpy, "_NET_WM_NAME"), 0, 1024, False, AnyPropertyType, &actual,
            &format, &n, &after, &data) == Success && data && format == 8) {
        t.net_type = type_name(actual);
        t.net_name.assign(reinterpret_cast<char*>(data), n);
    }
    if (data)
        XFree(data);
    // WM_NAME decoded by Xlib as its readers decode it, whatever encoding it declares.
    XTextProperty tp {};
    if (XGetWMName(m_dpy, client, &tp) && tp.value) {
        t.wm_type = type_name(tp.encoding);
        char** list = nullptr;
        int count = 0;
        if (Xutf8TextPropertyToTextList(m_dpy, &tp, &list, &count) == Success && list) {
            for (int i = 0; i < count; ++i)
                t.wm_name += list[i];
            XFreeStringList(list);
        }
        XFree(tp.value);
    }
    return t;
}

// --- Session -------------------------------------------------------------------------------------

std::string shared_data()
{
    const char* d = std::getenv("QXV_SHARED_DATA");
    return d ? d : QXV_SHARED_DATA_PATH;
}

std::string program_path()
{
    const char* p = std::getenv("QXV_VARNOK");
    return p ? p : QXV_VARNOK_PATH;
}

namespace {

// A private program folder: the files the program writes are copies, the packs are links to the
// shared generated folder.
bool make_private_root(const fs::path& given, const fs::path& dst, std::string& error)
{
    std::error_code ec;
    const fs::path src = fs::absolute(given, ec); // the links must not depend on the directory
    if (!fs::exists(src / "dat/tmdb/0000.dat")) {
        error = "no generated program folder at '" + src.string() + "' (QXV_SHARED_DATA)";
        return false;
    }
    fs::create_directories(dst / "dat/tmdb", ec);
    fs::copy(src / "pf_blue", dst / "pf_blue", fs::copy_options::recursive, ec);
    for (const auto& e : fs::directory_iterator(src / "dat/tmdb")) {
        std::string name = e.path().filename().string();
        if (name == "0000.dat" || name == "0001.dat")
            fs::copy_file(e.path(), dst / "dat/tmdb" / name, ec);
        else
            fs::create_symlink(e.path(), dst / "dat/tmdb" / name, ec);
        if (ec)
            break;
    }
    for (const char* d : { "dat/common", "dat/video" })
        if (!ec && fs::exists(src / d))
            fs::create_directory_symlink(src / d, dst / d, ec);
    if (!ec && fs::exists(src / "download.ini"))
        fs::copy_file(src / "download.ini", dst / "download.ini", ec);
    if (ec)
        error = "cannot make the program folder: " + ec.message();
    return !ec;
}

} // namespace

Session::Session(Options options)
{
    char tmpl[] = "/tmp/qxv-live-XXXXXX";
    if (!mkdtemp(tmpl)) {
        m_error = "mkdtemp failed";
        return;
    }
    m_dir = tmpl;
    std::string program = program_path();
    if (program.empty() || access(program.c_str(), X_OK) != 0) {
        m_error = "no program to run (QXV_VARNOK='" + program + "')";
        return;
    }
    m_root = m_dir + "/root";
    if (!make_private_root(shared_data(), m_root, m_error))
        return;
    if (options.prepare)
        options.prepare(m_root);
    m_desktop = std::make_unique<Desktop>(options.width, options.height, m_dir,
        options.wm.empty() ? default_window_manager() : options.wm);
    if (!m_desktop->ok()) {
        m_error = m_desktop->error();
        return;
    }
    const std::string wm = options.wm.empty() ? default_window_manager() : options.wm;
    if (options.panel && !m_desktop->add_panel(wm == "icewm" || wm == "fluxbox" ? 0 : options.panel)) {
        m_error = "the window manager published no work area for the panel";
        return;
    }
    m_started = Clock::now();
    m_env = { "DISPLAY=" + m_desktop->display_name(), "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY=", "HOME=" + m_dir };
    if (options.ordinary_user && geteuid() == 0) {
        m_user = 65534;
        chmod(m_dir.c_str(), 0755);
        m_program.run_as(*m_user, 65534);
        m_env.push_back("XDG_RUNTIME_DIR=");
    }
    m_env.insert(m_env.end(), options.env.begin(), options.env.end());
    if (!m_program.start({ program, "--root", m_root }, m_env, m_dir + "/varnok.log")) {
        m_error = "cannot start " + program;
    }
}

bool Session::start_again(Process& p, const std::string& log_name)
{
    if (m_user)
        p.run_as(*m_user, 65534);
    return p.start({ program_path(), "--root", m_root }, m_env, m_dir + "/" + log_name);
}

Session::~Session()
{
    m_program.stop();
    m_desktop.reset();
    if (m_user && !m_root.empty()) {
        // The program's part of the other user's private folder: the one whose links lead into
        // this session's program folder.
        std::error_code ec;
        fs::path private_folder = "/tmp/varnok-" + std::to_string(*m_user);
        std::vector<fs::path> ours;
        for (const auto& part : fs::directory_iterator(private_folder, ec)) {
            std::error_code partError;
            for (const auto& entry : fs::directory_iterator(part.path(), partError)) {
                std::error_code linkError;
                if (fs::read_symlink(entry.path(), linkError).string().rfind(m_root + "/", 0) == 0) {
                    ours.push_back(part.path());
                    break;
                }
            }
        }
        for (const fs::path& part : ours)
            fs::remove_all(part, ec);
    }
    if (!m_dir.empty() && m_shots == 0 && !std::getenv("QXV_LIVE_KEEP")) {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
}

std::optional<WindowInfo> Session::wait_window(const std::function<bool(const WindowInfo&)>& pred,
    Clock::duration timeout)
{
    std::optional<WindowInfo> found;
    wait_windows(
        [&](const std::vector<WindowInfo>& ws) {
            for (const WindowInfo& w : ws)
                if (pred(w)) {
                    found = w;
                    return true;
                }
            return false;
        },
        timeout);
    return found;
}

bool Session::wait_windows(const std::function<bool(const std::vector<WindowInfo>&)>& pred, Clock::duration timeout)
{
    auto deadline = Clock::now() + timeout;
    auto look = [&] {
        std::vector<WindowInfo> ws = windows();
        if (m_watch)
            m_watch(ws);
        return pred(ws);
    };
    for (;;) {
        if (look())
            return true;
        if (Clock::now() > deadline || !m_program.running())
            return look();
        std::this_thread::sleep_for(Ms(2));
    }
}

bool Session::wait_pixels(const Rect& r, const std::function<bool(const Image&)>& pred, Clock::duration timeout)
{
    auto deadline = Clock::now() + timeout;
    for (;;) {
        Image img = m_desktop->grab(r);
        if (img.width > 0 && pred(img))
            return true;
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(Ms(2));
    }
}

std::string Session::screenshot(const std::string& name)
{
    std::string path = m_dir + "/" + std::to_string(++m_shots) + "-" + name + ".png";
    m_desktop->grab_screen().write_png(path);
    return path;
}

std::string Session::report(const std::string& what)
{
    std::ostringstream o;
    o << what << "\nwindows of the program:\n" << describe(windows()) << "screenshot: " << screenshot("failure")
      << "\nprogram log: " << m_dir << "/varnok.log";
    // Where a program that still runs stands, when a debugger is at hand.
    std::string gdb = find_in_path("gdb");
    if (!gdb.empty() && m_program.running()) {
        Process p;
        std::string out = m_dir + "/backtrace.txt";
        if (p.start({ gdb, "-p", std::to_string(m_program.pid()), "-batch", "-ex", "thread apply all bt 20" }, {}, out)
            && p.wait_exit(std::chrono::seconds(60)))
            o << "\nthreads of the program: " << out;
    }
    return o.str();
}

long Session::peak_rss_kb() const
{
    std::ifstream f("/proc/" + std::to_string(m_program.pid()) + "/status");
    for (std::string line; std::getline(f, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

std::vector<std::string> Session::gl_libraries() const
{
    std::vector<std::string> out;
    std::ifstream f("/proc/" + std::to_string(m_program.pid()) + "/maps");
    for (std::string line; std::getline(f, line);) {
        size_t slash = line.find('/');
        if (slash == std::string::npos)
            continue;
        std::string path = line.substr(slash);
        std::string base = fs::path(path).filename().string();
        bool gl = base.rfind("libGL", 0) == 0 || base.rfind("libEGL", 0) == 0 || base.rfind("libLLVM", 0) == 0
            || base.rfind("libgallium", 0) == 0 || base.find("_dri.so") != std::string::npos
            || base.rfind("libglapi", 0) == 0 || base.rfind("libvulkan", 0) == 0;
        if (gl && std::find(out.begin(), out.end(), path) == out.end())
            out.push_back(path);
    }
    return out;
}

std::optional<std::pair<int, int>> find_frame_band(const Image& img, int min_run)
{
    for (int y = 0; y < img.height; ++y) {
        int run = 0;
        for (int x = 0; x < img.width; ++x) {
            run = img.at(x, y) == kFrameBand ? run + 1 : 0;
            if (run >= min_run)
                return std::make_pair(x - run + 1, y);
        }
    }
    return std::nullopt;
}

} // namespace live
