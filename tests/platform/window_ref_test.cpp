// Links to windows that can go first: WindowRef, the runtime's own bookkeeping (capture, focus,
// timers, hover tracking, double clicks, the window under the cursor) and a dialog's controls, each
// used again after the window went. The victims delete themselves on their final call, so a stale
// pointer anywhere shows as a use after free in the sanitizer build.
#include "platform/controls/button.h"
#include "platform/controls/dialog.h"
#include "platform/runtime/driver.h"
#include "platform/runtime/runtime.h"
#include "support/test_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace window_ref_test {

using namespace plat;

struct Seen {
    Hwnd hwnd;
    uint32_t msg;
};

// Records every message into a shared log; deletes itself on its final call when told to.
class Logger : public Window {
public:
    explicit Logger(std::vector<Seen>& log, bool self_deleting = false)
        : m_log(log)
        , m_self_deleting(self_deleting)
    {
    }
    intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
    {
        m_log.push_back({ hwnd(), msg });
        return Window::window_proc(msg, wp, lp);
    }
    void post_nc_destroy() override
    {
        if (m_self_deleting)
            delete this;
    }

private:
    std::vector<Seen>& m_log;
    bool m_self_deleting;
};

Hwnd make(Window* w, Hwnd parent, Rect r, uint32_t style)
{
    return qxvtest::make_window(w, parent, r, style | WS_VISIBLE);
}

bool seen(const std::vector<Seen>& log, size_t from, Hwnd h, uint32_t msg = 0)
{
    for (size_t i = from; i < log.size(); ++i)
        if (log[i].hwnd == h && (!msg || log[i].msg == msg))
            return true;
    return false;
}

TEST(WindowRef, FollowsTheObjectWhateverEndsIt)
{
    Driver drv;
    std::vector<Seen> log;

    // Taken before the window exists, it gives the handle once there is one.
    auto* self_deleting = new Logger(log, true);
    WindowRef<Logger> ref(self_deleting);
    WindowRef<Window> as_base = ref;
    EXPECT_EQ(ref.get(), self_deleting);
    EXPECT_EQ(ref.hwnd(), kNoWindow);
    Hwnd h = make(self_deleting, kNoWindow, { 0, 0, 50, 50 }, WS_POPUP);
    EXPECT_EQ(ref.hwnd(), h);
    EXPECT_EQ(as_base, self_deleting);
    // Destroying the window deletes the object: every copy of the link reads null.
    destroy_window(h);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(as_base.hwnd(), kNoWindow);
    EXPECT_EQ(ref.operator->(), nullptr);

    // An owner deleting the object takes its window with it.
    auto owned = std::make_unique<Logger>(log);
    WindowRef<Logger> to_owned(owned.get());
    Hwnd ho = make(owned.get(), kNoWindow, { 0, 0, 50, 50 }, WS_POPUP);
    owned.reset();
    EXPECT_FALSE(to_owned);
    EXPECT_FALSE(is_window(ho));

    // A window destroyed under a living object: the object is still there, without a handle.
    Logger kept(log);
    WindowRef<Logger> to_kept(&kept);
    destroy_window(make(&kept, kNoWindow, { 0, 0, 50, 50 }, WS_POPUP));
    EXPECT_EQ(to_kept.get(), &kept);
    EXPECT_EQ(to_kept.hwnd(), kNoWindow);

    WindowRef<Logger> none;
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(none.hwnd(), kNoWindow);
}

// Each case makes the runtime (or a dialog) refer to a self-deleting window, destroys it, then uses
// the runtime as the program would next. Nothing may reach the victim's handle afterwards.
TEST(WindowRef, AWindowDestroyedWhileReferredToIsSafeOnNextUse)
{
    struct Case {
        const char* name;
        // Makes the reference to the victim (a child of `frame` at (10, 10)-(60, 60) on screen).
        std::function<void(Driver&, Hwnd frame, Hwnd victim)> refer;
        // Uses the runtime after the victim went and checks the outcome.
        std::function<void(Driver&, Hwnd frame, Hwnd victim)> use;
    };
    const Case cases[] = {
        { "capture holder",
            [](Driver& drv, Hwnd, Hwnd v) { drv.move({ 20, 20 }).press(); set_capture(v); },
            [](Driver& drv, Hwnd frame, Hwnd) {
                EXPECT_EQ(get_capture(), kNoWindow);
                drv.move({ 200, 150 }).release();
                EXPECT_EQ(window_from_point({ 200, 150 }), frame);
            } },
        { "focus",
            [](Driver&, Hwnd, Hwnd v) { set_focus(v); },
            [](Driver& drv, Hwnd frame, Hwnd) {
                EXPECT_EQ(get_focus(), frame);
                drv.key('A');
            } },
        { "timer target",
            [](Driver&, Hwnd, Hwnd v) { set_timer(v, 7, 10); },
            [](Driver& drv, Hwnd, Hwnd v) {
                drv.advance(100);
                EXPECT_FALSE(kill_timer(v, 7));
                EXPECT_EQ(set_timer(v, 7, 10), 0u);
            } },
        { "hover and leave tracking",
            [](Driver& drv, Hwnd, Hwnd v) { drv.move({ 30, 30 }); track_mouse_event(v, TME_HOVER | TME_LEAVE, 5); },
            [](Driver& drv, Hwnd, Hwnd) { drv.advance(50).move({ 300, 200 }).advance(50); } },
        { "window under the cursor",
            [](Driver& drv, Hwnd, Hwnd) { drv.move({ 30, 30 }); },
            [](Driver& drv, Hwnd frame, Hwnd) {
                drv.move({ 31, 31 });
                EXPECT_EQ(window_from_point({ 31, 31 }), frame);
            } },
        { "first press of a double click",
            [](Driver& drv, Hwnd, Hwnd) { drv.click({ 30, 30 }); },
            [](Driver& drv, Hwnd frame, Hwnd) {
                // A new window in the same place takes a second press as a first one.
                std::vector<Seen> mine;
                Logger fresh(mine);
                Hwnd f = make(&fresh, frame, { 10, 10, 60, 60 }, WS_CHILD);
                drv.click({ 30, 30 });
                EXPECT_TRUE(seen(mine, 0, f, WM_LBUTTONDOWN));
                EXPECT_FALSE(seen(mine, 0, f, WM_LBUTTONDBLCLK));
            } },
        { "active popup",
            [](Driver&, Hwnd, Hwnd v) { set_active_window(v); },
            [](Driver& drv, Hwnd frame, Hwnd) {
                EXPECT_NE(get_active_window(), kNoWindow);
                drv.click({ 200, 150 });
                EXPECT_EQ(get_active_window(), frame);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Driver drv({ 400, 300 });
        std::vector<Seen> log;
        Logger frame_obj(log);
        Hwnd frame = make(&frame_obj, kNoWindow, { 0, 0, 400, 300 }, WS_POPUP);
        auto* victim = new Logger(log, true);
        WindowRef<Logger> ref(victim);
        const bool popup = std::string(c.name) == "active popup";
        Hwnd v = popup ? make(victim, frame, { 10, 10, 60, 60 }, WS_POPUP)
                       : make(victim, frame, { 10, 10, 60, 60 }, WS_CHILD | WS_TABSTOP);
        ASSERT_TRUE(v);
        drv.run();
        c.refer(drv, frame, v);
        drv.run();
        destroy_window(v);
        ASSERT_FALSE(ref);
        size_t after = log.size();
        c.use(drv, frame, v);
        drv.run();
        EXPECT_FALSE(seen(log, after, v)) << "a message reached the destroyed window";
        EXPECT_EQ(window_handler(v), nullptr);
    }
}

TEST(WindowRef, ADialogForgetsAControlObjectDeletedBeforeIt)
{
    Driver drv;
    DialogTemplate t(WindowKind::child());
    t.style = WS_POPUP | WS_VISIBLE;
    t.cx = 200;
    t.cy = 100;
    const uint32_t v = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    t.items = { { "Button", "One", 1, 10, 10, 50, 14, v, 0 }, { "Button", "Two", 2, 70, 10, 50, 14, v, 0 } };

    // Bound, then deleted before the dialog is made: the item gets a standard button instead.
    auto early = std::make_unique<Button>();
    auto late = std::make_unique<Button>();
    Dialog dlg(t);
    dlg.bind_control(1, *early);
    dlg.bind_control(2, *late);
    early.reset();
    ASSERT_TRUE(dlg.create(kNoWindow));
    Hwnd one = get_dlg_item(dlg.hwnd(), 1);
    ASSERT_TRUE(one);
    EXPECT_NE(window_handler(one), nullptr);
    EXPECT_EQ(dlg.control(2), late.get());

    // Deleted while the dialog lives: its window goes, the dialog answers null and navigation and
    // clicks go on without it.
    late.reset();
    EXPECT_EQ(dlg.control(2), nullptr);
    EXPECT_EQ(get_dlg_item(dlg.hwnd(), 2), kNoWindow);
    set_focus(one);
    drv.key(VK_TAB).key(VK_TAB);
    EXPECT_EQ(get_focus(), one);
    Rect r = get_window_rect(one);
    drv.click({ r.left + 2, r.top + 2 });
}

} // namespace window_ref_test
