// Live benchmark: the real program on Xvfb under openbox, timed from the outside as a learner sees
// it (pixels read back from the server):
//   - start to the first pixels of the program, and to the home page painted;
//   - a row click in the exercise list to its highlight on the screen (median);
//   - a frame switch of a question (the accepted click) to the next step on the screen;
//   - peak resident size through an exam of five questions, and whether an OpenGL library is mapped.
// Prints one table: measure, now, target. Places are found on the screen (the main window by its
// drawn frame band) and given in main-window coordinates of the home page's layout.
// QXV_LIVE_BENCH_SHOTS=1 saves screenshots of the stages (their paths go to stderr).
#include "live_session.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace live;

namespace {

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
        uint64_t last = m_d.grab(r).hash();
        auto since = Clock::now();
        while (Clock::now() < deadline) {
            std::this_thread::sleep_for(Ms(5));
            uint64_t h = m_d.grab(r).hash();
            if (h != last) {
                last = h;
                since = Clock::now();
            } else if (Clock::now() - since >= quiet) {
                return;
            }
        }
    }

    Rect screen() const { return { 0, 0, m_d.width(), m_d.height() }; }

    // Clicks at p and returns the time until the pixels of r differ from before the click, or -1.
    // The clock starts when the server has handed the click to the program: the window manager
    // holds a press on a client until it has looked at it, and the release waits behind it, so
    // the buttons show up once both have gone on. That is watched without sleeping between looks,
    // as are the pixels: a sleep would start the clock late and make the program look faster.
    double click_to_pixels(int x, int y, const Rect& r, Ms timeout = Ms(3000))
    {
        m_d.move(x, y);
        uint64_t before = m_d.grab(r).hash();
        Display* dpy = m_d.dpy();
        XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
        XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
        XSync(dpy, False);
        auto sent = Clock::now();
        for (;;) {
            ::Window root = 0, child = 0;
            int rx = 0, ry = 0, wx = 0, wy = 0;
            unsigned mask = 0;
            XQueryPointer(dpy, DefaultRootWindow(dpy), &root, &child, &rx, &ry, &wx, &wy, &mask);
            if (!(mask & Button1Mask))
                break;
            if (Clock::now() - sent > timeout)
                return -1;
        }
        auto t0 = Clock::now();
        while (Clock::now() - t0 < timeout) {
            if (m_d.grab(r).hash() != before)
                return ms_since(t0, Clock::now());
        }
        return -1;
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
    std::vector<double> row_clicks()
    {
        std::vector<double> times;
        click_main(m_toolbar_shift + 66, 61); // 我要练习
        settle(main_rect(0, 90, 1017, 500));
        const int rows[] = { 223, 247, 271, 295, 319 };
        for (int i = 0; i < 15; ++i) {
            int y = rows[i % 5];
            double t = click_to_pixels(m_mx + 600, m_my + y, main_rect(330, y - 5, 640, 10));
            if (t >= 0)
                times.push_back(t);
            settle(main_rect(260, 130, 740, 480), Ms(100));
        }
        return times;
    }

    // Frame switches of question 1010 (three clicks on the marked place, each its own step).
    std::vector<double> frame_switches()
    {
        std::vector<double> times;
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
        // Three steps, each a click on its marked place; the first two lead to the next step.
        for (int i = 0; i < 3; ++i) {
            auto mark = find_step_mark(m_d.grab(main_rect(0, 180, 780, 420)));
            if (!mark)
                break;
            double t = click_to_pixels(m_mx + mark->first, m_my + 180 + mark->second, main_rect(120, 205, 420, 20));
            if (t >= 0 && i < 2)
                times.push_back(t);
            // Quiet for longer than a double click, so the next click is a click of its own.
            settle(main_rect(0, 0, 1017, 600), Ms(700));
        }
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
    Session& m_s;
    Desktop& m_d;
    int m_mx { 0 };
    int m_my { 0 };
    int m_toolbar_shift { 0 };
};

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
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--screen") == 0)
            std::sscanf(argv[i + 1], "%dx%d", &width, &height);
    Session s({ width, height });
    if (!s.ok()) {
        std::fprintf(stderr, "live_bench: %s\n", s.error().c_str());
        return 1;
    }
    Bench b(s);
    std::vector<Row> rows;
    double first = -1, home = -1;
    b.startup(first, home);
    rows.push_back({ "start to first pixels", ms(first), "< 150 ms", first >= 0 && first < 150 });
    rows.push_back({ "start to home page painted", ms(home), "< 300 ms", home >= 0 && home < 300 });
    if (home < 0) {
        std::fprintf(stderr, "live_bench: the home page never showed (screenshot %s)\n", s.screenshot("home").c_str());
    } else {
        std::vector<double> clicks = b.row_clicks();
        double m = median(clicks);
        rows.push_back({ "list row click to pixels (median of " + std::to_string(clicks.size()) + ")", ms(m), "< 5 ms",
            m >= 0 && m < 5 });
        std::vector<double> switches = b.frame_switches();
        double worst = switches.empty() ? -1 : *std::max_element(switches.begin(), switches.end());
        rows.push_back({ "frame switch to pixels (slowest of " + std::to_string(switches.size()) + ")", ms(worst),
            "< 10 ms", worst >= 0 && worst < 10 });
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

    std::printf("\nLive benchmark (Xvfb %dx%d, openbox):\n", width, height);
    std::printf("%-52s %-28s %-10s\n", "measure", "now", "target");
    for (const Row& r : rows)
        std::printf("%-52s %-28s %-10s %s\n", r.measure.c_str(), r.now.c_str(), r.target.c_str(), r.met ? "" : "(over)");
    return 0;
}
