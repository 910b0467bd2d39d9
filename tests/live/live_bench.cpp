// Live benchmark: the real program on Xvfb under openbox, timed from the outside as a learner sees
// it (pixels read back from the server):
//   - start to the first pixels of the program, and to the home page painted;
//   - a row click in the exercise list to its highlight on the screen (median), from the click's
//     send and from the buttons seen up;
//   - a frame switch of a question (the accepted click) to the next step on the screen;
//   - peak resident size through an exam of five questions, and whether an OpenGL library is mapped;
//   - the same kind of click on the simplest X client (xcalc, one of its keys to the number in its
//     display), on the same server in the same run, and the ratio of the two; then the same two
//     clicks in turn, each bringing its window back from the other's;
//   - each study report (study time, activity, progress) from the click on its link to the last
//     change of the report pane's pixels, on 50, 400, 2,000 and 10,000 days of generated history, the
//     activity report opened again over itself, each beside the same report timed inside a
//     process (the benchmark program's history run, which also writes the history); and the
//     peak resident size through three opens of the 2,000-day activity report. Beside each open's
//     time, the processor time of the program's UI thread through it and the time that thread
//     waited for a processor (a busy machine's share), and the same processor time in-process.
// Prints one table: measure, now, target, and the load averages of the machine at the start and
// the end (the figures are times on a shared machine). Places are found on the screen (the main window by its
// drawn frame band) and given in main-window coordinates of the home page's layout.
// Every click is timed from the moment it was sent to the server (the row clicks also from the
// moment the window manager passed it on, shown without a target).
// QXV_LIVE_BENCH_SHOTS=1 saves screenshots of the stages (their paths go to stderr).
#include "live_session.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace live;

namespace {

// xcalc's key grid (its default scientific layout: 5 keys across, 11 down, below its display, which
// takes the top 19% of the window) and the keys clicked, in turn: 4 and 1/x (the number shown
// changes at each). Both lie in the two columns left of the main window's place, so that they stay
// in sight when the main window is raised over xcalc.
constexpr int kXcalcCols = 5;
constexpr int kXcalcRows = 11;
constexpr int kXcalcKeysTop = 19; // percent of the window's height
constexpr std::pair<int, int> kXcalcDigit { 1, 8 };
constexpr std::pair<int, int> kXcalcInverse { 0, 0 };

double ms_since(Clock::time_point t0, Clock::time_point t1)
{
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

struct Row {
    std::string measure;
    std::string now;
    std::string target;
    bool met { true };
};

// A report open: its time, and the processor time of the UI thread through it (in the live run
// also the time that thread was ready to run and waited for a processor: the machine's load).
struct Open {
    double ms { -1 };
    double cpu { -1 };
    double waited { -1 };
};

// The run time and the time spent waiting for a processor of a process's main thread (ms).
std::pair<double, double> sched_ms(pid_t pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/schedstat");
    double run = 0, wait = 0;
    if (!(f >> run >> wait))
        return { -1, -1 };
    return { run / 1e6, wait / 1e6 };
}

// A click's time to its pixels, from the moment the click was sent to the server and from the
// moment the server showed the buttons up (the window manager had passed it on); -1 when the
// pixels never changed.
struct ClickTime {
    double from_send { -1 };
    double from_up { -1 };
};

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

class Bench {
public:
    explicit Bench(Session& s)
        : m_s(s)
        , m_d(s.desktop())
    {
        // A program folder with lesson videos has the lessons button first in the toolbar; the
        // buttons after it sit one button further right.
        std::error_code ec;
        if (std::filesystem::is_directory(s.root() + "/dat/video", ec))
            m_toolbar_shift = 108;
    }

    // Polls until the pixels of r stop changing for quiet (bounded by timeout).
    void settle(const Rect& r, Ms quiet = Ms(300), Ms timeout = Ms(15000))
    {
        auto deadline = Clock::now() + timeout;
        uint64_t last = m_d.pixels_hash(r);
        auto since = Clock::now();
        while (Clock::now() < deadline) {
            std::this_thread::sleep_for(Ms(5));
            uint64_t h = m_d.pixels_hash(r);
            if (h != last) {
                last = h;
                since = Clock::now();
            } else if (Clock::now() - since >= quiet) {
                return;
            }
        }
    }

    Rect screen() const { return { 0, 0, m_d.width(), m_d.height() }; }

    // Clicks at (x, y) and waits until the server shows the button up; the hash of r's pixels
    // before the click, or nothing when the button stayed down past the timeout.
    std::optional<uint64_t> click_and_wait_up(int x, int y, const Rect& r, Ms timeout, Clock::time_point* sent_at = nullptr)
    {
        m_d.move(x, y);
        uint64_t before = m_d.pixels_hash(r);
        Display* dpy = m_d.dpy();
        XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
        XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
        XSync(dpy, False);
        auto sent = Clock::now();
        if (sent_at)
            *sent_at = sent;
        for (;;) {
            ::Window root = 0, child = 0;
            int rx = 0, ry = 0, wx = 0, wy = 0;
            unsigned mask = 0;
            XQueryPointer(dpy, DefaultRootWindow(dpy), &root, &child, &rx, &ry, &wx, &wy, &mask);
            if (!(mask & Button1Mask))
                return before;
            if (Clock::now() - sent > timeout)
                return std::nullopt;
        }
    }

    // Clicks at p and returns the times until the pixels of r differ from before the click. One
    // clock starts when the click has been sent (what the learner waits for), the other when the
    // server has handed the click to the program: the window manager holds a press on a client
    // until it has looked at it, and the release waits behind it, so the buttons show up once both
    // have gone on. That second start comes late when the client drew before the buttons were
    // seen up (a fast client then reads a few hundredths of a millisecond), so it is shown beside
    // the first, not compared. Both are watched without sleeping between looks, as are the pixels:
    // a sleep would start a clock late and make the program look faster.
    ClickTime click_to_pixels(int x, int y, const Rect& r, Ms timeout = Ms(3000))
    {
        Clock::time_point sent;
        std::optional<uint64_t> shown = click_and_wait_up(x, y, r, timeout, &sent);
        if (!shown)
            return {};
        uint64_t before = *shown;
        auto t0 = Clock::now();
        while (Clock::now() - t0 < timeout) {
            if (m_d.pixels_hash(r) != before) {
                auto now = Clock::now();
                return { ms_since(sent, now), ms_since(t0, now) };
            }
        }
        return {};
    }

    // Clicks at p and returns the time until the pixels of r last changed before they stayed the
    // same for `quiet`, or -1 when they never changed. The clock starts when the click has been
    // sent, as click_to_pixels' first clock.
    double click_to_settled(int x, int y, const Rect& r, Ms quiet = Ms(1500), Ms timeout = Ms(30000))
    {
        Clock::time_point sent;
        std::optional<uint64_t> before = click_and_wait_up(x, y, r, timeout, &sent);
        if (!before)
            return -1;
        auto t0 = Clock::now();
        uint64_t last = *before;
        auto changed = t0;
        bool any = false;
        while (Clock::now() - t0 < timeout) {
            uint64_t h = m_d.pixels_hash(r);
            auto now = Clock::now();
            if (h != last) {
                last = h;
                changed = now;
                any = true;
            } else if (any && now - changed >= quiet) {
                break;
            }
        }
        return any ? ms_since(sent, changed) : -1;
    }

    // The report pane: the study reports' menu on the left, the first report (study time) opened
    // on the right. Each report's link by its number.
    void open_report_menu()
    {
        click_main(m_toolbar_shift + 391, 61); // 我要分析
        settle(main_rect(0, 90, 1017, 500));
    }
    Open open_report(int id)
    {
        // The menu lists 进度分析 (3), 用时统计 (1), 活动记录 (2).
        int row = id == 3 ? 0 : id == 1 ? 1 : 2;
        auto before = sched_ms(m_s.program().pid());
        Open o;
        o.ms = click_to_settled(m_mx + kReportLinkX, m_my + kReportLinkY + row * kReportLinkStep, report_pane(), m_report_quiet);
        auto after = sched_ms(m_s.program().pid());
        if (before.first >= 0 && after.first >= 0) {
            o.cpu = after.first - before.first;
            o.waited = after.second - before.second;
        }
        return o;
    }
    // The report opened again over itself: its scrolling block is wheeled down first, so that the
    // new page (at the top) shows as a change.
    Open reopen_report(int id)
    {
        m_d.move(m_mx + kReportPane.x + kReportPane.w / 2, m_my + kReportPane.y + kReportPane.h * 3 / 4);
        for (int i = 0; i < 5; ++i)
            m_d.click(m_mx + kReportPane.x + kReportPane.w / 2, m_my + kReportPane.y + kReportPane.h * 3 / 4, 5);
        settle(report_pane(), Ms(300), Ms(5000));
        return open_report(id);
    }
    Rect report_pane() const { return main_rect(kReportPane.x, kReportPane.y, kReportPane.w, kReportPane.h); }

    // Starts perf record (call graphs) on the program into `out`, and waits until it writes.
    void start_perf(Process& perf, const std::string& out)
    {
        perf.start({ "/usr/bin/perf", "record", "-F", "2000", "--call-graph", "dwarf,16384", "-o", out, "-p",
                       std::to_string(m_s.program().pid()) },
            {}, m_s.dir() + "/perf.log");
        std::error_code ec;
        auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline && !(std::filesystem::file_size(out, ec) > 0 && !ec))
            std::this_thread::sleep_for(Ms(20));
    }

    // Ends a perf record started by start_perf, letting it write its data out first.
    static void stop_perf(Process& perf)
    {
        if (perf.pid() > 0 && ::kill(perf.pid(), SIGINT) == 0)
            perf.wait_exit(std::chrono::seconds(60));
        perf.stop();
    }

    // The main window's top-left corner, found by its drawn frame band.
    bool find_main(int min_run = 1000)
    {
        auto band = find_frame_band(m_d.grab_screen(), min_run);
        if (!band)
            return false;
        m_mx = band->first;
        m_my = band->second;
        return true;
    }

    // Waits until the main window shows (a start-up on a large history may keep its splash still for
    // longer than the start-up measure waits), then until its title strip and toolbar are still.
    bool wait_main(Clock::duration timeout)
    {
        auto deadline = Clock::now() + timeout;
        while (Clock::now() < deadline) {
            if (find_main()) {
                settle(main_rect(0, 0, 1017, 90), Ms(500));
                return true;
            }
            std::this_thread::sleep_for(Ms(100));
        }
        return false;
    }

    // How long a report pane must stay the same to count as settled: longer than the pause between
    // the pane's first change (the old page let go) and the new page's paint.
    void set_report_quiet(Ms quiet) { m_report_quiet = quiet; }

    void click_main(int x, int y) { m_d.click(m_mx + x, m_my + y); }
    Rect main_rect(int x, int y, int w, int h) const { return { m_mx + x, m_my + y, w, h }; }

    // Start-up: the first program pixels, and the home page's title strip and toolbar in their
    // final state.
    void startup(double& first, double& home)
    {
        struct Frame {
            Clock::time_point at;
            Image img;
        };
        std::vector<Frame> frames;
        auto t0 = m_s.started();
        first = -1;
        uint64_t last = 0;
        auto last_change = Clock::now();
        while (Clock::now() - t0 < std::chrono::seconds(20)) {
            auto now = Clock::now();
            std::vector<WindowInfo> ws = m_s.windows();
            Image img = m_d.grab_screen();
            if (first < 0) {
                // The program's first pixels: anything but the black of a new window inside one of
                // its windows (the window manager's decoration lies outside them).
                for (const WindowInfo& w : ws) {
                    if (!w.viewable)
                        continue;
                    for (int y = std::max(w.rect.y, 0); y < std::min(w.rect.y + w.rect.h, img.height) && first < 0; ++y)
                        for (int x = std::max(w.rect.x, 0); x < std::min(w.rect.x + w.rect.w, img.width); ++x)
                            if (!(img.at(x, y) == Rgb {})) {
                                first = ms_since(t0, now);
                                break;
                            }
                }
            }
            uint64_t h = img.hash();
            if (frames.empty() || h != last) {
                frames.push_back({ now, std::move(img) });
                last = h;
                last_change = now;
            } else if (first >= 0 && now - last_change > Ms(1500)) {
                break;
            }
        }
        home = -1;
        if (frames.empty())
            return;
        auto band = find_frame_band(frames.back().img);
        if (!band)
            return;
        m_mx = band->first;
        m_my = band->second;
        const Image& final = frames.back().img;
        auto strip_equal = [&](const Image& img) {
            for (int y = m_my; y < std::min(m_my + 90, final.height); ++y)
                for (int x = m_mx; x < std::min(m_mx + 1017, final.width); ++x)
                    if (!(img.at(x, y) == final.at(x, y)))
                        return false;
            return true;
        };
        for (const Frame& f : frames)
            if (strip_equal(f.img)) {
                home = ms_since(t0, f.at);
                break;
            }
    }

    // Row clicks in the exercise list: each row click highlights the clicked row.
    std::vector<ClickTime> row_clicks()
    {
        std::vector<ClickTime> times;
        click_main(m_toolbar_shift + 66, 61); // 我要练习
        settle(main_rect(0, 90, 1017, 500));
        for (int i = 0; i < 15; ++i)
            if (ClickTime t = row_click(i); t.from_send >= 0)
                times.push_back(t);
        return times;
    }
    // Click i of a run on the exercise list's rows, each on another row than the one before.
    ClickTime row_click(int i)
    {
        const int rows[] = { 223, 247, 271, 295, 319 };
        int y = rows[i % 5];
        ClickTime t = click_to_pixels(m_mx + 600, m_my + y, main_rect(330, y - 5, 640, 10));
        settle(main_rect(260, 130, 740, 480), Ms(100));
        return t;
    }

    // Frame switches of question 1010 (three clicks on the marked place, each its own step): each
    // switch's time, with the processor time of the program's UI thread through it and the time
    // that thread waited for a processor. With `perf_out`, the program is recorded (perf record,
    // call graphs) through the switches.
    std::vector<Open> frame_switches(const std::string& perf_out = {})
    {
        std::vector<Open> times;
        // The start box takes the row to start from: question 1010 is row 10.
        // The page puts its own values back into the box when it has finished loading, which may
        // come after the typing: the number is typed again until its ink stays in the box.
        Rect box = main_rect(708, 611, 50, 14);
        auto ink = [&] {
            Image img = m_d.grab(box);
            return std::count_if(img.pixels.begin(), img.pixels.end(), [](const Rgb& p) { // dark or red digits
                return (p.r < 110 && p.g < 110 && p.b < 110) || (p.r > 150 && p.g < 100 && p.b < 100);
            });
        };
        for (int attempt = 0; attempt < 3; ++attempt) {
            click_main(731, 617);
            for (const char* k : { "End", "BackSpace", "BackSpace", "BackSpace", "1", "0" })
                m_d.key(k);
            settle(box, Ms(300), Ms(3000));
            settle(main_rect(0, 90, 1017, 500), Ms(300));
            if (ink() >= 24)
                break;
        }
        click_main(826, 617); // 开始
        settle(main_rect(0, 0, 1017, 600), Ms(500));
        if (std::getenv("QXV_LIVE_BENCH_SHOTS"))
            std::fprintf(stderr, "player: %s\n", m_s.screenshot("player").c_str());
        Process perf;
        if (!perf_out.empty())
            start_perf(perf, perf_out);
        // Three steps, each a click on its marked place; the first two lead to the next step, which
        // the editor's picture shows (nothing else changes it: no hints show on it).
        for (int i = 0; i < 3; ++i) {
            auto mark = find_step_mark(m_d.grab(main_rect(0, 180, 780, 420)));
            if (!mark)
                break;
            auto before = sched_ms(m_s.program().pid());
            ClickTime t = click_to_pixels(m_mx + mark->first, m_my + 180 + mark->second, main_rect(6, 76, 780, 500));
            auto after = sched_ms(m_s.program().pid());
            if (t.from_send >= 0 && i < 2) {
                Open o;
                o.ms = t.from_send;
                if (before.first >= 0 && after.first >= 0) {
                    o.cpu = after.first - before.first;
                    o.waited = after.second - before.second;
                }
                times.push_back(o);
            }
            // Quiet for longer than a double click, so the next click is a click of its own.
            settle(main_rect(0, 0, 1017, 600), Ms(700));
        }
        stop_perf(perf);
        click_main(907, 447); // 结束练习
        settle(main_rect(0, 0, 1017, 600), Ms(300));
        return times;
    }

    // An exam of paper 1: login, then the tool window's next-question button four times.
    bool exam_of_five()
    {
        click_main(m_toolbar_shift + 175, 61); // 我要考试
        settle(main_rect(0, 90, 1017, 500));
        click_main(365, 136); // 试卷1
        settle(main_rect(260, 120, 740, 200), Ms(200));
        click_main(730, 615); // 开始
        settle(screen(), Ms(500));
        click_main(439, 362); // 登录
        // The tool window: a decorated window beside the main window.
        auto tool = m_s.wait_window(
            [](const WindowInfo& w) { return w.viewable && !(w.outer == w.rect) && w.rect.w < 600 && w.rect.h > 100; },
            std::chrono::seconds(20));
        if (!tool)
            return false;
        settle(screen(), Ms(500));
        int tx = tool->rect.x, ty = tool->rect.y;
        for (int i = 0; i < 4; ++i) {
            m_d.click(tx + 79, ty + 14); // 下一题
            settle(screen(), Ms(400));
        }
        if (std::getenv("QXV_LIVE_BENCH_SHOTS"))
            std::fprintf(stderr, "exam: %s\n", m_s.screenshot("exam").c_str());
        return true;
    }

private:
    Ms m_report_quiet { 1500 };
    // Main-window coordinates of the report menu's first link, the distance between links, and the
    // right pane.
    static constexpr int kReportLinkX = 60;
    static constexpr int kReportLinkY = 155;
    static constexpr int kReportLinkStep = 27;
    static constexpr Rect kReportPane { 250, 95, 760, 500 };

    Session& m_s;
    Desktop& m_d;
    int m_mx { 0 };
    int m_my { 0 };
    int m_toolbar_shift { 0 };
};

// The machine's load averages over 1, 5 and 15 minutes.
std::string load_averages()
{
    std::ifstream f("/proc/loadavg");
    double a = 0, b = 0, c = 0;
    if (!(f >> a >> b >> c))
        return "n/a";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f %.2f %.2f", a, b, c);
    return buf;
}

// The rectangle (root coordinates) of a managed client window whose class is `cls`.
std::optional<Rect> find_client(Display* dpy, const char* cls)
{
    ::Window root = DefaultRootWindow(dpy);
    std::vector<::Window> look { root };
    for (size_t i = 0; i < look.size() && i < 4096; ++i) {
        ::Window r = 0, parent = 0, *kids = nullptr;
        unsigned n = 0;
        if (!XQueryTree(dpy, look[i], &r, &parent, &kids, &n))
            continue;
        for (unsigned k = 0; k < n; ++k) {
            XClassHint hint {};
            bool match = false;
            if (XGetClassHint(dpy, kids[k], &hint)) {
                match = (hint.res_class && std::strcmp(hint.res_class, cls) == 0);
                XFree(hint.res_name);
                XFree(hint.res_class);
            }
            XWindowAttributes a {};
            if (match && XGetWindowAttributes(dpy, kids[k], &a) && a.map_state == IsViewable) {
                int x = 0, y = 0;
                ::Window child = 0;
                XTranslateCoordinates(dpy, kids[k], root, 0, 0, &x, &y, &child);
                XFree(kids);
                return Rect { x, y, a.width, a.height };
            }
            look.push_back(kids[k]);
        }
        if (kids)
            XFree(kids);
    }
    return std::nullopt;
}

// xcalc on the session's server, at the screen's top left corner (over the main window's left
// edge): its display across the top, its keys in a grid below it.
class Xcalc {
public:
    Xcalc(Session& s, Bench& b)
        : m_b(b)
    {
        if (!m_calc.start({ "/usr/bin/xcalc", "-geometry", "+0+0" }, { "DISPLAY=" + s.desktop().display_name() },
                s.dir() + "/xcalc.log"))
            return;
        std::optional<Rect> win;
        auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!(win = find_client(s.desktop().dpy(), "XCalc")) && Clock::now() < deadline)
            std::this_thread::sleep_for(Ms(5));
        if (!win)
            return;
        m_w = *win;
        b.settle(m_w, Ms(300), Ms(5000));
        if (std::getenv("QXV_LIVE_BENCH_SHOTS"))
            std::fprintf(stderr, "xcalc: %s\n", s.screenshot("xcalc").c_str());
        m_ok = true;
    }
    ~Xcalc() { m_calc.stop(); }
    bool ok() const { return m_ok; }
    Rect display() const { return { m_w.x + 4, m_w.y + 4, m_w.w - 8, m_w.h * 15 / 100 }; }
    // Click i of a run: a digit, then 1/x, in turn; timed to the change of the number shown.
    ClickTime key_click(int i)
    {
        auto [col, row] = i % 2 == 0 ? kXcalcDigit : kXcalcInverse;
        const int keys_top = m_w.h * kXcalcKeysTop / 100;
        int x = m_w.x + m_w.w * (2 * col + 1) / (2 * kXcalcCols);
        int y = m_w.y + keys_top + (m_w.h - keys_top) * (2 * row + 1) / (2 * kXcalcRows);
        ClickTime t = m_b.click_to_pixels(x, y, display());
        m_b.settle(display(), Ms(100));
        return t;
    }

private:
    Bench& m_b;
    Process m_calc;
    Rect m_w {};
    bool m_ok { false };
};

// xcalc's key clicks (a digit, then 1/x) to the change of the number in its display; empty when it
// could not be started.
std::vector<ClickTime> xcalc_clicks(Xcalc& calc, int clicks)
{
    std::vector<ClickTime> times;
    for (int i = 0; calc.ok() && i < clicks; ++i)
        if (ClickTime t = calc.key_click(i); t.from_send >= 0)
            times.push_back(t);
    return times;
}

// Clicks that bring a window back from another one, in turn: a list row of the program while xcalc
// is the active window, then a key of xcalc while the program is. Each is timed from its send to
// its own window's pixels; the program's list must be open.
std::pair<std::vector<ClickTime>, std::vector<ClickTime>> returning_clicks(Xcalc& calc, Bench& b, int clicks)
{
    std::vector<ClickTime> program, other;
    calc.key_click(0); // xcalc is the active window
    for (int i = 0; calc.ok() && i < clicks; ++i) {
        if (ClickTime t = b.row_click(i); t.from_send >= 0)
            program.push_back(t);
        if (ClickTime t = calc.key_click(i + 1); t.from_send >= 0)
            other.push_back(t);
    }
    return { program, other };
}

// What the benchmark program's history run gave (ms): the reports' in-process opens.
struct InProcess {
    Open time, activity, progress, activity_first;
};

// Writes `days` of history into `db` through the benchmark program, which also times the reports
// in its own process.
std::optional<InProcess> history_run(int days, const std::string& db, const std::string& log)
{
    const char* env = std::getenv("QXV_BENCH_PROGRAM");
    std::string program = env ? env : QXV_BENCH_PROGRAM_PATH;
    int fds[2];
    if (program.empty() || ::pipe(fds) != 0)
        return std::nullopt;
    Process p;
    bool started = p.start({ program, "--qxv-history-run", shared_data(), std::to_string(days), db, "3" }, {}, log, fds[1]);
    ::close(fds[1]);
    std::string out;
    char buf[256];
    for (ssize_t got; started && (got = ::read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, size_t(got));
    ::close(fds[0]);
    std::optional<int> status = started ? p.wait_exit(std::chrono::seconds(600)) : std::nullopt;
    InProcess r;
    std::istringstream in(out);
    for (Open* o : { &r.time, &r.activity, &r.progress, &r.activity_first })
        in >> o->ms >> o->cpu;
    if (!status || *status != 0 || !in)
        return std::nullopt;
    return r;
}

struct Report {
    int days { 0 };
    InProcess inproc;
    Open time, activity, progress, reopen;
    long peak_kb { -1 };
    std::string error;
};

// One history: the program started on it, each report opened from its link and the activity
// report once more over itself; at 2,000 days a third open of it, then the peak memory.
Report report_history(int days, int width, int height, const std::string& perf_out)
{
    Report r;
    r.days = days;
    char tmpl[] = "/tmp/qxv-history-XXXXXX";
    if (!::mkdtemp(tmpl)) {
        r.error = "mkdtemp failed";
        return r;
    }
    std::string dir = tmpl;
    std::string db = dir + "/oprecord.mdb";
    std::optional<InProcess> in = history_run(days, db, dir + "/history.log");
    if (!in) {
        r.error = "the history run failed (" + dir + "/history.log)";
        return r;
    }
    r.inproc = *in;
    {
        Session s({ width, height, {}, [&](const std::string& root) {
                      std::error_code ec;
                      std::filesystem::copy_file(db, root + "/oprecord.mdb", ec);
                  } });
        if (!s.ok()) {
            r.error = s.error();
        } else {
            Bench b(s);
            double first = -1, home = -1;
            b.startup(first, home);
            if (home < 0 && !b.wait_main(std::chrono::seconds(180))) {
                r.error = "the home page never showed (" + s.screenshot("home") + ")";
            } else {
                // A report of many years of history is written for seconds on a busy machine while
                // its pane shows the old page let go.
                b.set_report_quiet(Ms(std::max(1500, days)));
                b.open_report_menu();
                r.time = b.open_report(1);
                // With --perf, the program is recorded (perf record, call graphs) through this open.
                Process perf;
                if (!perf_out.empty())
                    b.start_perf(perf, perf_out);
                r.activity = b.open_report(2);
                Bench::stop_perf(perf);
                r.reopen = b.reopen_report(2);
                r.progress = b.open_report(3);
                if (days >= 2000)
                    b.open_report(2);
                r.peak_kb = s.peak_rss_kb();
                if (std::getenv("QXV_LIVE_BENCH_SHOTS"))
                    std::fprintf(stderr, "report %d: %s\n", days, s.screenshot("report" + std::to_string(days)).c_str());
            }
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return r;
}

std::string ms(double v)
{
    if (v < 0)
        return "n/a";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f ms", v);
    return buf;
}

} // namespace

int main(int argc, char** argv)
{
    int width = 1366, height = 768;
    std::string only; // "desktop" or "reports": just that half
    std::vector<int> histories { 50, 400, 2000, 10000 };
    std::string perf_out; // --perf FILE: perf record of the program through the activity report's first open
    std::string perf_switch_out; // --perf-switch FILE: the same through the frame switches
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--screen") == 0)
            std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        if (std::strcmp(argv[i], "--only") == 0)
            only = argv[i + 1];
        if (std::strcmp(argv[i], "--days") == 0) // the reports on one history of that many days
            histories = { std::atoi(argv[i + 1]) };
        if (std::strcmp(argv[i], "--perf") == 0)
            perf_out = argv[i + 1];
        if (std::strcmp(argv[i], "--perf-switch") == 0)
            perf_switch_out = argv[i + 1];
    }
    const std::string load_start = load_averages();
    std::vector<Row> rows;
    if (only.empty() || only == "desktop") {
        Session s({ width, height });
        if (!s.ok()) {
            std::fprintf(stderr, "live_bench: %s\n", s.error().c_str());
            return 1;
        }
        Bench b(s);
        double first = -1, home = -1;
        b.startup(first, home);
        rows.push_back({ "start to first pixels", ms(first), "< 150 ms", first >= 0 && first < 150 });
        rows.push_back({ "start to home page painted", ms(home), "< 300 ms", home >= 0 && home < 300 });
        if (home < 0) {
            std::fprintf(stderr, "live_bench: the home page never showed (screenshot %s)\n", s.screenshot("home").c_str());
        } else {
            std::vector<ClickTime> clicks = b.row_clicks();
            // The simplest X client's click on the same server, right after.
            Xcalc xcalc(s, b);
            std::vector<ClickTime> calc = xcalc_clicks(xcalc, 15);
            auto [back, calc_back] = returning_clicks(xcalc, b, 15);
            auto medians = [](const std::vector<ClickTime>& v) {
                std::vector<double> send, up;
                for (const ClickTime& t : v) {
                    send.push_back(t.from_send);
                    up.push_back(t.from_up);
                }
                return ClickTime { median(send), median(up) };
            };
            ClickTime m = medians(clicks), c = medians(calc);
            auto ms2 = [](double v) {
                char buf[32] = "n/a";
                if (v >= 0)
                    std::snprintf(buf, sizeof buf, "%.2f ms", v);
                return std::string(buf);
            };
            auto ratio = [](double a, double b) {
                char buf[32] = "n/a";
                if (a >= 0 && b > 0)
                    std::snprintf(buf, sizeof buf, "%.2f", a / b);
                return std::string(buf);
            };
            const std::string of_row = " (median of " + std::to_string(clicks.size()) + ")";
            const std::string of_calc = " (median of " + std::to_string(calc.size()) + ")";
            rows.push_back({ "list row click to pixels" + of_row, ms2(m.from_send), "< 5 ms", m.from_send >= 0 && m.from_send < 5 });
            rows.push_back({ "xcalc key click to pixels" + of_calc, ms2(c.from_send), "-", true });
            rows.push_back({ "list row click / xcalc click", ratio(m.from_send, c.from_send), "<= 2",
                m.from_send >= 0 && c.from_send > 0 && m.from_send / c.from_send <= 2 });
            rows.push_back({ "  the same from the buttons up: list row" + of_row, ms2(m.from_up), "-", true });
            rows.push_back({ "  the same from the buttons up: xcalc" + of_calc, ms2(c.from_up), "-", true });
            rows.push_back({ "  the same from the buttons up: list row / xcalc", ratio(m.from_up, c.from_up), "-", true });
            // The same clicks when each brings its window back from the other's.
            ClickTime mb = medians(back), cb = medians(calc_back);
            rows.push_back({ "list row click from xcalc's window to pixels (median of " + std::to_string(back.size()) + ")",
                ms2(mb.from_send), "-", true });
            rows.push_back({ "xcalc key click from the program's window (median of " + std::to_string(calc_back.size()) + ")",
                ms2(cb.from_send), "-", true });
            rows.push_back({ "  returning list row click / xcalc's", ratio(mb.from_send, cb.from_send), "<= 2",
                mb.from_send >= 0 && cb.from_send > 0 && mb.from_send / cb.from_send <= 2 });
            std::vector<Open> switches = b.frame_switches(perf_switch_out);
            auto worst = std::max_element(switches.begin(), switches.end(), [](const Open& a, const Open& b) { return a.ms < b.ms; });
            char now[96] = "n/a";
            if (worst != switches.end())
                std::snprintf(now, sizeof now, "%s (cpu %.1f, waited %.1f)", ms(worst->ms).c_str(), worst->cpu, worst->waited);
            rows.push_back({ "frame switch to pixels (slowest of " + std::to_string(switches.size()) + ")", now, "< 10 ms",
                worst != switches.end() && worst->ms >= 0 && worst->ms < 10 });
            bool exam = b.exam_of_five();
            long rss = s.peak_rss_kb();
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.0f MB", double(rss) / 1024.0);
            rows.push_back({ std::string("peak RSS through an exam of 5 questions") + (exam ? "" : " (exam not reached)"),
                rss < 0 ? "n/a" : buf, "< 120 MB", exam && rss >= 0 && rss < 120 * 1024 });
        }
        std::vector<std::string> gl = s.gl_libraries();
        std::string glnow = gl.empty() ? "none" : std::to_string(gl.size()) + " (" + gl.front().substr(gl.front().rfind('/') + 1) + ", ...)";
        rows.push_back({ "OpenGL libraries mapped", glnow, "none", gl.empty() });
    }

    // The study reports over years of history: the click on a report's link to its pane settled,
    // beside the same open inside a process.
    double activity400 = -1, activity2000 = -1;
    double cpu2000 = -1, cpu10000 = -1;    // the activity report's first open: the UI thread's processor time
    std::map<int, long> peak_kb;          // by days
    for (int days : histories) {
        if (!only.empty() && only != "reports")
            break;
        Report r = report_history(days, width, height, perf_out);
        std::string at = " (" + std::to_string(days) + " days)";
        if (!r.error.empty()) {
            std::fprintf(stderr, "live_bench: reports at %d days: %s\n", days, r.error.c_str());
            rows.push_back({ "study reports" + at, "n/a", "-", false });
            continue;
        }
        const double limit = days > 2000 ? 1000 : days == 2000 ? 500 : 150;
        // The study-time and progress reports show a few lines: under 100 ms up to 2,000 days.
        // Past it the study-time report's sum over every study row grows with the history, and
        // both stay under the 0.3 s past which a click shows the busy pointer.
        const double small = days > 2000 ? 300 : days == 2000 ? 100 : limit;
        auto add = [&](const char* what, const Open& live, const Open& inproc, double target) {
            char now[160], goal[32];
            std::snprintf(now, sizeof now, "%s (cpu %.0f, waited %.0f; in-process %.1f, cpu %.0f)", ms(live.ms).c_str(),
                live.cpu, live.waited, inproc.ms, inproc.cpu);
            std::snprintf(goal, sizeof goal, "< %.0f ms", target);
            rows.push_back({ std::string(what) + at, now, goal, live.ms >= 0 && live.ms < target });
        };
        add("study-time report, click to settled pixels", r.time, r.inproc.time, small);
        add("activity report, click to settled pixels", r.activity, r.inproc.activity_first, limit);
        add("activity report opened again over itself", r.reopen, r.inproc.activity, limit);
        add("progress report, click to settled pixels", r.progress, r.inproc.progress, small);
        if (r.peak_kb >= 0)
            peak_kb[days] = r.peak_kb;
        if (days == 10000)
            cpu10000 = r.activity.cpu;
        if (days == 400)
            activity400 = r.activity.ms;
        if (days == 2000) {
            activity2000 = r.activity.ms;
            cpu2000 = r.activity.cpu;
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.0f MB", double(r.peak_kb) / 1024.0);
            rows.push_back({ "peak RSS, the 2,000-day activity report opened 3 times", r.peak_kb < 0 ? "n/a" : buf,
                "< 150 MB", r.peak_kb >= 0 && r.peak_kb < 150 * 1024 });
        }
    }
    if (activity400 > 0 && activity2000 > 0) {
        double ratio = (activity2000 / 2000) / (activity400 / 400);
        char now[96];
        std::snprintf(now, sizeof now, "%.3f / %.3f ms a day = %.2f", activity2000 / 2000, activity400 / 400, ratio);
        rows.push_back({ "activity report, time a day at 2,000 / at 400 days", now, "<= 1.0", ratio <= 1.0 });
    }
    // Past 2,000 days the page outgrows what the heap takes at once: a day must cost no more there
    // (the processor time of the program's UI thread, which a busy machine disturbs least).
    if (cpu2000 > 0 && cpu10000 > 0) {
        double ratio = (cpu10000 / 10000) / (cpu2000 / 2000);
        char now[96];
        std::snprintf(now, sizeof now, "%.4f / %.4f ms a day = %.2f", cpu10000 / 10000, cpu2000 / 2000, ratio);
        rows.push_back({ "activity report, UI thread processor time a day at 10,000 / at 2,000 days", now, "<= 1.2",
            ratio <= 1.2 });
    }
    if (peak_kb.count(400) && peak_kb.count(2000) && peak_kb.count(10000)) {
        const double below = double(peak_kb[2000] - peak_kb[400]) / 1600, above = double(peak_kb[10000] - peak_kb[2000]) / 8000;
        char now[128];
        std::snprintf(now, sizeof now, "%.1f KB a day above 2,000 days, %.1f below (%.0f / %.0f / %.0f MB)", above, below,
            double(peak_kb[400]) / 1024, double(peak_kb[2000]) / 1024, double(peak_kb[10000]) / 1024);
        rows.push_back({ "peak RSS through the reports, growth a day", now, "above <= below", above <= below });
    }

    std::printf("\nLive benchmark (Xvfb %dx%d, openbox; load averages %s at the start, %s at the end):\n", width,
        height, load_start.c_str(), load_averages().c_str());
    size_t w0 = 7, w1 = 3;
    for (const Row& r : rows) {
        w0 = std::max(w0, r.measure.size());
        w1 = std::max(w1, r.now.size());
    }
    std::printf("%-*s  %-*s  %s\n", int(w0), "measure", int(w1), "now", "target");
    for (const Row& r : rows)
        std::printf("%-*s  %-*s  %s%s\n", int(w0), r.measure.c_str(), int(w1), r.now.c_str(), r.target.c_str(),
            r.met ? "" : "  (over)");
    return 0;
}
