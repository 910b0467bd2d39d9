// Nested loops and re-entrancy: a window destroyed under a popup menu's loop, while its handler that
// opened the menu is still on the stack, is finished only after that handler returns.
#include "control_fixture.h"

#include "platform/base/clock.h"
#include "platform/controls/dialog.h"
#include "platform/controls/msgbox.h"
#include "platform/popups/menu.h"

#include <gtest/gtest.h>

namespace nested_loop_test {

using namespace plat;
using namespace ctltest;

TEST(NestedLoop, WindowDestroyedUnderAMenuIsFinishedAfterItsHandlerReturns)
{
    Driver drv;
    struct Frame : Window {
        std::vector<std::string> events;
        uint32_t answer { 99 };
        intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
        {
            if (msg == WM_RBUTTONDOWN) {
                Menu m { Menu::item(1, "一"), Menu::item(2, "二") };
                Point c = get_cursor_pos();
                answer = track_popup_menu(m, TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD, c.x, c.y + 1, hwnd());
                events.push_back(hwnd() ? "returned, window alive" : "returned, window gone");
                return 0;
            }
            return Window::window_proc(msg, wp, lp);
        }
        void post_nc_destroy() override { events.push_back("final call"); }
    } frame;
    Hwnd f = qxvtest::create_test_window(frame, { 0, 0, 400, 300 });
    // Something else (a timer of the program, say) destroys the frame while the menu is open.
    struct Killer : Window {
        Hwnd victim { 0 };
        intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
        {
            if (msg == WM_TIMER) {
                kill_timer(hwnd(), wp);
                destroy_window_of(victim);
            }
            return Window::window_proc(msg, wp, lp);
        }
        static void destroy_window_of(Hwnd h) { plat::destroy_window(h); }
    } killer;
    killer.victim = f;
    Hwnd k = qxvtest::make_window(&killer, kNoWindow, {}, WS_POPUP);
    drv.batch([&] {
        drv.right_click({ 100, 100 });
        drv.then([&] {
            EXPECT_EQ(open_popup_menus().size(), 1u);
            set_timer(k, 1, 50);
        });
        drv.advance(100);
    });
    EXPECT_FALSE(is_window(f));
    EXPECT_EQ(frame.answer, 0u); // the menu went with its owner
    EXPECT_EQ(frame.events, (std::vector<std::string> { "returned, window gone", "final call" }));
    EXPECT_TRUE(open_popup_menus().empty());
    EXPECT_EQ(loop_depth(), 0);
}

TEST(NestedLoop, LoopsNestAndEachKeepsTheProgramRunning)
{
    // A modal dialog, a message box inside it, a menu inside that: timers tick at every depth.
    Driver drv;
    auto saved = set_message_box_display(MessageBoxDisplay::Window);
    Parent owner;
    Hwnd o = make_parent(owner, { 0, 0, 800, 600 });
    struct Ticker : Window {
        std::vector<int> depths;
        intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
        {
            if (msg == WM_TIMER)
                depths.push_back(loop_depth());
            return Window::window_proc(msg, wp, lp);
        }
    } ticker;
    Hwnd t = qxvtest::make_window(&ticker, kNoWindow, {}, WS_POPUP);
    set_timer(t, 1, 100);
    DialogTemplate tpl(WindowKind::child());
    tpl.style = WS_POPUP;
    tpl.cx = 100;
    tpl.cy = 60;
    Dialog dlg(tpl);
    int dialog_result = 0, box_answer = 0;
    uint32_t menu_answer = 1;
    drv.batch([&] {
        drv.then([&] { dialog_result = dlg.do_modal(o); });
        drv.advance(100);
        drv.then([&] { box_answer = message_box(dlg.hwnd(), "两层"); });
        drv.advance(100);
        drv.then([&] { menu_answer = track_popup_menu(Menu { Menu::item(5, "五") }, TPM_RETURNCMD, 10, 10, get_active_window()); });
        drv.advance(100);
        drv.then([] { end_menu(); });
        drv.then([] { inject_key(VK_RETURN, true); inject_key(VK_RETURN, false); }); // answers the box
        drv.then([&] { dlg.end_dialog(7); });
    });
    set_message_box_display(saved);
    EXPECT_EQ(ticker.depths, (std::vector<int> { 2, 3, 4 }));
    EXPECT_EQ(menu_answer, 0u);
    EXPECT_EQ(box_answer, IDOK);
    EXPECT_EQ(dialog_result, 7);
    EXPECT_TRUE(is_window_enabled(o));
    clear_message_box_log();
}

} // namespace nested_loop_test
