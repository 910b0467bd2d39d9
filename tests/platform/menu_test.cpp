// Popup menus: choosing, dismissing, the keyboard, placement, notifications, the resource table,
// and the nested loop that keeps the program's timers and messages running.
#include "control_fixture.h"

#include "platform/base/clock.h"
#include "platform/popups/menu.h"

#include <gtest/gtest.h>

#include <atomic>

namespace menu_test {

using namespace plat;
using namespace ctltest;

// With TPM_RETURNCMD the chosen id comes back from track_popup_menu itself. TPM_NONOTIFY keeps the
// menu messages from the frame, and TPM_RIGHTBUTTON lets the right button choose as well as the
// left.
constexpr uint32_t kQuestionFlags = TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD; // 0x182

// Menu 274 as the questions know it: a bar whose one popup holds the items.
Menu layers_menu()
{
    // The tests address items by position, and separators count: 2 is 32900, 3 a separator, 4 is
    // 33702, 5 the greyed 33703 and 7 is 33709. Inserting an item here shifts the indexes and the
    // key counts they rely on.
    return Menu { Menu::popup("TUC",
        Menu {
            Menu::item(33062, "新图层 . . ."),
            Menu::item(32808, "复制图层 . . ."),
            Menu::item(32900, "删除图层"),
            Menu::separator(),
            Menu::item(33702, "新图层组 . . ."),
            Menu::item(33703, "新组自链接的 . . .", MF_GRAYED),
            Menu::separator(),
            Menu::item(33709, "调板选项 . . ."),
        }) };
}

// A frame whose right-button press opens a popup menu at the cursor, one pixel lower, as the
// question hooks do.
struct MenuScene {
    // Declared first, so it is constructed before the frame and destroyed after it.
    Driver drv;
    // Its window_proc is re-entered: while the right press is still inside track_popup_menu, the
    // menu's loop delivers further messages to the same frame, and these are recorded and passed
    // to on_message too.
    struct Frame : Window {
        MenuScene* scene { nullptr };
        std::vector<uint32_t> msgs;
        int downs { 0 };
        intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
        {
            msgs.push_back(msg);
            if (msg == WM_LBUTTONDOWN)
                ++downs;
            // The result is stored only once the menu has closed, so `results` gets one entry per
            // menu opened, in the order they closed. A right press that opens a menu returns here
            // and reaches neither on_message nor the base class.
            if (msg == WM_RBUTTONDOWN && scene->menu) {
                Point c = get_cursor_pos();
                scene->results.push_back(track_popup_menu(*scene->menu, scene->flags, c.x, c.y + 1, hwnd()));
                return 0;
            }
            if (scene->on_message)
                scene->on_message(msg, wp, lp);
            return Window::window_proc(msg, wp, lp);
        }
    } frame;
    Hwnd f { 0 };
    MenuRef menu;
    uint32_t flags { kQuestionFlags };
    std::vector<uint32_t> results;
    std::function<void(uint32_t, uintptr_t, intptr_t)> on_message;

    MenuScene()
    {
        // window_proc dereferences `scene` for nearly every message, so it must be set before the
        // window exists and can receive one.
        frame.scene = this;
        CreateParams cp(WindowKind::child());
        cp.handler = &frame;
        cp.style = WS_POPUP | WS_VISIBLE;
        cp.rect = { 0, 0, 1280, 800 }; // the whole screen, so menus can be opened near its edges
        f = create_window(cp);
        // The bar is a temporary; the reference to its popup is what the scene keeps. The frame
        // reads `menu` at each right press, so a test may replace it before clicking.
        menu = layers_menu().sub_menu(0);
    }
    // A callback may refer to locals of the test declared after the scene, which are gone by now.
    // Clearing it keeps messages sent while the frame is torn down from reaching them.
    ~MenuScene() { on_message = nullptr; }

    // Queues, inside the menu's loop, a click of `button` on item `index` of the deepest open menu.
    void pick(int index, MouseButton button = MouseButton::Left)
    {
        // The item is looked up when the step runs, not when pick() is called, because the menu is
        // not open yet at that point. For the same reason the arguments are captured by value.
        drv.then([index, button] {
            auto open = open_popup_menus();
            ASSERT_FALSE(open.empty());
            Point at = centre(open.back().items.at(size_t(index)).rect);
            inject_mouse_move(at);
            inject_mouse_button(button, true);
            inject_mouse_button(button, false);
        });
    }
    void keys(std::initializer_list<uint32_t> vks)
    {
        // The list's backing array does not outlive the call, while the step runs later, so the
        // keys are copied into a vector the step owns.
        std::vector<uint32_t> v(vks);
        drv.then([v] {
            for (uint32_t k : v) {
                inject_key(k, true);
                inject_key(k, false);
            }
        });
    }
};

TEST(PopupMenu, ReleaseOverAnEnabledCommandChoosesIt)
{
    struct Case {
        const char* name;
        uint32_t flags;
        std::function<void(MenuScene&)> act;
        uint32_t result;
    };
    // Rows whose first action must not choose anything need a second one to end the loop. Without
    // TPM_RIGHTBUTTON the right click is ignored and Esc gives 0; after the separator at 3, the
    // pick of 4 gives 33702; after the greyed item at 5, the pick of 7 gives 33709.
    const Case cases[] = {
        { "left click", kQuestionFlags, [](MenuScene& s) { s.pick(2); }, 32900 },
        { "right click with TPM_RIGHTBUTTON", kQuestionFlags, [](MenuScene& s) { s.pick(1, MouseButton::Right); }, 32808 },
        { "right click without it", TPM_NONOTIFY | TPM_RETURNCMD, [](MenuScene& s) { s.pick(1, MouseButton::Right); s.keys({ VK_ESCAPE }); }, 0 },
        { "a separator leaves the menu open", kQuestionFlags, [](MenuScene& s) { s.pick(3); s.pick(4); }, 33702 },
        { "a greyed item leaves the menu open", kQuestionFlags, [](MenuScene& s) { s.pick(5); s.pick(7); }, 33709 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuScene s;
        s.flags = c.flags;
        // The right click does not finish until the menu closes, so the actions that close it are
        // queued in the same batch.
        s.drv.batch([&] {
            s.drv.right_click({ 200, 150 }); // its release falls just above the menu: nothing happens
            c.act(s);
        });
        // Exactly one entry also shows that no click on the menu fell through to the frame, where
        // a right press would have opened a second menu.
        EXPECT_EQ(s.results, (std::vector<uint32_t> { c.result }));
        EXPECT_TRUE(open_popup_menus().empty());
        EXPECT_EQ(loop_depth(), 0);
        EXPECT_EQ(get_capture(), kNoWindow);
    }
}

TEST(PopupMenu, PressOutsideDismissesAndIsSwallowedEscDismissesToo)
{
    MenuScene s;
    s.drv.batch([&] {
        s.drv.right_click({ 200, 150 });
        s.drv.click({ 600, 500 }); // on the frame, outside the menu
    });
    EXPECT_EQ(s.results, (std::vector<uint32_t> { 0 }));
    EXPECT_EQ(s.frame.downs, 0);
    // Only the press was taken: the frame gets the next click.
    s.drv.advance(1000).click({ 600, 500 });
    EXPECT_EQ(s.frame.downs, 1);

    s.drv.batch([&] {
        s.drv.right_click({ 200, 150 });
        s.keys({ VK_DOWN, VK_ESCAPE });
    });
    // Results add up over both batches. Down had lit the first item, yet Esc answers 0 and not
    // that item's id.
    EXPECT_EQ(s.results, (std::vector<uint32_t> { 0, 0 }));
}

TEST(PopupMenu, KeyboardSkipsSeparatorsAndWraps)
{
    struct Case {
        const char* name;
        std::vector<uint32_t> keys;
        uint32_t result;
    };
    // Four Downs light 0, 1, 2 and then 4, passing the separator at 3, hence 33702. Two Ups light
    // 7 and then 5, passing the separator at 6: a greyed item is a stop for the keyboard, since
    // skipping it would make Enter answer 33702 instead of leaving the menu open for Esc.
    const Case cases[] = {
        { "down, enter", { VK_DOWN, VK_RETURN }, 33062 },
        { "down four times crosses a separator", { VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN }, 33702 },
        { "up from nothing is the last item", { VK_UP, VK_RETURN }, 33709 },
        { "down past the end wraps", { VK_UP, VK_DOWN, VK_RETURN }, 33062 },
        { "enter on a greyed item does nothing", { VK_UP, VK_UP, VK_RETURN, VK_ESCAPE }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuScene s;
        s.drv.batch([&] {
            s.drv.right_click({ 200, 150 });
            s.drv.then([k = c.keys] {
                for (uint32_t vk : k) {
                    inject_key(vk, true);
                    inject_key(vk, false);
                }
            });
        });
        EXPECT_EQ(s.results, (std::vector<uint32_t> { c.result }));
    }
}

TEST(PopupMenu, PlacementByAlignmentKeptOnTheScreen)
{
    struct Case {
        const char* name;
        uint32_t flags;
        Point at;
        const char* expect; // which corner lies at the point
    };
    // In the last two rows only 10 pixels remain beyond the point on a 1280 x 800 screen. The menu
    // flips to the other side of the point instead of sliding along the edge: opened at x 1270,
    // its right edge is 1270, not 1280.
    const Case cases[] = {
        { "left, top", kQuestionFlags, { 200, 150 }, "top-left" },
        { "right-aligned", kQuestionFlags | TPM_RIGHTALIGN, { 600, 150 }, "top-right" },
        { "bottom-aligned (bank III)", kQuestionFlags | TPM_BOTTOMALIGN, { 200, 500 }, "bottom-left" },
        { "right and bottom", kQuestionFlags | TPM_RIGHTALIGN | TPM_BOTTOMALIGN, { 600, 500 }, "bottom-right" },
        { "near the right edge", kQuestionFlags, { 1270, 150 }, "top-right" },
        { "near the bottom edge", kQuestionFlags, { 200, 790 }, "bottom-left" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuScene s;
        s.flags = c.flags;
        Rect seen {};
        std::vector<Rect> seen_items;
        s.drv.batch([&] {
            // The frame opens the menu one pixel below the cursor, so clicking one pixel higher
            // puts it exactly at c.at.
            s.drv.right_click({ c.at.x, c.at.y - 1 });
            s.drv.then([&] {
                // The rectangles can be read only while the menu is open, so they are copied out
                // before end_menu() ends the loop.
                OpenMenu open = open_popup_menus().at(0);
                for (const OpenMenuItem& it : open.items)
                    seen_items.push_back(it.rect);
                seen = open.rect;
                end_menu();
            });
        });
        // The layout and placement a planner computes before opening are the ones the menu takes.
        PopupLayout layout = layout_popup_menu(*s.menu);
        EXPECT_EQ(place_popup_menu(layout.size, c.at, c.flags, screen_size()), seen);
        ASSERT_EQ(layout.items.size(), seen_items.size());
        // Layout rectangles are relative to the menu's own corner, while those of the open menu
        // are on the screen; the offset brings them together.
        for (size_t i = 0; i < seen_items.size(); ++i)
            EXPECT_EQ(layout.items[i].offset(seen.top_left()), seen_items[i]) << "item " << i;
        std::string corner = c.expect;
        Point p = c.at;
        if (corner == "top-left") {
            EXPECT_EQ(seen.top_left(), p);
        } else if (corner == "top-right") {
            EXPECT_EQ((Point { seen.right, seen.top }), p);
        } else if (corner == "bottom-left") {
            EXPECT_EQ((Point { seen.left, seen.bottom }), p);
        } else if (corner == "bottom-right") {
            EXPECT_EQ((Point { seen.right, seen.bottom }), p);
        }
        EXPECT_GE(seen.left, 0);
        EXPECT_GE(seen.top, 0);
        EXPECT_LE(seen.right, 1280);
        EXPECT_LE(seen.bottom, 800);
    }
}

TEST(PopupMenu, HighlightFollowsThePointer)
{
    MenuScene s;
    std::vector<int> highlights;
    s.drv.batch([&] {
        s.drv.right_click({ 200, 150 });
        s.drv.then([&] {
            auto m = open_popup_menus().at(0);
            highlights.push_back(m.highlighted);
            inject_mouse_move(centre(m.items[1].rect));
        });
        // Each step reads what the move in the step before it caused. The first reads -1 because
        // the pointer still rests just above the menu.
        s.drv.then([&] {
            auto m = open_popup_menus().at(0);
            highlights.push_back(m.highlighted);
            inject_mouse_move(centre(m.items[3].rect)); // a separator: nothing lit
        });
        s.drv.then([&] {
            highlights.push_back(open_popup_menus().at(0).highlighted);
            end_menu();
        });
    });
    EXPECT_EQ(highlights, (std::vector<int> { -1, 1, -1 }));
}

TEST(PopupMenu, NotificationsUnlessToldNot)
{
    struct Case {
        const char* name;
        uint32_t flags;
        uint32_t answer;
        bool notified;
        bool command_posted;
    };
    // Without TPM_RETURNCMD the return value is just 1 for success, and the id travels in
    // WM_COMMAND. TPM_NONOTIFY suppresses that message too, so in the last row the choice reaches
    // the frame in neither way.
    const Case cases[] = {
        { "the questions' flags", kQuestionFlags, 32900, false, false },
        { "return command only", TPM_RETURNCMD, 32900, true, false },
        { "plain", 0, 1, true, true },
        { "no notify", TPM_NONOTIFY, 1, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuScene s;
        s.flags = c.flags;
        s.drv.batch([&] {
            s.drv.right_click({ 200, 150 });
            s.pick(2);
        });
        EXPECT_EQ(s.results, (std::vector<uint32_t> { c.answer }));
        auto has = [&](uint32_t m) { return std::count(s.frame.msgs.begin(), s.frame.msgs.end(), m) > 0; };
        EXPECT_EQ(has(WM_ENTERMENULOOP), c.notified);
        EXPECT_EQ(has(WM_INITMENUPOPUP), c.notified);
        EXPECT_EQ(has(WM_MENUSELECT), c.notified);
        EXPECT_EQ(has(WM_EXITMENULOOP), c.notified);
        EXPECT_EQ(has(WM_COMMAND), c.command_posted);
    }
}

TEST(PopupMenu, LoopKeepsTimersPostedAndSentMessagesRunning)
{
    MenuScene s;
    int ticks = 0, posted = 0;
    intptr_t answer = 0;
    s.on_message = [&](uint32_t msg, uintptr_t wp, intptr_t) {
        if (msg == WM_TIMER && wp == 100)
            ++ticks;
        if (msg == WM_USER)
            ++posted;
    };
    // The menu stays open for 2000 ms, so an 800 ms timer fires at 800 and 1600, which gives the
    // two ticks expected below.
    set_timer(s.f, 100, 800);
    std::atomic<bool> sent { false };
    Worker worker;
    s.drv.batch([&] {
        s.drv.right_click({ 200, 150 });
        s.drv.then([&] {
            post_message(s.f, WM_USER);
            // The send blocks the worker until the frame's thread has handled it, which here can
            // happen only inside the menu's loop. WM_USER + 1 keeps it out of the `posted` count.
            worker = Worker([&] {
                answer = send_message(s.f, WM_USER + 1, 0, 0); // a replay thread's send
                sent = true;
            });
        });
        s.drv.advance(2000);
        s.drv.then([&] {
            EXPECT_EQ(open_popup_menus().size(), 1u); // still open
            end_menu();
        });
    });
    // Joining first makes sure the worker has finished writing `answer` and `sent` before the
    // locals go away.
    worker.join();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(sent);
    EXPECT_EQ(s.results, (std::vector<uint32_t> { 0 }));
    (void)answer;
}

TEST(PopupMenu, SubmenusOpenByHoverClickAndKeys)
{
    MenuScene s;
    Menu m {
        Menu::item(1, "一"),
        Menu::popup("更多", Menu { Menu::item(21, "甲"), Menu::item(22, "乙") }),
        Menu::item(3, "三"),
    };
    s.menu = std::make_shared<Menu>(m);
    // Hover: the submenu opens after the delay; choose its second item.
    s.drv.batch([&] {
        s.drv.right_click({ 200, 150 });
        s.drv.then([&] { inject_mouse_move(centre(open_popup_menus().at(0).items[1].rect)); });
        s.drv.advance(500);
        s.drv.then([&] { ASSERT_EQ(open_popup_menus().size(), 2u); });
        s.pick(1);
    });
    // Keys: Down to the submenu item, Right opens it on its first item, Left closes it again.
    s.drv.advance(1000).batch([&] {
        s.drv.right_click({ 200, 150 });
        // Two Downs reach the submenu item at 1; Right and Left open and close it with that item
        // still lit, so the next Down reaches item 3. Without Left, Enter takes the submenu's
        // first item, 21.
        s.keys({ VK_DOWN, VK_DOWN, VK_RIGHT, VK_LEFT, VK_DOWN, VK_RETURN });
    });
    s.drv.advance(1000).batch([&] {
        s.drv.right_click({ 200, 150 });
        s.keys({ VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN });
    });
    EXPECT_EQ(s.results, (std::vector<uint32_t> { 22, 3, 21 }));
}

TEST(PopupMenu, ResourceTableGivesFreshCopiesWithTextsAsWritten)
{
    // The table outlives a single test, so it is emptied at both ends to keep entries from passing
    // between tests.
    clear_menu_resources();
    register_menu_resource(296,
        Menu { Menu::popup("TUC",
            Menu { Menu::item(33703, "新组自链接的 . . ."), Menu::separator(), Menu::item(33703, "合并链接图层"), Menu::item(33688, "画笔工具   B") }) });
    EXPECT_EQ(load_menu(999), nullptr);
    MenuRef bar = load_menu(296);
    ASSERT_NE(bar, nullptr);
    MenuRef sub = bar->sub_menu(0);
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->size(), 4u);
    EXPECT_EQ(sub->items()[3].text, "画笔工具   B");
    EXPECT_TRUE(sub->items()[1].separator());
    // Changing a loaded copy leaves the table alone.
    sub->enable_item(33703, false);
    EXPECT_TRUE(load_menu(296)->sub_menu(0)->items()[0].enabled());

    // Both items with the same id answer that id.
    for (int index : { 0, 2 }) {
        // Positions 0 and 2 carry the same id with a separator between them. A new scene for each
        // starts with empty results.
        MenuScene s;
        s.menu = load_menu(296)->sub_menu(0);
        s.drv.batch([&] {
            s.drv.right_click({ 200, 150 });
            s.pick(index);
        });
        EXPECT_EQ(s.results, (std::vector<uint32_t> { 33703 }));
    }
    clear_menu_resources();
}

} // namespace menu_test
