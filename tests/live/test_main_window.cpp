// The main window on the desktop: dragged by its drawn title strip (input then lands where it is),
// left where it is by a quick click on the strip, minimised by its drawn button and restored by the
// window manager.
#include "live_test.h"

namespace live {
namespace test_main_window {

TEST_F(LiveTest, DragByTheTitleStripMovesTheWindowAndItsInput)
{
    Start(1366, 768);
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    const Rect start = main->rect;

    // Drag the strip (beside the title picture's text, away from the two buttons) by (-100, -12):
    // up rather than down, since a window manager with a task bar at the bottom (icewm) keeps a
    // moved window above it, and the centred window's bottom is at the task bar's top already;
    // not so far up that it snaps the window to the screen's top edge.
    auto follows = [&] {
        for (const WindowInfo& w : session->windows())
            if (w.client == main->client)
                return !(w.rect == start);
        return false;
    };
    EXPECT_TRUE(desk().drag_window(start.x + 700, start.y + 20, start.x + 600, start.y + 8, follows))
        << session->report("the window did not follow a drag of its title strip");
    Rect moved { start.x - 100, start.y - 12, start.w, start.h };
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

// A click on the title strip whose release comes at once or soon after the press (a touchpad's
// tap) moves nothing: the next click, on the toolbar elsewhere, opens its page in the window where
// it was. Under every window manager the program meets.
class TitleStripTest : public LiveTest, public ::testing::WithParamInterface<const char*> { };

TEST_P(TitleStripTest, AQuickClickLeavesTheWindowWhereItWas)
{
    StartUnder(GetParam(), 1366, 768);
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    const Rect m = main->rect;
    const Rect page { m.x + 260, m.y + 130, 700, 300 };
    struct Case {
        const char* what;
        Ms gap;      // from the press to the release
        int toolbar; // the toolbar button clicked next (x in the main window)
    } cases[] = {
        { "press and release at once", Ms(0), Toolbar(66) },  // 我要练习
        { "released 30 ms after the press", Ms(30), Toolbar(175) }, // 我要考试
    };
    for (const Case& c : cases) {
        desk().quick_click(m.x + 700, m.y + 20, c.gap);
        uint64_t before = desk().grab(page).hash();
        ClickIn(m, c.toolbar, 61);
        EXPECT_TRUE(session->wait_pixels(page, [&](const Image& img) { return img.hash() != before; }))
            << session->report(std::string("the toolbar click after a quick click on the strip did nothing: ") + c.what);
        auto now = session->wait_window([&](const WindowInfo& w) { return w.client == main->client; });
        ASSERT_TRUE(now);
        EXPECT_EQ(now->rect, m) << c.what;
        SettleScreen();
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, TitleStripTest, ::testing::Values("openbox", "metacity", "icewm"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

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
