// The seeded input soak: whole runs of the program on the generated program folder, headless on the
// virtual clock, fed a long random but reproducible stream of pointer moves, clicks, double clicks,
// drags (scroll strips, the title strip, sliders), wheel turns, keys with Ctrl/Alt/Shift, typed text
// and waits. The stream visits every pane of the main window, the exercise player on a sample of
// the questions of every bank, the video player, a mock exam with its tool window, question picker
// and message boxes, and goes to whatever else the input opens (menus, boxes, dialogs).
//
// A run fails on a crash or sanitizer report (the seed and the last events are printed first), an
// exception out of the program, a modal loop that no longer ends, a program that does not close in
// order when asked, and a window left after the program ended. The program closed early by the
// stream itself (its quit button, Alt+F4) is started again for the rest of the stream.
//
// QXV_SOAK_EVENTS (events per stop) and QXV_SOAK_SEEDS (how many seeds) make longer runs;
// QXV_SOAK_SEED=S runs seed S again.
#include "shell/exam_fixture.h"

#include "activities/CTest4Dlg.h"
#include "activities/CVideoDlg.h"
#include "media/media_fixture.h"
#include "media/player.h"
#include "platform/controls/button.h"
#include "questions/QuestionBanks.h"
#include "questions/bank1/Bank1.h"
#include "questions/bank2/Bank2.h"
#include "questions/bank3/Bank3.h"
#include "questions/bank3/TemplateQuestions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace soak_test {

extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

using plat::Hwnd;
using plat::Point;
using plat::Rect;

constexpr int kWatchdogSeconds = 60;

// Thrown out of the program's loops; not a std::exception, so that no handler of the program takes
// it for one of its own.
struct SoakFailure {
    std::string what;
};

// What a failure report shows: the run's seed and screen, the stop, and the last events sent.
struct Trail {
    std::string run;
    std::string stop;
    std::deque<std::string> events;
    long count { 0 };

    void add(std::string e)
    {
        ++count;
        events.push_back(std::to_string(count) + ": " + std::move(e));
        if (events.size() > 40)
            events.pop_front();
    }
    std::string text() const
    {
        std::string out = "soak " + run + ", stop " + stop + ", " + std::to_string(count) + " events; the last ones:\n";
        for (const std::string& e : events)
            out += "  " + e + "\n";
        return out;
    }
};
// Never destroyed: the sanitizers' report at the process's exit (a leak) still prints it.
Trail& g_trail = *new Trail;
std::atomic<long> g_steps { 0 };

// The presses and keys the program took last, heard before it handles them: an early end of the
// program is told apart as the stream's own (a press on the main window's close button) or one it
// never asked for.
struct Ear {
    std::deque<std::string> heard;
    bool closePressed { false }; // the last press went to the main window's close button

    void Hear(const plat::Message& msg)
    {
        bool press = msg.message == plat::WM_LBUTTONDOWN || msg.message == plat::WM_LBUTTONDBLCLK
            || msg.message == plat::WM_RBUTTONDOWN;
        bool key = msg.message == plat::WM_KEYDOWN || msg.message == plat::WM_SYSKEYDOWN;
        if (!press && !key && msg.message != plat::WM_CLOSE)
            return;
        CStudioDlg* main = AfxGetMainWnd();
        bool onMain = main && msg.hwnd == main->hwnd();
        if (press)
            closePressed = onMain && msg.message == plat::WM_LBUTTONDOWN && main->m_rcQuitBtn.contains(msg.pt);
        plat::WindowClass* cls = plat::get_window_class(msg.hwnd);
        std::string what = press ? "press at (" + std::to_string(msg.pt.x) + "," + std::to_string(msg.pt.y) + ")"
            : key                ? "key " + std::to_string(msg.wparam) + (msg.message == plat::WM_SYSKEYDOWN ? " (system)" : "")
                                 : std::string("WM_CLOSE (posted)");
        heard.push_back(what + " to [" + (cls ? cls->name : "?") + "] \"" + plat::get_window_text(msg.hwnd) + "\""
            + (press && closePressed ? ": the main window's close button" : ""));
        if (heard.size() > 6)
            heard.pop_front();
    }
};
Ear g_ear;

void PrintTrail()
{
    std::fputs(g_trail.text().c_str(), stderr);
    std::fflush(stderr);
}

// A crash or sanitizer report still says which seed and events led to it.
void InstallCrashReport()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(&PrintTrail);
    static std::terminate_handler previous = std::set_terminate([] {
        PrintTrail();
        if (previous)
            previous();
        std::abort();
    });
}

std::string PointText(Point p)
{
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

std::string ModsText(int mods)
{
    std::string out;
    if (mods & 1)
        out += " shift";
    if (mods & 2)
        out += " ctrl";
    if (mods & 4)
        out += " alt";
    return out;
}

// The part of the main window's title strip a drag starts on: left of its buttons.
Rect TitleStrip(Hwnd main)
{
    Rect r = plat::get_window_rect(main);
    return { r.left + 60, r.top + 2, std::max(r.left + 61, r.right - 120), r.top + CStudioDlg::kClientTop - 2 };
}

bool OnScreen(const Rect& r)
{
    plat::Size s = plat::screen_size();
    return !r.intersect({ 0, 0, s.cx, s.cy }).empty();
}

bool Usable(Hwnd h)
{
    return h && plat::is_window(h) && plat::is_window_visible(h) && plat::is_window_enabled(h);
}

void Descendants(Hwnd h, std::vector<Hwnd>& out)
{
    for (Hwnd c : plat::get_children(h)) {
        if (!plat::is_window_visible(c))
            continue;
        out.push_back(c);
        Descendants(c, out);
    }
}

std::string WindowList()
{
    std::string out;
    Hwnd focus = plat::get_focus();
    for (Hwnd h : plat::top_level_windows()) {
        plat::WindowClass* cls = plat::get_window_class(h);
        out += "  [" + std::string(cls ? cls->name : "?") + "] \"" + plat::get_window_text(h) + "\""
            + (plat::is_window_visible(h) ? " visible" : " hidden")
            + (plat::is_window_enabled(h) ? "" : " disabled") + (plat::get_active_window() == h ? " active" : "")
            + (focus && (focus == h || plat::is_child(h, focus)) ? " has the focus" : "") + "\n";
    }
    return out;
}

// One place the stream goes: the steps that bring it on screen, run one per idle turn at the main
// window's own loop.
struct Stop {
    std::string name;
    std::vector<std::function<void(CStudioDlg&)>> steps;
};

class Soak {
public:
    Soak(uint32_t seed, int eventsPerStop, std::vector<Stop> stops)
        : m_rng(seed)
        , m_events(eventsPerStop)
        , m_stops(std::move(stops))
    {
    }

    bool done() const { return m_phase == Phase::Done; }
    int runs() const { return m_runs; }

    // A new run of the program begins (the last one ended).
    void begin_run()
    {
        ++m_runs;
        m_seenMain = false;
        m_closeSteps = 0;
        m_pending.clear();
        if (m_phase == Phase::Stream) {
            // The stop the last run ended in is set up again, and its stream goes on where it was:
            // every run takes events of the stream, so the soak always reaches its end.
            m_phase = Phase::Setup;
            m_resume = true;
        }
        m_setupStep = 0;
        g_trail.add("program started");
    }
    // The run ended: the soak is over when it was closing the program.
    void end_run()
    {
        if (m_phase == Phase::Closing)
            m_phase = Phase::Done;
    }

    // The idle hook: one step of the soak each time the program's loops run out of work.
    bool step()
    {
        ++g_steps;
        if (!m_pending.empty()) {
            auto action = std::move(m_pending.front());
            m_pending.pop_front();
            action();
            return true;
        }
        Hwnd mainHwnd = CStudioDlg::GetRunningWindow();
        CStudioDlg* main = AfxGetMainWnd();
        if (!mainHwnd || !main) {
            // Starting (the splash) or ending: time passes, within bounds.
            if (++m_idleWithoutMain > 400)
                throw SoakFailure { "the main window neither appears nor the run ends\n" + WindowList() };
            plat::allow_time(100);
            return true;
        }
        m_idleWithoutMain = 0;
        if (!m_seenMain) {
            m_seenMain = true;
            m_baseDepth = plat::loop_depth();
        }
        switch (m_phase) {
        case Phase::Setup: return setup(*main);
        case Phase::Stream:
            if (m_left-- > 0) {
                generate(*main);
                return true;
            }
            next_stop();
            return true;
        case Phase::Closing: return close(*main);
        case Phase::Done: break;
        }
        throw SoakFailure { "the program runs on after the soak closed it" };
    }

private:
    enum class Phase { Setup, Stream, Closing, Done };
    enum Mods { Shift = 1, Ctrl = 2, Alt = 4 };

    int pick(int n) { return int(m_rng() % uint32_t(n)); }
    int range(int lo, int hi) { return lo + pick(hi - lo + 1); }
    bool chance(int percent) { return pick(100) < percent; }

    void next_stop()
    {
        ++m_stop;
        m_setupStep = 0;
        m_phase = m_stop < m_stops.size() ? Phase::Setup : Phase::Closing;
    }

    // Ends nested loops (menus, boxes, dialogs) the stream left open as a learner would: Esc, Enter,
    // a click on the first button of the window on top, and the window's close request; a loop that
    // survives all of it for long is a failure.
    bool settle(CStudioDlg& main, bool confirm)
    {
        if (++m_settleSteps > 120)
            throw SoakFailure { "a modal loop does not end\n" + WindowList() };
        if (m_settleSteps == 1)
            g_trail.add("settle the open loops");
        // The window whose modal loop runs is the one to answer: another usable window can lie
        // above it (the exam's tool window, always on top, after the stream clicked it), and its
        // buttons and close would not end the loop.
        Hwnd top = plat::kNoWindow;
        for (Hwnd h : plat::top_level_windows())
            if (Usable(h) && h != main.hwnd() && plat::is_window_modal(h)) {
                top = h;
                break;
            }
        for (Hwnd h : plat::top_level_windows())
            if (!top && Usable(h) && h != main.hwnd())
                top = h;
        switch (m_settleSteps % 5) {
        case 0: press(confirm ? plat::VK_RETURN : plat::VK_ESCAPE, 0); break;
        case 1: press(confirm ? plat::VK_ESCAPE : plat::VK_RETURN, 0); break;
        case 2:
            if (top) {
                std::vector<Hwnd> kids;
                Descendants(top, kids);
                for (Hwnd k : kids) {
                    plat::WindowClass* cls = plat::get_window_class(k);
                    if (cls && cls->name == plat::Button::kClassName && plat::is_window_enabled(k)) {
                        Rect r = plat::get_window_rect(k);
                        Point p { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
                        move(p);
                        button(plat::MouseButton::Left, true);
                        button(plat::MouseButton::Left, false);
                        break;
                    }
                }
            }
            break;
        case 3:
            if (top)
                plat::post_message(top, plat::WM_CLOSE);
            break;
        default: press(plat::VK_ESCAPE, 0); break;
        }
        return true;
    }

    bool setup(CStudioDlg& main)
    {
        if (plat::loop_depth() > m_baseDepth)
            return settle(main, false);
        m_settleSteps = 0;
        Stop& stop = m_stops[m_stop];
        if (m_setupStep == 0) {
            g_trail.stop = stop.name;
            g_trail.add("stop " + stop.name);
            std::printf("soak: stop %s (run %d, event %ld, %.1f s)\n", stop.name.c_str(), m_runs, g_trail.count,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count());
            std::fflush(stdout);
            if (!plat::is_window_visible(main.hwnd()))
                main.ShowAndRaise();
        }
        if (m_setupStep < stop.steps.size()) {
            stop.steps[m_setupStep++](main);
            plat::allow_time(50);
            return true;
        }
        m_phase = Phase::Stream;
        if (!m_resume)
            m_left = m_events;
        m_resume = false;
        return true;
    }

    // Asks the program to end as the window manager does: a running exam is handed in first.
    bool close(CStudioDlg& main)
    {
        if (++m_closeSteps > 300)
            throw SoakFailure { "the program does not close when asked\n" + WindowList() };
        if (plat::loop_depth() > m_baseDepth)
            return settle(main, true);
        m_settleSteps = 0;
        if (m_closeSteps % 10 == 1) {
            if (main.IsExamRunning() && g_pExamPanel) {
                g_trail.add("close: hand in");
                plat::post_message(g_pExamPanel->hwnd(), plat::WM_COMMAND, CTest4Dlg::IDC_HANDIN, 0);
            } else {
                g_trail.add("close: WM_CLOSE to the main window");
                plat::post_message(main.hwnd(), plat::WM_CLOSE);
            }
            return true;
        }
        plat::allow_time(200);
        return true;
    }

    // The window the next event goes to: mostly the topmost usable one, sometimes another.
    Hwnd target()
    {
        std::vector<Hwnd> usable;
        for (Hwnd h : plat::top_level_windows())
            if (Usable(h))
                usable.push_back(h);
        if (usable.empty())
            return plat::kNoWindow;
        return chance(60) ? usable.front() : usable[size_t(pick(int(usable.size())))];
    }

    // A point of the area that is on the screen. The pointer never leaves the screen: a point
    // beyond it would land on the screen's edge, where a window dragged almost off the screen
    // shows its title strip and close button, and every such press would hit them.
    Point inside(const Rect& area)
    {
        plat::Size s = plat::screen_size();
        Rect r = area.intersect({ 0, 0, s.cx, s.cy });
        if (r.empty())
            r = { 0, 0, s.cx, s.cy };
        int w = std::max(1, r.right - r.left), h = std::max(1, r.bottom - r.top);
        return { r.left + pick(w), r.top + pick(h) };
    }

    // Whether a press at p would close the program: the main window's close button, where it shows.
    static bool OnCloseButton(Point p)
    {
        CStudioDlg* main = AfxGetMainWnd();
        return main && main->m_rcQuitBtn.contains(p) && plat::window_from_point(p) == main->hwnd();
    }

    // Most points that would land on the close button are picked again: the stream presses it now
    // and then, not at every turn a window dragged almost off the screen leaves it a large part of
    // what shows.
    Point away_from_close(Point p, const std::function<Point()>& again)
    {
        for (int i = 0; i < 4 && OnCloseButton(p) && !chance(10); ++i)
            p = again();
        return p;
    }

    // A point of the window: anywhere, in one of its visible children, or in a scroll strip.
    Point point_in(Hwnd h, Rect* child = nullptr)
    {
        Rect area;
        Point p = away_from_close(pick_in(h, &area), [&] { return pick_in(h, &area); });
        if (child)
            *child = area;
        return p;
    }

    // One pick for point_in.
    Point pick_in(Hwnd h, Rect* child)
    {
        Rect r = plat::get_window_rect(h);
        std::vector<Hwnd> kids;
        Descendants(h, kids);
        int how = pick(10);
        if (how < 3 || kids.empty()) {
            if (child)
                *child = r;
            return inside(r);
        }
        Rect c = plat::get_window_rect(kids[size_t(pick(int(kids.size())))]);
        if (child)
            *child = c;
        if (how < 8)
            return inside(c);
        // Where scroll bars live: the right and bottom strips.
        if (how == 8)
            return inside({ std::max(c.left, c.right - 17), c.top, c.right, c.bottom });
        return inside({ c.left, std::max(c.top, c.bottom - 17), c.right, c.bottom });
    }

    void push(std::function<void()> f) { m_pending.push_back(std::move(f)); }

    // The keys of mods in the order they go down: Ctrl, Alt, Shift. They come up in reverse.
    static std::vector<uint32_t> mod_keys(int mods)
    {
        std::vector<uint32_t> keys;
        static constexpr std::pair<int, uint32_t> kOrder[] = { { Ctrl, plat::VK_CONTROL }, { Alt, plat::VK_MENU }, { Shift, plat::VK_SHIFT } };
        for (auto [bit, vk] : kOrder)
            if (mods & bit)
                keys.push_back(vk);
        return keys;
    }
    void mods_down(int mods)
    {
        for (uint32_t vk : mod_keys(mods))
            push([vk] { plat::inject_key(vk, true); });
    }
    void mods_up(int mods)
    {
        std::vector<uint32_t> keys = mod_keys(mods);
        for (auto it = keys.rbegin(); it != keys.rend(); ++it)
            push([vk = *it] { plat::inject_key(vk, false); });
    }
    void move(Point p) { push([p] { plat::inject_mouse_move(p); }); }
    void button(plat::MouseButton b, bool down) { push([b, down] { plat::inject_mouse_button(b, down); }); }
    void key(uint32_t vk, int mods)
    {
        g_trail.add("key " + std::to_string(vk) + ModsText(mods));
        press(vk, mods);
    }
    void press(uint32_t vk, int mods)
    {
        mods_down(mods);
        push([vk] { plat::inject_key(vk, true); });
        push([vk] { plat::inject_key(vk, false); });
        mods_up(mods);
    }

    int random_mods()
    {
        int r = pick(10);
        if (r < 6)
            return 0;
        return 1 << pick(3) | (r == 9 ? 1 << pick(3) : 0);
    }

    uint32_t random_key()
    {
        static const uint32_t named[] = { plat::VK_RETURN, plat::VK_ESCAPE, plat::VK_TAB, plat::VK_SPACE, plat::VK_BACK,
            plat::VK_DELETE, plat::VK_UP, plat::VK_DOWN, plat::VK_LEFT, plat::VK_RIGHT, plat::VK_HOME, plat::VK_END,
            plat::VK_PRIOR, plat::VK_NEXT, plat::VK_INSERT, plat::VK_APPS };
        switch (pick(4)) {
        case 0: return named[pick(int(std::size(named)))];
        case 1: return plat::VK_F1 + uint32_t(pick(12));
        case 2: return uint32_t('0' + pick(10));
        default: return uint32_t('A' + pick(26));
        }
    }

    void generate(CStudioDlg& main)
    {
        Hwnd h = target();
        if (!h) {
            g_trail.add("wait 100 (no window takes input)");
            push([] { plat::allow_time(100); });
            return;
        }
        int kind = pick(100);
        if (kind < 12) {
            Point p = point_in(h);
            g_trail.add("move " + PointText(p));
            move(p);
        } else if (kind < 40) {
            Point p = point_in(h);
            bool right = chance(15);
            int mods = chance(20) ? random_mods() : 0;
            g_trail.add(std::string(right ? "rclick " : "click ") + PointText(p) + ModsText(mods));
            auto b = right ? plat::MouseButton::Right : plat::MouseButton::Left;
            mods_down(mods);
            move(p);
            button(b, true);
            button(b, false);
            mods_up(mods);
        } else if (kind < 48) {
            Point p = point_in(h);
            g_trail.add("dblclick " + PointText(p));
            move(p);
            for (int i = 0; i < 2; ++i) {
                button(plat::MouseButton::Left, true);
                button(plat::MouseButton::Left, false);
            }
        } else if (kind < 63) {
            drag(main, h);
        } else if (kind < 71) {
            Point p = point_in(h);
            int delta = (chance(50) ? 120 : -120) * range(1, 4);
            g_trail.add("wheel " + std::to_string(delta) + " at " + PointText(p));
            move(p);
            push([delta] { plat::inject_mouse_wheel(delta); });
        } else if (kind < 88) {
            key(random_key(), random_mods());
        } else if (kind < 92) {
            static const char* const texts[] = { "a", "12", "练习", "图层 1", "Zz9", " ", "汉字输入测试", "%s%n" };
            std::string t = texts[pick(int(std::size(texts)))];
            g_trail.add("type \"" + t + "\"");
            push([t] { plat::inject_text(plat::utf8_to_u32(t)); });
        } else {
            uint32_t ms = chance(80) ? uint32_t(range(20, 600)) : uint32_t(range(600, 6000));
            g_trail.add("wait " + std::to_string(ms));
            push([ms] { plat::allow_time(ms); });
        }
    }

    void drag(CStudioDlg& main, Hwnd h)
    {
        Point from, to;
        std::string what;
        int how = pick(4);
        Rect area;
        Point p = point_in(h, &area);
        if (how == 0) {
            // A scroll thumb: down a right strip.
            from = { std::max(area.left, area.right - 8 - pick(8)), p.y };
            to = { from.x + range(-10, 10), from.y + range(-400, 400) };
            what = "scroll drag";
        } else if (how == 1 && h == main.hwnd() && OnScreen(TitleStrip(h))) {
            from = inside(TitleStrip(h));
            to = { from.x + range(-200, 200), from.y + range(-150, 150) };
            what = "title drag";
        } else if (how == 2) {
            // A slider or a selection: along a line.
            from = p;
            to = { p.x + range(-300, 300), p.y + range(-3, 3) };
            what = "slide";
        } else {
            from = p;
            to = point_in(h);
            what = "drag";
        }
        if (!OnScreen({ from.x, from.y, from.x + 1, from.y + 1 }) || (OnCloseButton(from) && !chance(10)))
            from = p;
        int mods = chance(15) ? random_mods() : 0;
        int steps = range(1, 8);
        g_trail.add(what + " " + PointText(from) + " -> " + PointText(to) + ModsText(mods));
        mods_down(mods);
        move(from);
        button(plat::MouseButton::Left, true);
        for (int i = 1; i <= steps; ++i)
            move({ from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps });
        button(plat::MouseButton::Left, false);
        mods_up(mods);
    }

    std::mt19937 m_rng;
    int m_events;
    std::vector<Stop> m_stops;
    size_t m_stop { 0 };
    size_t m_setupStep { 0 };
    Phase m_phase { Phase::Setup };
    int m_left { 0 };
    bool m_resume { false }; // the next setup resumes the stop's stream after a restart
    int m_runs { 0 };
    int m_baseDepth { 1 };
    int m_settleSteps { 0 };
    int m_closeSteps { 0 };
    int m_idleWithoutMain { 0 };
    bool m_seenMain { false };
    std::deque<std::function<void()>> m_pending;
    std::chrono::steady_clock::time_point m_started { std::chrono::steady_clock::now() };
};

int EnvInt(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// QXV_SOAK_SEED: the seeds to run ("7" or "7,8,9"); otherwise QXV_SOAK_SEEDS seeds from a fixed start.
std::vector<uint32_t> Seeds()
{
    std::vector<uint32_t> seeds;
    if (const char* v = std::getenv("QXV_SOAK_SEED"); v && *v) {
        std::stringstream in(v);
        for (std::string part; std::getline(in, part, ',');)
            seeds.push_back(uint32_t(std::stoul(part)));
        return seeds;
    }
    int n = std::max(1, EnvInt("QXV_SOAK_SEEDS", 2));
    for (int i = 0; i < n; ++i)
        seeds.push_back(uint32_t(20260101 + i));
    return seeds;
}

struct Screen {
    const char* name;
    plat::Size size;
};
void PrintTo(const Screen& s, std::ostream* os)
{
    *os << s.name;
}

class SoakTest : public shelltest::ExamTest, public ::testing::WithParamInterface<std::tuple<Screen, uint32_t>> {
protected:
    // A few numbers of each bank and of the template questions, picked by the seed.
    static std::vector<int> SampleQuestions(uint32_t seed)
    {
        std::mt19937 rng(seed ^ 0x5eedu);
        std::vector<int> out;
        for (auto bank : { Bank1Classes(), Bank2Classes(), Bank3Classes() })
            for (int i = 0; i < 2 && !bank.empty(); ++i)
                out.push_back(bank[rng() % bank.size()].nID);
        out.push_back(kFirstTemplateQuestion + int(rng() % kTemplateQuestionCount));
        return out;
    }

    std::vector<Stop> Tour(const std::vector<int>& questions)
    {
        auto click = [](const char* id) { return [id](CStudioDlg& m) { m.GetPage().click_id(id); }; };
        std::vector<Stop> stops;
        stops.push_back({ "home", {} });
        for (const char* id : { "ButtonExer", "ButtonVideo", "ButtonPlan", "ButtonStat", "ButtonErrors", "ButtonKSDG",
                 "ButtonHelp", "ButtonTest", "ButtonUpdate" })
            stops.push_back({ id, { click(id) } });
        for (int n : questions) {
            stops.push_back({ "question " + std::to_string(n),
                { click("ButtonExer"), [n](CStudioDlg& m) {
                     CTM* tm = Record(n);
                     if (!m.m_pExerPlayDlg || !tm)
                         return;
                     m.m_pExerPlayDlg->ClearQuestions();
                     m.m_pExerPlayDlg->AddQuestion(tm);
                     m.m_pExerPlayDlg->LoadQuestion(1);
                     m.ShowOnlyPane(m.m_pExerPlayDlg);
                     m.m_pExerPlayDlg->m_nReturnPage = 0;
                 } } });
        }
        stops.push_back({ "video player", { click("ButtonVideo"), [](CStudioDlg& m) {
                                                if (m.m_pVideoDlg && m.m_pVideoDlg->GetPage().document().set_value("seq", "1"))
                                                    m.m_pVideoDlg->GetPage().click_id("btnStart");
                                            } } });
        auto startExam = [](CStudioDlg& m) {
            if (!m.m_pExamDlg || g_pExamPanel)
                return;
            html::Document& doc = m.m_pExamDlg->GetPage().document();
            doc.set_checked("login", true);
            doc.set_checked("showhelp", true);
            doc.set_value("seq", "1");
            m.m_pExamDlg->GetPage().click_id("btnStart");
        };
        auto command = [](int id) {
            return [id](CStudioDlg&) {
                if (g_pExamPanel)
                    plat::post_message(g_pExamPanel->hwnd(), plat::WM_COMMAND, uintptr_t(id), 0);
            };
        };
        stops.push_back({ "exam", { click("ButtonTest"), startExam } });
        stops.push_back({ "exam picker", { click("ButtonTest"), startExam, command(CTest4Dlg::IDC_SELECT) } });
        stops.push_back({ "exam boxes", { click("ButtonTest"), startExam, [](CStudioDlg& m) {
                                             plat::post_message(m.hwnd(), plat::WM_CLOSE); // refused with a box
                                         } } });
        stops.push_back({ "exam hand-in", { click("ButtonTest"), startExam, command(CTest4Dlg::IDC_HANDIN) } });
        stops.push_back({ "home again", { click("ButtonExer") } });
        return stops;
    }

    // The tour's first `stops` stops (0: all of them), `events` stream events at each.
    void RunSoak(const Screen& screen, uint32_t seed, int events, int stops = 0)
    {
        UseScreen(screen.size);
        std::vector<int> questions = SampleQuestions(seed);
        UseGeneratedQuestions(questions);
        if (media::Player::available(nullptr)) {
            // Two short lesson clips for the video list's first chapter.
            static qxvtest::TempDir clips;
            static bool made = mediatest::EncodeClip(clips / "01.01.avi", 3, "smpte")
                && mediatest::EncodeClip(clips / "01.02.avi", 3, "ball");
            if (made)
                for (const char* f : { "01.01.avi", "01.02.avi" })
                    std::filesystem::copy_file(clips / f, dir / ("dat/video/" + std::string(f)));
        }
        AddScriptedQuestionClasses();
        auto previousDisplay = plat::set_message_box_display(plat::MessageBoxDisplay::Window);

        g_trail = Trail {};
        g_trail.run = "seed " + std::to_string(seed) + " on " + screen.name;
        InstallCrashReport();
        std::printf("soak: seed %u, %s screen, %d events per stop\n", seed, screen.name, events);
        std::fflush(stdout);

        // A program that never goes idle again (a message or a paint that makes the next one) never
        // asks for the next event: a watchdog on the real clock reports it.
        std::atomic<bool> finished { false };
        std::thread watchdog([&finished] {
            long last = -1;
            int still = 0;
            while (!finished) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                long now = g_steps;
                still = now == last ? still + 1 : 0;
                last = now;
                if (still == 5 * kWatchdogSeconds) {
                    std::fprintf(stderr, "soak: no idle turn for %d s: the program is busy forever\n", kWatchdogSeconds);
                    PrintTrail();
                    std::abort();
                }
            }
        });
        std::vector<Stop> tour = Tour(questions);
        if (stops > 0 && size_t(stops) < tour.size())
            tour.resize(size_t(stops));
        Soak soak(seed, events, std::move(tour));
        plat::IdleHook saved = plat::set_idle_hook([&soak] { return soak.step(); });
        std::string failure;
        // The program is started again as often as the stream closes it (a long stream presses the
        // close button many times); a run that took no event of the stream is a failure.
        long eventsAtStart = -1;
        while (!soak.done() && failure.empty()) {
            if (eventsAtStart == g_trail.count) {
                failure = "the program ended before the stream's next event";
                break;
            }
            eventsAtStart = g_trail.count;
            if (soak.runs() > 0) {
                app = std::make_unique<CStudioApp>();
                app->m_strSessionId = "qxv20260101-00000" + std::to_string(soak.runs());
            }
            InstallStudioShell(*app);
            // The soak hears every message first, then the program's own pre-translation.
            g_ear = Ear {};
            plat::set_app_pre_translate([program = plat::set_app_pre_translate(nullptr)](plat::Message& msg) {
                g_ear.Hear(msg);
                return program && program(msg);
            });
            app->m_strRootDir = dir.path();
            soak.begin_run();
            try {
                app->InitInstance();
            } catch (const SoakFailure& e) {
                failure = e.what;
            } catch (const std::exception& e) {
                failure = std::string("an exception out of the program: ") + e.what();
            }
            soak.end_run();
            if (!soak.done() && failure.empty()) {
                std::string why = g_ear.closePressed ? "by its close button, which the stream pressed"
                                                     : "with no close asked for by the stream";
                if (!g_ear.closePressed)
                    failure = "the program ended with no close asked for by the stream";
                std::printf("soak: the program ended before the soak closed it, %s; the last events:\n", why.c_str());
                for (size_t i = g_trail.events.size() > 4 ? g_trail.events.size() - 4 : 0; i < g_trail.events.size(); ++i)
                    std::printf("  %s\n", g_trail.events[i].c_str());
                std::printf("the last presses and keys the program took:\n");
                for (const std::string& h : g_ear.heard)
                    std::printf("  %s\n", h.c_str());
                std::vector<std::string> log = LogLines();
                std::printf("and the session log ends with:\n");
                for (size_t i = log.size() > 6 ? log.size() - 6 : 0; i < log.size(); ++i)
                    std::printf("  %s\n", log[i].c_str());
            }
            if (AfxGetMainWnd() || CStudioDlg::GetRunningWindow())
                failure += "\nthe main window outlived the run";
            app->ExitInstance();
            RemoveStudioShell(*app);
            if (failure.empty() && !plat::top_level_windows().empty())
                failure = "windows left after the program ended:\n" + WindowList();
        }
        finished = true;
        watchdog.join();
        plat::set_idle_hook(std::move(saved));
        plat::set_message_box_display(previousDisplay);
        if (!failure.empty())
            ADD_FAILURE() << failure << "\n" << g_trail.text();
        else
            std::printf("soak: %ld events in %d run(s) of the program\n", g_trail.count, soak.runs());
    }
};

TEST_P(SoakTest, SeededInputStream)
{
    RunSoak(std::get<0>(GetParam()), std::get<1>(GetParam()), EnvInt("QXV_SOAK_EVENTS", 60));
}

// A seed whose stream, at 4,000 events a stop, drags the main window where its close button is
// pressed again and again: the program is started as often as it takes, and the stream reaches
// its end. The first eight stops, where that happens; the sanitizer build leaves it to `make soak`
// (minutes there, about a minute here).
using LongSoakTest = SoakTest;
TEST_F(LongSoakTest, AStreamThatOftenClosesTheProgramReachesItsEnd)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "long; run by make soak";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "long; run by make soak";
#endif
#endif
    RunSoak(Screen { "1280x800", { 1280, 800 } }, 20260101, 4000, 8);
}

INSTANTIATE_TEST_SUITE_P(Soak, SoakTest,
    ::testing::Combine(::testing::Values(Screen { "1280x800", { 1280, 800 } }, Screen { "1024x600", { 1024, 600 } }),
        ::testing::ValuesIn(Seeds())),
    [](const ::testing::TestParamInfo<SoakTest::ParamType>& info) {
        return std::string(std::get<0>(info.param).name) + "_seed" + std::to_string(std::get<1>(info.param));
    });

} // namespace soak_test
