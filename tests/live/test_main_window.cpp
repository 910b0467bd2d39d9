// The main window on the desktop: dragged by its drawn title strip (input then lands where it is),
// minimised by its drawn button and restored by the window manager.
#include "live_test.h"

namespace live {
namespace test_main_window {

TEST_F(LiveTest, DragByTheTitleStripMovesTheWindowAndItsInput)
{
    Start(1366, 768);
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    const Rect start = main->rect;

    // Drag the strip (beside the title picture's text, away from the two buttons) by (-100, +30).
    auto follows = [&] {
        for (const WindowInfo& w : session->windows())
            if (w.client == main->client)
                return !(w.rect == start);
        return false;
    };
    EXPECT_TRUE(desk().drag_window(start.x + 700, start.y + 20, start.x + 600, start.y + 50, follows))
        << session->report("the window did not follow a drag of its title strip");
    Rect moved { start.x - 100, start.y + 30, start.w, start.h };
    EXPECT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == main->client && w.rect == moved; }))
        << session->report("the main window did not follow the drag to " + to_string(moved));
    EXPECT_TRUE(session->wait_pixels({ moved.x + 10, moved.y + 1, 1, 1 }, [](const Image& img) { return img.at(0, 0) == kFrameBand; }))
        << session->report("the moved window is not painted at its new place");
    // The program knows where it is: a toolbar click at the new place opens the exercise list
    // (its chapter menu pane is white-blue under the toolbar).
    Image before = desk().grab({ moved.x + 260, moved.y + 130, 700, 300 });
    ClickIn(moved, Toolbar(66), 61); // 我要练习
    EXPECT_TRUE(session->wait_pixels({ moved.x + 260, moved.y + 130, 700, 300 },
        [&](const Image& img) { return img.hash() != before.hash(); }))
        << session->report("a click at the moved window's toolbar did nothing");
}

TEST_F(LiveTest, DrawnMinimiseButtonMinimisesAndTheWindowManagerRestores)
{
    Start(1366, 768);
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    const Rect moved = main->rect;
    // The drawn minimise button: the window manager iconifies the window. The pointer rests on it
    // until it shows its hover picture (the program has the pointer), then presses it.
    Rect button { moved.x + moved.w - 82, moved.y + 7, 34, 25 };
    uint64_t out = desk().grab(button).hash();
    desk().move(button.x + 17, button.y + 12);
    EXPECT_TRUE(session->wait_pixels(button, [&](const Image& img) { return img.hash() != out; }))
        << session->report("the minimise button shows no hover picture");
    desk().button(1, true);
    desk().button(1, false);
    EXPECT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == main->client && w.iconic && !w.viewable; }))
        << session->report("the main window was not minimised");
    // Restored through the window manager (as from a taskbar): the same place, painted again.
    desk().activate(main->client);
    EXPECT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == main->client && w.viewable && w.rect == moved; }))
        << session->report("the main window did not come back where it was");
    EXPECT_TRUE(session->wait_pixels({ moved.x + 10, moved.y + 1, 1, 1 }, [](const Image& img) { return img.at(0, 0) == kFrameBand; }))
        << session->report("the restored window is not painted");
}

} // namespace test_main_window
} // namespace live
