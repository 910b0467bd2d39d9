// The window runtime's rules that the program's behaviour hangs on.
#include "platform/base/clock.h"
#include "platform/base/control_codes.h"
#include "platform/controls/button.h"
#include "platform/draw/dc.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/desktop.h"
#include "platform/runtime/driver.h"
#include "platform/runtime/runtime.h"
#include "support/gestures.h"
#include "support/test_window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <string>
#include <vector>

namespace runtime_test {

using namespace plat;

struct Logged {
    Hwnd hwnd;
    uint32_t msg;
    uintptr_t wp;
    intptr_t lp;
};

// A window that records what it receives and can be told how to answer.
class Probe : public Window {
public:
    Probe() = default;
    explicit Probe(std::vector<Logged>* into) : log(into) { }

    std::vector<Logged>* log { nullptr };
    std::function<intptr_t(uint32_t, uintptr_t, intptr_t)> on;
    std::function<bool(Message&)> pre;
    bool deleted_on_final { false };
    int finals { 0 };

    intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
    {
        if (log)
            log->push_back({ hwnd(), msg, wp, lp });
        if (on) {
            intptr_t r = on(msg, wp, lp);
            if (r != -12345)
                return r;
        }
        return Window::window_proc(msg, wp, lp);
    }
    bool pre_translate_message(Message& m) override { return pre ? pre(m) : false; }
    void post_nc_destroy() override { ++finals; }
};

Hwnd make_top(Window* w, Rect r, uint32_t style = WS_POPUP | WS_VISIBLE, std::string cls = "Window")
{
    return qxvtest::make_window(w, kNoWindow, r, style, cls);
}

Hwnd make_child(Window* w, Hwnd parent, Rect r, uint32_t style = WS_CHILD | WS_VISIBLE, std::string cls = "Window")
{
    return qxvtest::make_window(w, parent, r, style, cls);
}

// A visible popup owned by owner.
Hwnd make_owned(Window* w, Hwnd owner, Rect r, uint32_t style = WS_POPUP | WS_VISIBLE)
{
    return qxvtest::make_window(w, owner, r, style);
}

// The runtime on its virtual clock and one top-level probe window at r that logs what it receives.
struct OneWindow {
    Driver drv;
    std::vector<Logged> log;
    Probe w { &log };
    Hwnd h;
    explicit OneWindow(Rect r)
        : h(make_top(&w, r))
    {
    }
};

std::vector<uint32_t> messages_of(const std::vector<Logged>& log, Hwnd h, std::initializer_list<uint32_t> only)
{
    std::vector<uint32_t> out;
    for (auto& l : log)
        if (l.hwnd == h && std::find(only.begin(), only.end(), l.msg) != only.end())
            out.push_back(l.msg);
    return out;
}

// What of a window shows: not what its parent clips, nor what a sibling above it (or above one of
// its parents) covers, however many siblings it takes; a hidden window shows nothing.
TEST(Runtime, RectShowsUnlessClippedOrCoveredFromAbove)
{
    Driver drv;
    Probe frame, pane, page, left, right, under;
    Hwnd f = make_top(&frame, { 0, 0, 400, 300 });
    make_child(&left, f, { 0, 0, 100, 100 });
    Hwnd hr = make_child(&right, f, { 100, 0, 200, 100 });
    Hwnd hp = make_child(&pane, f, { 0, 0, 300, 200 }); // below the two
    Hwnd hpage = make_child(&page, hp, { 0, 0, 300, 250 });
    Hwnd hu = make_child(&under, f, { 350, 250, 360, 260 }, WS_CHILD); // hidden
    struct Case {
        Hwnd h;
        Rect r; // client coordinates of h
        bool shows;
    } cases[] = {
        { hpage, { 10, 10, 190, 90 }, false },    // under the two siblings of its parent together
        { hpage, { 10, 10, 201, 90 }, true },     // a column beside them
        { hpage, { 10, 210, 100, 240 }, false },  // below its parent's bottom
        { hpage, { 10, 190, 100, 240 }, true },
        { hp, { 0, 0, 200, 100 }, false },
        { hp, { 0, 0, 200, 101 }, true },
        { hu, { 0, 0, 10, 10 }, false },
        { f, { 0, 0, 10, 10 }, true },            // a window's own children are part of it
    };
    for (const Case& c : cases)
        EXPECT_EQ(rect_shows(c.h, c.r), c.shows) << c.r.left << "," << c.r.top << " " << c.r.right << "," << c.r.bottom;
    show_window(hr, SW_HIDE);
    EXPECT_TRUE(rect_shows(hpage, { 10, 10, 190, 90 }));
}

TEST(Runtime, ChildrenStackBelowEarlierSiblingsUntilRaised)
{
    Driver drv;
    Probe frame, a, b, c;
    Hwnd f = make_top(&frame, { 0, 0, 400, 300 });
    Hwnd ha = make_child(&a, f, { 10, 10, 110, 110 });
    Hwnd hb = make_child(&b, f, { 50, 50, 150, 150 });
    Hwnd hc = make_child(&c, f, { 60, 60, 70, 70 }, WS_CHILD); // hidden
    EXPECT_EQ(get_children(f), (std::vector<Hwnd> { ha, hb, hc }));
    // The earlier child lies above the later one where they overlap.
    EXPECT_EQ(window_from_point({ 60, 60 }), ha);
    EXPECT_EQ(window_from_point({ 120, 120 }), hb);
    EXPECT_EQ(window_from_point({ 300, 200 }), f);
    // Moving without "no z-order" raises the window to the top.
    set_window_pos(hb, HWND_TOP, 50, 50, 100, 100, 0);
    EXPECT_EQ(get_children(f).front(), hb);
    EXPECT_EQ(window_from_point({ 60, 60 }), hb);
    // Moving with "no z-order" keeps the order.
    set_window_pos(ha, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(get_children(f).front(), hb);
    EXPECT_EQ(get_window_rect(ha), (Rect { 20, 20, 120, 120 }));
    // Hidden and disabled children are not hit; the parent is.
    show_window(hc, SW_SHOW);
    EXPECT_EQ(window_from_point({ 65, 65 }), hb);
    enable_window(hb, false);
    EXPECT_EQ(window_from_point({ 130, 130 }), f);
    // A child that answers HTTRANSPARENT lets the point through to what lies below.
    enable_window(hb, true);
    b.on = [](uint32_t m, uintptr_t, intptr_t) -> intptr_t { return m == WM_NCHITTEST ? HTTRANSPARENT : -12345; };
    EXPECT_EQ(window_from_point({ 60, 60 }), ha);
}

TEST(Runtime, TopLevelWindowsGoOnTopAndOwnedPopupsStayAboveOwners)
{
    Driver drv;
    Probe main, popup, other;
    Hwnd m = make_top(&main, { 0, 0, 300, 300 });
    Hwnd pp = make_owned(&popup, m, { 10, 10, 50, 50 });
    Hwnd o = make_top(&other, { 0, 0, 100, 100 });
    EXPECT_EQ(top_level_windows().front(), o);
    EXPECT_EQ(get_owner(pp), m);
    set_active_window(m);
    auto tops = top_level_windows();
    EXPECT_EQ(tops[0], pp);
    EXPECT_EQ(tops[1], m);
    // Destroying the owner destroys the popup.
    destroy_window(m);
    EXPECT_FALSE(is_window(pp));
    EXPECT_EQ(popup.finals, 1);
}

TEST(Runtime, PopupOfATopmostOwnerIsPlacedAboveIt)
{
    Driver drv;
    Probe main, tool, picker;
    Hwnd m = make_top(&main, { 0, 0, 400, 300 });
    Hwnd t = make_top(&tool, { 300, 100, 500, 250 });
    set_window_pos(t, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Hwnd pk = make_owned(&picker, t, { 300, 100, 450, 200 });
    // Shown and placed at the top of the plain band, as a picker page is: still over its owner.
    set_window_pos(pk, HWND_TOP, 0, 0, 150, 100, SWP_NOMOVE);
    EXPECT_EQ(window_from_point({ 320, 120 }), pk);
    EXPECT_EQ(top_level_windows().front(), pk);
    // Plain windows raised later stay below both.
    set_window_pos(m, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(window_from_point({ 320, 120 }), pk);
    EXPECT_EQ(window_from_point({ 480, 240 }), t);
}

TEST(Runtime, KeyGoesThroughAppHookThenTargetThenAncestors)
{
    Driver drv;
    std::vector<std::string> order;
    std::vector<Logged> log;
    Probe top, mid, leaf(&log);
    Hwnd t = make_top(&top, { 0, 0, 200, 200 });
    Hwnd m = make_child(&mid, t, { 0, 0, 100, 100 });
    Hwnd l = make_child(&leaf, m, { 0, 0, 50, 50 });
    set_app_pre_translate([&](Message& msg) {
        if (msg.message == WM_KEYDOWN)
            order.push_back("app");
        return msg.message == WM_SYSKEYDOWN; // swallows Alt+key
    });
    leaf.pre = [&](Message& msg) { if (msg.message == WM_KEYDOWN) order.push_back("leaf"); return false; };
    mid.pre = [&](Message& msg) { if (msg.message == WM_KEYDOWN) order.push_back("mid"); return msg.wparam == 'M'; };
    top.pre = [&](Message& msg) { if (msg.message == WM_KEYDOWN) order.push_back("top"); return false; };
    set_focus(l);
    drv.key('A');
    EXPECT_EQ(order, (std::vector<std::string> { "app", "leaf", "mid", "top" }));
    // Not handled: translated to a character and dispatched.
    EXPECT_EQ(messages_of(log, l, { WM_KEYDOWN, WM_CHAR, WM_KEYUP }), (std::vector<uint32_t> { WM_KEYDOWN, WM_CHAR, WM_KEYUP }));
    order.clear();
    log.clear();
    drv.key('M');
    EXPECT_EQ(order, (std::vector<std::string> { "app", "leaf", "mid" }));
    EXPECT_EQ(messages_of(log, l, { WM_KEYDOWN, WM_CHAR }), (std::vector<uint32_t> {}));
    // Alt+X is a system key: the application hook swallows it, nothing reaches the window.
    log.clear();
    drv.chord({ VK_MENU, 'X' });
    EXPECT_EQ(messages_of(log, l, { WM_SYSKEYDOWN, WM_SYSCHAR }), (std::vector<uint32_t> {}));
    EXPECT_EQ(messages_of(log, l, { WM_SYSKEYUP }).size(), 2u);
    set_app_pre_translate(nullptr);
}

TEST(Runtime, KeyStateIsSynchronousWithRetrievedMessages)
{
    OneWindow s({ 0, 0, 100, 100 });
    set_focus(s.h);
    std::vector<std::pair<uint32_t, bool>> seen; // key, ctrl down while it is handled
    s.w.on = [&](uint32_t m, uintptr_t wp, intptr_t) -> intptr_t {
        if (m == WM_KEYDOWN || m == WM_KEYUP)
            seen.push_back({ uint32_t(wp) | (m == WM_KEYUP ? 0x1000 : 0), get_key_state(VK_CONTROL) < 0 });
        return -12345;
    };
    // The whole chord is queued before anything is pumped; Ctrl still reads down at 'O'.
    s.drv.chord({ VK_CONTROL, 'O' });
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1], (std::pair<uint32_t, bool> { 'O', true }));
    EXPECT_EQ(seen[2], (std::pair<uint32_t, bool> { 'O' | 0x1000, true }));
    EXPECT_EQ(seen[3], (std::pair<uint32_t, bool> { VK_CONTROL | 0x1000, false }));
    EXPECT_GE(get_key_state(VK_CONTROL), 0);
    // The key's own down state is visible during its key-down (F1 is tested that way).
    bool f1_down = false;
    s.w.on = [&](uint32_t m, uintptr_t wp, intptr_t) -> intptr_t {
        if (m == WM_KEYDOWN && wp == VK_F1)
            f1_down = get_key_state(VK_F1) < 0;
        return -12345;
    };
    s.drv.key(VK_F1);
    EXPECT_TRUE(f1_down);
    // Numpad digits type digits; Ctrl+letter types a control character.
    EXPECT_EQ(key_to_char(VK_NUMPAD0 + 1, false), U'1');
    EXPECT_EQ(key_to_char('A', false), U'a');
    EXPECT_EQ(key_to_char('A', true), U'A');
    EXPECT_EQ(key_to_char('2', true), U'@');
}

TEST(Runtime, DoubleClickRules)
{
    struct Case {
        const char* name;
        uint32_t gap_ms;
        Point second;
        bool dblclk_class;
        bool expect_dbl;
    };
    const Case cases[] = {
        { "quick and still", 100, { 50, 50 }, true, true },
        { "at the time limit", 500, { 50, 50 }, true, true },
        { "too slow", 501, { 50, 50 }, true, false },
        { "2 px away", 100, { 52, 48 }, true, true },
        { "3 px away", 100, { 53, 50 }, true, false },
        { "class without double clicks", 100, { 50, 50 }, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Driver drv;
        register_class({ "NoDbl", 0, Cursor::Arrow, {}, false });
        std::vector<Logged> log;
        Probe w(&log);
        Hwnd h = make_top(&w, { 0, 0, 200, 200 }, WS_POPUP | WS_VISIBLE, c.dblclk_class ? "Window" : "NoDbl");
        drv.click({ 50, 50 });
        drv.advance(c.gap_ms);
        drv.click(c.second);
        auto got = messages_of(log, h, { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK });
        std::vector<uint32_t> want = c.expect_dbl
            ? std::vector<uint32_t> { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP }
            : std::vector<uint32_t> { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP };
        EXPECT_EQ(got, want);
    }
}

TEST(Runtime, ThirdClickStartsAgainAndOtherWindowOrButtonBreaksThePair)
{
    Driver drv;
    std::vector<Logged> log;
    Probe w(&log), v(&log);
    Hwnd h = make_top(&w, { 0, 0, 100, 200 });
    Hwnd g = make_top(&v, { 100, 0, 200, 200 });
    drv.click({ 50, 50 }).click({ 50, 50 }).click({ 50, 50 });
    EXPECT_EQ(messages_of(log, h, { WM_LBUTTONDOWN, WM_LBUTTONDBLCLK }),
        (std::vector<uint32_t> { WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN }));
    log.clear();
    drv.advance(1000);
    drv.click({ 99, 50 }).click({ 100, 50 });
    EXPECT_EQ(messages_of(log, g, { WM_LBUTTONDOWN, WM_LBUTTONDBLCLK }), (std::vector<uint32_t> { WM_LBUTTONDOWN }));
    log.clear();
    drv.advance(1000);
    drv.click({ 150, 50 }).right_click({ 150, 50 });
    EXPECT_EQ(messages_of(log, g, { WM_RBUTTONDOWN, WM_RBUTTONDBLCLK }), (std::vector<uint32_t> { WM_RBUTTONDOWN }));
}

TEST(Runtime, HoverAfterRestAndLeaveWhenHiddenOrLeft)
{
    Driver drv;
    std::vector<Logged> log;
    Probe frame, button(&log);
    Hwnd f = make_top(&frame, { 0, 0, 300, 300 });
    Hwnd b = make_child(&button, f, { 10, 10, 60, 40 });
    button.on = [&](uint32_t m, uintptr_t, intptr_t) -> intptr_t {
        if (m == WM_MOUSEMOVE)
            track_mouse_event(b, TME_HOVER | TME_LEAVE, 1);
        return -12345;
    };
    drv.move({ 20, 20 });
    EXPECT_TRUE(messages_of(log, b, { WM_MOUSEHOVER }).empty()); // no time has passed yet
    drv.advance(1);
    EXPECT_EQ(messages_of(log, b, { WM_MOUSEHOVER }).size(), 1u);
    drv.advance(50);
    EXPECT_EQ(messages_of(log, b, { WM_MOUSEHOVER }).size(), 1u); // exactly one per entry
    // Hiding the button under a resting cursor ends the tracking with a leave.
    show_window(b, SW_HIDE);
    drv.run();
    EXPECT_EQ(messages_of(log, b, { WM_MOUSELEAVE }).size(), 1u);
    // Back again: moving off sends the leave.
    show_window(b, SW_SHOW);
    log.clear();
    drv.move({ 21, 21 }).move({ 200, 200 });
    EXPECT_EQ(messages_of(log, b, { WM_MOUSELEAVE }).size(), 1u);
}

TEST(Runtime, TimersRestartKeepOneTickPendingAndDropKilledTicks)
{
    std::vector<uint64_t> ticks;
    OneWindow s({ 0, 0, 10, 10 });
    s.w.on = [&](uint32_t m, uintptr_t wp, intptr_t) -> intptr_t {
        if (m == WM_TIMER && wp == 100)
            ticks.push_back(now_ms());
        return -12345;
    };
    set_timer(s.h, 100, 800);
    s.drv.advance(700);
    set_timer(s.h, 100, 800); // restart: the next tick is 800 ms from now
    s.drv.advance(1000);
    EXPECT_EQ(ticks, (std::vector<uint64_t> { 1500 }));
    // A timer whose period passed several times while the loop was busy still ticks once.
    ticks.clear();
    clock_detail::advance_to(now_ms() + 5000);
    s.drv.run();
    EXPECT_EQ(ticks.size(), 1u);
    // Killing drops a tick that is due but not yet taken.
    ticks.clear();
    clock_detail::advance_to(now_ms() + 5000);
    kill_timer(s.h, 100);
    s.drv.run();
    EXPECT_TRUE(ticks.empty());
}

TEST(Runtime, QueueServesPostedThenInputThenPaintThenTimers)
{
    std::vector<uint32_t> order;
    OneWindow s({ 0, 0, 100, 100 });
    s.drv.run(); // first paint done
    s.w.on = [&](uint32_t m, uintptr_t, intptr_t) -> intptr_t {
        if (m == WM_TIMER || m == WM_PAINT || m == WM_LBUTTONDOWN || m == WM_USER)
            order.push_back(m);
        return -12345;
    };
    set_timer(s.h, 1, 10);
    clock_detail::advance_to(now_ms() + 20);
    invalidate_rect(s.h, nullptr, false);
    inject_mouse_move({ 5, 5 });
    inject_mouse_button(MouseButton::Left, true);
    post_message(s.h, WM_USER, 0, 0);
    s.drv.run();
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ((std::vector<uint32_t>(order.begin(), order.begin() + 4)),
        (std::vector<uint32_t> { WM_USER, WM_LBUTTONDOWN, WM_PAINT, WM_TIMER }));
    inject_mouse_button(MouseButton::Left, false);
    s.drv.run();
}

TEST(Runtime, LiveButtonsMoveThePointerFirstOnlyWhenItIsElsewhere)
{
    OneWindow s({ 0, 0, 100, 100 });
    s.drv.run();
    auto mouse = [&] {
        auto m = messages_of(s.log, s.h, { WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP });
        s.log.clear();
        return m;
    };
    using V = std::vector<uint32_t>;
    struct Live {
        Live() { set_live_input_source(true); }
        ~Live() { set_live_input_source(false); }
    };
    {
        Live live;
        inject_mouse_move({ 5, 5 });
        inject_mouse_button_at({ 5, 5 }, MouseButton::Left, true);
        inject_mouse_button_at({ 5, 5 }, MouseButton::Left, false);
    }
    s.drv.run();
    EXPECT_EQ(mouse(), (V { WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP }));
    EXPECT_EQ(get_cursor_pos(), (Point { 5, 5 }));

    // Pressed somewhere else (the pointer's motion not seen), released further on.
    {
        Live live;
        inject_mouse_button_at({ 9, 7 }, MouseButton::Left, true);
        inject_mouse_button_at({ 12, 7 }, MouseButton::Left, false);
    }
    s.drv.run();
    EXPECT_EQ(mouse(), (V { WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP }));
    EXPECT_EQ(get_cursor_pos(), (Point { 12, 7 }));

    // A demonstration put its pointer where the real one is: the real pointer's move comes first
    // all the same, and takes the drawn one off.
    set_cursor_pos({ 12, 7 });
    s.drv.run();
    s.log.clear();
    {
        Live live;
        inject_mouse_button_at({ 12, 7 }, MouseButton::Left, true);
        inject_mouse_button_at({ 12, 7 }, MouseButton::Left, false);
    }
    s.drv.run();
    EXPECT_EQ(mouse(), (V { WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP }));

    // Input from the test driver is not live: each button keeps its move.
    clock_detail::advance_to(now_ms() + 2 * double_click_time());
    inject_mouse_button_at({ 12, 7 }, MouseButton::Left, true);
    inject_mouse_button_at({ 12, 7 }, MouseButton::Left, false);
    s.drv.run();
    EXPECT_EQ(mouse(), (V { WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP }));
}

TEST(Runtime, FocusMovesToParentWhenFocusWindowOrAncestorHides)
{
    Driver drv;
    std::vector<Logged> log;
    Probe top, pane, edit(&log);
    Hwnd t = make_top(&top, { 0, 0, 300, 300 });
    Hwnd p = make_child(&pane, t, { 0, 0, 200, 200 });
    Hwnd e = make_child(&edit, p, { 0, 0, 50, 20 });
    set_focus(e);
    EXPECT_EQ(get_focus(), e);
    EXPECT_EQ(messages_of(log, e, { WM_SETFOCUS }).size(), 1u);
    show_window(p, SW_HIDE); // the pane is the hidden ancestor: focus goes to its parent
    EXPECT_EQ(get_focus(), t);
    EXPECT_EQ(messages_of(log, e, { WM_KILLFOCUS }).size(), 1u);
    show_window(p, SW_SHOW);
    set_focus(e);
    destroy_window(e);
    EXPECT_EQ(get_focus(), p);
}

TEST(Runtime, ComposedPixelsShowSurfacesInZOrderAndUnpaintedAreasAreSeeThrough)
{
    Driver drv;
    Probe frame, lower, upper, overlay;
    Hwnd f = make_top(&frame, { 100, 100, 300, 200 });
    Hwnd lo = make_child(&upper, f, { 0, 0, 50, 50 });
    Hwnd hi = make_child(&lower, f, { 25, 25, 75, 75 });
    frame.on = [&](uint32_t m, uintptr_t, intptr_t) -> intptr_t {
        if (m == WM_PAINT) {
            WindowDC dc = begin_paint(f);
            dc->fill_rect(get_client_rect(f), rgb(0, 0, 255));
            return 0;
        }
        return -12345;
    };
    auto fill = [](Hwnd h, ColorRef c) {
        WindowDC dc = get_dc(h);
        dc->fill_rect(get_client_rect(h), c);
    };
    drv.run();
    fill(lo, rgb(255, 0, 0));
    fill(hi, rgb(0, 255, 0));
    const Surface& s = screen();
    EXPECT_EQ(s.pixel(110, 110), argb(255, 0, 0));
    EXPECT_EQ(s.pixel(130, 130), argb(255, 0, 0)); // the earlier child lies above
    EXPECT_EQ(s.pixel(160, 160), argb(0, 255, 0));
    EXPECT_EQ(s.pixel(250, 150), argb(0, 0, 255));
    // A new overlay has painted nothing: the frame shows through it.
    Hwnd ov = make_child(&overlay, f, { 100, 0, 200, 100 });
    drv.run();
    EXPECT_EQ(screen().pixel(250, 150), argb(0, 0, 255));
    // Reading back through a window DC gives what shows, siblings above included.
    WindowDC src = get_dc(hi);
    DC mem = DC::memory(50, 50);
    mem.bitblt({ 0, 0, 50, 50 }, src.dc(), { 0, 0 }, RasterOp::SrcCopy);
    EXPECT_EQ(mem.surface()->pixel(1, 1), argb(255, 0, 0));
    EXPECT_EQ(mem.surface()->pixel(40, 40), argb(0, 255, 0));
    Surface shot = capture_window(ov);
    EXPECT_EQ(shot.pixel(0, 0), argb(0, 0, 255));
}

TEST(Runtime, HandlerOnTheStackGetsItsFinalCallAfterReturning)
{
    OneWindow s({ 0, 0, 10, 10 });
    int finals_inside = -1;
    s.w.on = [&](uint32_t m, uintptr_t, intptr_t) -> intptr_t {
        if (m == WM_USER) {
            destroy_window(s.h);
            finals_inside = s.w.finals;
            EXPECT_EQ(s.w.hwnd(), kNoWindow);
        }
        return -12345;
    };
    send_message(s.h, WM_USER);
    EXPECT_EQ(finals_inside, 0);
    EXPECT_EQ(s.w.finals, 1);
    EXPECT_FALSE(post_message(s.h, WM_USER));
}

TEST(Runtime, WorkersSleepOnTheVirtualClockAndSendAcrossThreads)
{
    std::vector<uint64_t> seen;
    std::atomic<intptr_t> answer { 0 };
    OneWindow s({ 0, 0, 10, 10 });
    s.w.on = [&](uint32_t m, uintptr_t wp, intptr_t) -> intptr_t {
        if (m == WM_USER + 1) {
            seen.push_back(now_ms());
            return intptr_t(wp * 2);
        }
        return -12345;
    };
    Worker worker([&] {
        sleep_ms(300);
        answer = send_message(s.h, WM_USER + 1, 21, 0);
        sleep_ms(1000);
        post_message(s.h, WM_USER + 1, 1, 0);
    });
    s.drv.advance(200);
    EXPECT_TRUE(seen.empty());
    s.drv.advance(200);
    EXPECT_EQ(seen, (std::vector<uint64_t> { 300 }));
    EXPECT_EQ(answer.load(), 42);
    s.drv.advance(2000);
    EXPECT_EQ(seen, (std::vector<uint64_t> { 300, 1300 }));
    worker.join();
}

// A worker that changes windows itself, instead of posting or sending to the UI thread, is caught
// at the call (in builds with assertions).
TEST(RuntimeDeathTest, WindowCallsFromAnotherThreadAreCaught)
{
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled out";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<std::pair<const char*, std::function<void(Hwnd)>>> calls {
        { "create", [](Hwnd) { make_top(nullptr, { 0, 0, 5, 5 }); } },
        { "show", [](Hwnd h) { show_window(h, SW_HIDE); } },
        { "move", [](Hwnd h) { set_window_pos(h, HWND_TOP, 1, 1, 5, 5, 0); } },
        { "focus", [](Hwnd h) { set_focus(h); } },
        { "capture", [](Hwnd h) { set_capture(h); } },
        { "invalidate", [](Hwnd h) { invalidate_rect(h, nullptr, true); } },
        { "timer", [](Hwnd h) { set_timer(h, 1, 10); } },
        { "pump", [](Hwnd) { run_until_idle(); } },
        { "destroy", [](Hwnd h) { destroy_window(h); } },
    };
    for (const auto& call : calls) {
        EXPECT_DEATH(
            {
                Driver drv;
                Probe w;
                Hwnd h = make_top(&w, { 0, 0, 10, 10 });
                std::thread([&] { call.second(h); }).join();
            },
            "off the UI thread")
            << call.first;
    }
#endif
}

TEST(Runtime, NestedLoopWithNothingToDoFailsInsteadOfHanging)
{
    OneWindow s({ 0, 0, 100, 100 });
    bool closed = false;
    s.w.on = [&](uint32_t m, uintptr_t, intptr_t) -> intptr_t {
        if (m == WM_LBUTTONDOWN)
            run_loop([&] { return closed; }); // a modal loop that waits for the next click
        if (m == WM_RBUTTONDOWN)
            closed = true;
        return -12345;
    };
    EXPECT_THROW(s.drv.click({ 10, 10 }), LoopStuck);
    // With the next action queued, the nested loop gets it and ends.
    closed = false;
    s.drv.batch([&] {
        s.drv.click({ 10, 10 });
        s.drv.right_click({ 10, 10 });
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(loop_depth(), 0);
    (void)s.h;
}

TEST(Runtime, SetCursorPosMovesTheCursorAndProducesAMove)
{
    OneWindow s({ 100, 100, 200, 200 });
    set_cursor_pos({ 150, 160 });
    EXPECT_EQ(get_cursor_pos(), (Point { 150, 160 })); // read at call time, before any pumping
    s.drv.run();
    auto moves = messages_of(s.log, s.h, { WM_MOUSEMOVE });
    ASSERT_EQ(moves.size(), 1u);
    for (auto& l : s.log) {
        if (l.msg == WM_MOUSEMOVE) {
            EXPECT_EQ((Point { get_x_lparam(l.lp), get_y_lparam(l.lp) }), (Point { 50, 60 }));
        }
    }
}

TEST(Runtime, CaptureTakesTheMouseAndClassCursorIsObservable)
{
    Driver drv;
    std::vector<Logged> log;
    Probe a(&log), b(&log);
    Hwnd ha = make_top(&a, { 0, 0, 100, 100 });
    Hwnd hb = make_top(&b, { 100, 0, 200, 100 });
    register_class({ "Crossy", CS_DBLCLKS, Cursor::Cross, {}, false });
    Probe c;
    Hwnd hc = make_child(&c, hb, { 50, 50, 90, 90 }, WS_CHILD | WS_VISIBLE, "Crossy");
    drv.move({ 160, 60 });
    EXPECT_EQ(current_cursor(), Cursor::Cross);
    drv.move({ 20, 20 });
    EXPECT_EQ(current_cursor(), Cursor::Arrow);
    set_capture(ha);
    log.clear();
    drv.move({ 150, 20 });
    EXPECT_EQ(messages_of(log, ha, { WM_MOUSEMOVE }).size(), 1u);
    EXPECT_TRUE(messages_of(log, hb, { WM_MOUSEMOVE }).empty());
    release_capture();
    (void)hc;
}

TEST(Runtime, SetWindowPosVariantsKeepWhatTheyAreToldToKeep)
{
    struct Case {
        const char* name;
        int x, y, cx, cy;
        uint32_t flags;
        Rect rect;        // the child's rectangle afterwards (screen; the frame is at 100,100)
        bool raised;      // moved to the top of its siblings
        bool move, size;  // WM_MOVE / WM_SIZE received
    };
    const Case cases[] = {
        { "move only", 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER, { 105, 106, 145, 126 }, false, true, false },
        { "size only", 0, 0, 70, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE, { 110, 110, 180, 140 }, false, false, true },
        { "move and size, no z-order", 200, 200, 400, 100, SWP_NOZORDER | SWP_NOACTIVATE, { 300, 300, 700, 400 }, false, true, true },
        { "size with a move to the top", 0, 0, 60, 50, SWP_NOMOVE, { 110, 110, 170, 160 }, true, false, true },
        { "nothing changes", 10, 10, 40, 20, SWP_NOZORDER, { 110, 110, 150, 130 }, false, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Driver drv;
        std::vector<Logged> log;
        Probe frame, first, second(&log);
        Hwnd f = make_top(&frame, { 100, 100, 900, 700 });
        Hwnd a = make_child(&first, f, { 0, 0, 30, 30 });
        Hwnd b = make_child(&second, f, { 10, 10, 50, 30 });
        log.clear();
        set_window_pos(b, HWND_TOP, c.x, c.y, c.cx, c.cy, c.flags);
        EXPECT_EQ(get_window_rect(b), c.rect);
        EXPECT_EQ(get_children(f).front(), c.raised ? b : a);
        EXPECT_EQ(messages_of(log, b, { WM_MOVE }).size(), c.move ? 1u : 0u);
        EXPECT_EQ(messages_of(log, b, { WM_SIZE }).size(), c.size ? 1u : 0u);
        for (auto& l : log) {
            if (l.msg == WM_MOVE) { // the new position in the parent's client coordinates
                EXPECT_EQ((Point { get_x_lparam(l.lp), get_y_lparam(l.lp) }), (c.rect.top_left() - Point { 100, 100 }));
            }
            if (l.msg == WM_SIZE) {
                EXPECT_EQ((Point { get_x_lparam(l.lp), get_y_lparam(l.lp) }), (Point { c.rect.width(), c.rect.height() }));
            }
        }
        EXPECT_EQ(client_to_screen(b, { 1, 2 }), (c.rect.top_left() + Point { 1, 2 }));
        EXPECT_EQ(screen_to_client(b, c.rect.top_left()), (Point { 0, 0 }));
    }
    // A top-level window that moves hears about it too.
    Driver drv;
    std::vector<Logged> log;
    Probe main(&log);
    Hwnd m = make_top(&main, { 0, 0, 800, 600 });
    set_window_pos(m, HWND_TOP, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(messages_of(log, m, { WM_MOVE }).size(), 1u);
}

TEST(Runtime, ActivationByShowAndByClick)
{
    Driver drv;
    std::vector<Logged> log;
    Probe main(&log), child, hint, list;
    Hwnd m = make_top(&main, { 0, 0, 800, 600 });
    EXPECT_EQ(get_active_window(), m);
    // Showing a child never activates it.
    Hwnd c = make_child(&child, m, { 10, 10, 100, 100 }, WS_CHILD);
    show_window(c, SW_SHOW);
    EXPECT_EQ(get_active_window(), m);
    // A popup shown with a plain show takes the activation (and the keyboard).
    Hwnd h = make_owned(&hint, m, { 500, 300, 700, 500 }, WS_POPUP);
    show_window(h, SW_SHOW);
    EXPECT_EQ(get_active_window(), h);
    EXPECT_EQ(get_top_level(get_focus()), h);
    // A click on the inactive main window activates it and is still delivered.
    log.clear();
    drv.click({ 300, 300 });
    EXPECT_EQ(get_active_window(), m);
    EXPECT_EQ(messages_of(log, m, { WM_LBUTTONDOWN, WM_LBUTTONUP }), (std::vector<uint32_t> { WM_LBUTTONDOWN, WM_LBUTTONUP }));
    // A popup that answers "no activation" (a dropped list) takes the click but not the activation;
    // "no activation, and eat" swallows the click too.
    for (intptr_t answer : { MA_NOACTIVATE, MA_NOACTIVATEANDEAT }) {
        SCOPED_TRACE(answer);
        std::vector<Logged> list_log;
        Probe popup(&list_log);
        popup.on = [&](uint32_t msg, uintptr_t, intptr_t) -> intptr_t { return msg == WM_MOUSEACTIVATE ? answer : -12345; };
        Hwnd l = make_owned(&popup, m, { 20, 20, 80, 80 }, WS_POPUP);
        show_window(l, SW_SHOWNOACTIVATE);
        drv.advance(1000).click({ 30, 30 });
        EXPECT_EQ(get_active_window(), m);
        EXPECT_EQ(messages_of(list_log, l, { WM_LBUTTONDOWN }).size(), answer == MA_NOACTIVATE ? 1u : 0u);
        destroy_window(l);
    }
    (void)list;
}

TEST(Runtime, SystemKeysMouseFlagsAndNoAltMenuMode)
{
    OneWindow s({ 0, 0, 200, 200 });
    set_focus(s.h);
    struct Case {
        const char* name;
        std::vector<uint32_t> chord;
        std::vector<uint32_t> want; // key messages for the last key of the chord
    };
    const Case cases[] = {
        { "plain key", { 'A' }, { WM_KEYDOWN, WM_KEYUP } },
        { "F10 is a system key", { VK_F10 }, { WM_SYSKEYDOWN, WM_SYSKEYUP } },
        { "Alt+key", { VK_MENU, 'A' }, { WM_SYSKEYDOWN, WM_SYSKEYUP } },
        { "Alt alone", { VK_MENU }, { WM_SYSKEYDOWN, WM_SYSKEYUP } },
        { "Ctrl+key", { VK_CONTROL, 'A' }, { WM_KEYDOWN, WM_KEYUP } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.log.clear();
        for (uint32_t k : c.chord)
            s.drv.key_down(k);
        for (auto it = c.chord.rbegin(); it != c.chord.rend(); ++it)
            s.drv.key_up(*it);
        std::vector<uint32_t> got;
        for (auto& l : s.log)
            if (l.wp == c.chord.back() && l.msg >= WM_KEYDOWN && l.msg <= WM_SYSKEYUP && l.msg != WM_CHAR && l.msg != WM_SYSCHAR)
                got.push_back(l.msg);
        EXPECT_EQ(got, c.want);
    }
    // After Alt alone nothing has changed mode: the next key is a plain key for the same window.
    s.log.clear();
    s.drv.key('B');
    EXPECT_EQ(messages_of(s.log, s.h, { WM_KEYDOWN, WM_CHAR, WM_KEYUP }), (std::vector<uint32_t> { WM_KEYDOWN, WM_CHAR, WM_KEYUP }));
    EXPECT_EQ(get_focus(), s.h);
    // Mouse messages carry the buttons and keys held.
    s.log.clear();
    s.drv.move({ 10, 10 }).key_down(VK_CONTROL).press().move({ 20, 20 }).release().key_up(VK_CONTROL);
    std::vector<uintptr_t> flags;
    for (auto& l : s.log)
        if (l.msg == WM_LBUTTONDOWN || l.msg == WM_MOUSEMOVE || l.msg == WM_LBUTTONUP)
            flags.push_back(l.wp);
    EXPECT_EQ(flags, (std::vector<uintptr_t> { 0, MK_CONTROL | MK_LBUTTON, MK_CONTROL | MK_LBUTTON, MK_CONTROL }));
}

TEST(Runtime, SentMessagesComeBeforePostedOnesAndEnableIsNotified)
{
    OneWindow s({ 0, 0, 100, 100 });
    s.drv.run();
    s.log.clear();
    post_message(s.h, WM_USER + 1);
    Worker worker([&] { send_message(s.h, WM_USER + 2); });
    clock_detail::wait_workers_idle(); // the worker is blocked in its send
    s.drv.run();
    worker.join();
    EXPECT_EQ(messages_of(s.log, s.h, { WM_USER + 1, WM_USER + 2 }), (std::vector<uint32_t> { WM_USER + 2, WM_USER + 1 }));
    s.log.clear();
    enable_window(s.h, false);
    enable_window(s.h, false); // no change, no notification
    enable_window(s.h, true);
    std::vector<uintptr_t> enables;
    for (auto& l : s.log)
        if (l.msg == WM_ENABLE)
            enables.push_back(l.wp);
    EXPECT_EQ(enables, (std::vector<uintptr_t> { 0, 1 }));
}

TEST(Runtime, EraseThenPaintClippedToTheUpdateAreaAndUpdateWindowPaintsAtOnce)
{
    Driver drv;
    std::vector<Logged> log;
    Probe plain(&log), dialog(&log);
    Hwnd w = make_top(&plain, { 0, 0, 100, 100 });
    Hwnd d = make_top(&dialog, { 200, 0, 300, 100 }, WS_POPUP | WS_VISIBLE, "Dialog");
    drv.run();
    // The erase is sent from inside begin_paint, so it is done before anything is drawn.
    EXPECT_EQ(messages_of(log, w, { WM_ERASEBKGND, WM_PAINT }), (std::vector<uint32_t> { WM_PAINT, WM_ERASEBKGND }));
    // A dialog's default erase fills with the face colour; a class without a brush leaves the
    // window see-through until it paints.
    EXPECT_EQ(screen().pixel(250, 50), to_pixel(kColor3DFace));
    EXPECT_EQ(screen().pixel(50, 50), argb(58, 110, 165));

    Rect painted {};
    plain.on = [&](uint32_t m, uintptr_t, intptr_t) -> intptr_t {
        if (m != WM_PAINT)
            return -12345;
        WindowDC dc = begin_paint(w);
        log.push_back({ w, WM_USER, 0, 0 }); // drawing starts
        painted = dc.paint_rect();
        dc->fill_rect(get_client_rect(w), rgb(255, 0, 0)); // clipped to the update area
        return 0;
    };
    struct Case {
        const char* name;
        bool erase;
        std::vector<uint32_t> want;
    };
    const Case cases[] = {
        { "without erase", false, { WM_PAINT, WM_USER } },
        { "with erase", true, { WM_PAINT, WM_ERASEBKGND, WM_USER } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Rect area { 10, 10, 20, 20 };
        invalidate_rect(w, &area, c.erase);
        update_window(w); // paints now, without a message loop
        EXPECT_EQ(messages_of(log, w, { WM_ERASEBKGND, WM_PAINT, WM_USER }), c.want);
        EXPECT_EQ(painted, area);
        EXPECT_EQ(screen().pixel(15, 15), argb(255, 0, 0));
        EXPECT_EQ(screen().pixel(25, 15), argb(58, 110, 165));
        Rect left {};
        EXPECT_FALSE(get_update_rect(w, left));
    }
    (void)d;
}

// The wheel goes to the window under the pointer, whatever has the focus; a child that does not
// scroll passes it up; a capture keeps it; a window disabled behind a modal box gets nothing.
TEST(Runtime, WheelTurnsWhatIsUnderThePointer)
{
    Driver drv;
    std::vector<Logged> log;
    Probe a(&log), b(&log), child(&log), focused(&log);
    Hwnd ha = make_top(&a, { 0, 0, 100, 100 });
    Hwnd hb = make_top(&b, { 100, 0, 300, 100 });
    Hwnd hc = make_child(&child, hb, { 10, 10, 60, 60 });
    Hwnd hf = make_child(&focused, ha, { 0, 0, 50, 50 });
    set_focus(hf);
    auto wheel_at = [&](Point p, int delta) {
        log.clear();
        drv.move(p).then([delta] { inject_mouse_wheel(delta); });
        std::vector<std::pair<Hwnd, int>> got;
        for (auto& l : log)
            if (l.msg == WM_MOUSEWHEEL)
                got.push_back({ l.hwnd, int(int16_t(hi_word(l.wp))) });
        return got;
    };
    using Got = std::vector<std::pair<Hwnd, int>>;
    EXPECT_EQ(wheel_at({ 250, 50 }, -120), (Got { { hb, -120 } }));
    // Over the child: the child first, then (unhandled) its parent; never the focus window.
    EXPECT_EQ(wheel_at({ 120, 20 }, 240), (Got { { hc, 240 }, { hb, 240 } }));
    child.on = [](uint32_t m, uintptr_t, intptr_t) -> intptr_t { return m == WM_MOUSEWHEEL ? 0 : -12345; };
    EXPECT_EQ(wheel_at({ 120, 20 }, 120), (Got { { hc, 120 } }));
    EXPECT_TRUE(wheel_at({ 500, 500 }, 120).empty());   // over no window
    set_capture(ha);
    EXPECT_EQ(wheel_at({ 250, 50 }, -120), (Got { { ha, -120 } }));
    release_capture();
    enable_window(hb, false);
    EXPECT_TRUE(wheel_at({ 250, 50 }, -120).empty());
    enable_window(hb, true);
    // The tilted wheel comes as a message of its own, routed the same way: the child does not
    // take it, so its parent gets it too.
    log.clear();
    drv.move({ 120, 20 }).then([] { inject_mouse_hwheel(120); });
    Got across;
    for (auto& l : log) {
        EXPECT_NE(l.msg, WM_MOUSEWHEEL);
        if (l.msg == WM_MOUSEHWHEEL)
            across.push_back({ l.hwnd, int(int16_t(hi_word(l.wp))) });
    }
    EXPECT_EQ(across, (Got { { hc, 120 }, { hb, 120 } }));
}

// What a desktop reports about its windows reaches the runtime as the window messages would.
TEST(Runtime, DesktopMovesSizesClosesActivatesAndAsksWhereADragStarts)
{
    Driver drv;
    std::vector<Logged> log;
    Probe main(&log), child, box(&log);
    // The main window answers "caption" on its top 20 lines.
    main.on = [&](uint32_t msg, uintptr_t, intptr_t lp) -> intptr_t {
        if (msg != WM_NCHITTEST)
            return -12345;
        return screen_to_client(main.hwnd(), { get_x_lparam(lp), get_y_lparam(lp) }).y < 20 ? HTCAPTION : HTCLIENT;
    };
    Hwnd m = make_top(&main, { 100, 50, 500, 350 }, WS_POPUP | WS_VISIBLE, "Dialog");
    Hwnd c = make_child(&child, m, { 200, 0, 300, 20 });
    (void)c;

    // The window manager moved it: the rectangle follows, children too, with WM_MOVE.
    log.clear();
    native_moved(m, { 130, 60 });
    EXPECT_EQ(get_window_rect(m), (Rect { 130, 60, 530, 360 }));
    EXPECT_EQ(get_window_rect(c), (Rect { 330, 60, 430, 80 }));
    EXPECT_EQ(messages_of(log, m, { WM_MOVE, WM_SIZE }), (std::vector<uint32_t> { WM_MOVE }));
    // Told the place it has already: nothing.
    log.clear();
    native_moved(m, { 130, 60 });
    EXPECT_TRUE(messages_of(log, m, { WM_MOVE }).empty());
    // A new size from the window manager: WM_SIZE, the place kept.
    native_resized(m, { 420, 310 });
    EXPECT_EQ(get_window_rect(m), (Rect { 130, 60, 550, 370 }));
    EXPECT_EQ(messages_of(log, m, { WM_SIZE }), (std::vector<uint32_t> { WM_SIZE }));

    // Where a press starts a move by the window manager: the window's own caption lines only, not
    // a child on them, not its client area, not while it is disabled.
    struct DragCase {
        Point at;
        bool enabled;
        bool drags;
    };
    for (const DragCase& d : { DragCase { { 140, 65 }, true, true }, DragCase { { 340, 65 }, true, false },
             DragCase { { 140, 200 }, true, false }, DragCase { { 140, 65 }, false, false }, DragCase { { 20, 20 }, true, false } }) {
        SCOPED_TRACE(testing::Message() << d.at.x << "," << d.at.y << (d.enabled ? "" : " disabled"));
        enable_window(m, d.enabled);
        EXPECT_EQ(native_drag_area(m, d.at), d.drags);
    }
    enable_window(m, true);

    // Focus given to a window by the window manager activates it; given to a window that a modal
    // box has disabled, it does not.
    Hwnd b = make_owned(&box, m, { 200, 200, 300, 260 });
    EXPECT_EQ(get_active_window(), b);
    drv.then([&] { native_activated(m); });
    EXPECT_EQ(get_active_window(), m);
    drv.then([&] { native_activated(b); });
    enable_window(m, false);
    drv.then([&] { native_activated(m); });
    EXPECT_EQ(get_active_window(), b);
    enable_window(m, true);

    // The window manager's close is a WM_CLOSE to that window, handled in turn.
    log.clear();
    native_close(b);
    run_until_idle();
    EXPECT_EQ(messages_of(log, b, { WM_CLOSE }), (std::vector<uint32_t> { WM_CLOSE }));
    EXPECT_FALSE(is_window(b));
    EXPECT_TRUE(is_window(m));
}

// The window manager's activations take their turn among the clicks read with them. The desktop
// reads, in one go: the main window activated, a click on it, the tool window activated, a click on
// its button. Neither click activates its window again: an activation of the runtime's own is asked
// of the window manager, and one asked for the main window after the learner had gone on to the tool
// window came back while the button there was held, and the click was lost.
TEST(Runtime, WindowManagerActivationTakesItsTurnAmongTheInputReadWithIt)
{
    Driver drv;
    std::vector<Logged> log;
    Probe main(&log), tool(&log);
    Hwnd m = make_top(&main, { 0, 0, 800, 600 });
    Hwnd t = make_owned(&tool, m, { 820, 300, 1000, 560 });
    Button next;
    Hwnd b = next.create(t, { 10, 10, 90, 40 }, WS_VISIBLE | BS_PUSHBUTTON, 7, "下一题");
    set_active_window(t);
    log.clear();
    drv.then([&] {
        native_activated(m);
        inject_mouse_move({ 400, 300 });
        inject_mouse_button(MouseButton::Left, true);
        inject_mouse_button(MouseButton::Left, false);
        native_activated(t);
        inject_mouse_move(qxvtest::center_of(b));
        inject_mouse_button(MouseButton::Left, true);
        inject_mouse_button(MouseButton::Left, false);
    });
    using Seen = std::vector<std::pair<Hwnd, uint32_t>>;
    Seen seen; // activations, the press on the main window and the button's click, in order
    for (const Logged& l : log) {
        bool activated = l.msg == WM_ACTIVATE && l.wp != WA_INACTIVE;
        bool clicked = l.msg == WM_COMMAND && hi_word(l.wp) == BN_CLICKED;
        if (activated || clicked || l.msg == WM_LBUTTONDOWN || l.msg == WM_MOUSEACTIVATE)
            seen.push_back({ l.hwnd, l.msg });
    }
    EXPECT_EQ(seen, (Seen { { m, WM_ACTIVATE }, { m, WM_LBUTTONDOWN }, { t, WM_ACTIVATE }, { t, WM_COMMAND } }));
    EXPECT_EQ(get_active_window(), t);
}

} // namespace runtime_test
