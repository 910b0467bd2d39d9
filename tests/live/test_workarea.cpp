// The screen the program places its windows on is the work area, what the desktop's task bars
// leave of the monitor: on a 1024x600 monitor with a 26-line task bar the main window lies inside
// the rest, its title strip on the screen, and comes back to the same place after an exercise run
// has taken the whole screen, task bar included. Below the smallest screen (800x600) the window takes the screen
// after the low-resolution message, so that its close button is on it and ends the program. With
// QXV_LIVE_KEEP set, screenshots are kept in the session folder.
#include "live_test.h"

namespace live {
namespace test_workarea {

class WorkAreaTest : public LiveTest {
protected:
    void Shot(const std::string& name)
    {
        if (std::getenv("QXV_LIVE_KEEP"))
            session->screenshot(name);
    }
    static bool Inside(const Rect& inner, const Rect& outer)
    {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w
            && inner.y + inner.h <= outer.y + outer.h;
    }
    // The title strip's top band lies along the window's first line, on the screen.
    bool StripShown(const Rect& m)
    {
        return session->wait_pixels({ m.x, m.y, m.w, 1 }, [](const Image& img) {
            return std::count(img.pixels.begin(), img.pixels.end(), kFrameBand) > long(img.pixels.size()) * 9 / 10;
        });
    }
};

TEST_F(WorkAreaTest, MainWindowLiesInsideTheWorkAreaAndKeepsItsPlace)
{
    Session::Options options { 1024, 600 };
    options.panel = 26;
    session = std::make_unique<Session>(std::move(options));
    require_session();
    const Rect work = desk().work_area();
    ASSERT_LT(work.h, 600) << "no task bar";
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    Shot("home");
    const Rect normal = main->rect;
    EXPECT_TRUE(Inside(normal, work)) << session->report("the main window " + to_string(normal) + " is not inside the work area " + to_string(work));
    EXPECT_EQ(normal.h, work.h) << session->report("the main window does not take the work area's height");
    EXPECT_TRUE(StripShown(normal)) << session->report("the title strip is not on the screen");

    // An exercise run takes the whole screen over the task bar (its client covers it, the title
    // strip above), so that the question's 600 lines all show.
    ClickIn(normal, Toolbar(66), 61); // 我要练习
    const Rect buttons { normal.x + 254, normal.y + normal.h - 4 - 120, 759, 116 };
    std::optional<std::pair<int, int>> start;
    ASSERT_TRUE(session->wait_pixels(buttons, [&](const Image&) { return (start = FindOrange(buttons)).has_value(); }))
        << session->report("no exercise list, or its start button is not in the window");
    SettleScreen();
    Shot("exercises");
    Rect row { normal.x + 330, normal.y + 218, 640, 10 };
    uint64_t before = desk().grab(row).hash();
    ClickIn(normal, 600, 223);
    ASSERT_TRUE(session->wait_pixels(row, [&](const Image& img) { return img.hash() != before; }))
        << session->report("the row was not selected");
    desk().click(start->first, start->second); // 开始
    // Of a window larger than the screen the desktop is shown the part on the screen: here the
    // whole monitor, in the window manager's full-screen state.
    const Rect screen { 0, 0, desk().width(), desk().height() };
    auto covers = session->wait_window([&](const WindowInfo& w) {
        return w.client == main->client && w.viewable && w.rect == screen && w.has_state("FULLSCREEN");
    });
    ASSERT_TRUE(covers) << session->report("the exercise run does not cover the screen");
    Settle(screen, Ms(500)); // the task bar's place too, which the run's bottom lines take over
    EXPECT_EQ(desk().frame_of(desk().top_at(400, screen.h - 3)), covers->frame) << session->report("the task bar covers the run");
    Shot("exercise-run");

    // 结束练习 in the player's command column: the main window comes back where it was.
    desk().click(work.x + 903, work.y + 400);
    EXPECT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == main->client && w.rect == normal; }))
        << session->report("the main window did not come back to " + to_string(normal));
    EXPECT_TRUE(StripShown(normal)) << session->report("the title strip is not on the screen after the run");
}

// The exam on the same screen: it takes the full-screen layout over the whole screen, and its tool
// window lies inside the work area, titled on the desktop.
TEST_F(WorkAreaTest, ExamUnderATaskBarKeepsItsToolWindowInside)
{
    Session::Options options { 1024, 600 };
    options.panel = 26;
    session = std::make_unique<Session>(std::move(options));
    require_session();
    const Rect work = desk().work_area();
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    const Rect m = main->rect;
    std::string why;
    ASSERT_TRUE(StartExamFindingStart(m, why)) << why;
    auto tool = WaitDecorated([&](const WindowInfo& w) { return w.client != main->client; }, std::chrono::seconds(30));
    ASSERT_TRUE(tool) << session->report("no exam tool window");
    const Rect screen { 0, 0, desk().width(), desk().height() };
    EXPECT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == main->client && w.rect == screen; }))
        << session->report("the exam does not take the whole screen");
    SettleScreen(Ms(500));
    for (const WindowInfo& w : session->windows())
        if (w.client == tool->client)
            tool = w;
    Shot("exam");
    EXPECT_TRUE(Inside(tool->outer, work)) << session->report("the tool window " + to_string(tool->outer) + " is not inside the work area");
    EXPECT_EQ(tool->name, "Varnok") << session->report("the tool window has no title on the desktop");
}

TEST_F(WorkAreaTest, BelowTheSmallestScreenTheCloseButtonIsReachable)
{
    Start(800, 600);
    auto box = WaitDecorated([](const WindowInfo& w) { return w.name == "Varnok"; }, std::chrono::seconds(60));
    ASSERT_TRUE(box) << session->report("no low-resolution message");
    SettleScreen();
    Shot("message");
    ClickIn(box->rect, box->rect.w / 2, box->rect.h - 27); // 确定
    auto main = session->wait_window(
        [&](const WindowInfo& w) {
            return w.viewable && !w.override_redirect && w.name == "Varnok" && w.outer == w.rect && !IsSplash(w) && w.rect.w >= 320;
        },
        std::chrono::seconds(60));
    ASSERT_TRUE(main) << session->report("no main window");
    const Rect work = desk().work_area();
    EXPECT_TRUE(Inside(main->rect, work)) << session->report("the main window " + to_string(main->rect) + " is not inside the screen");
    ASSERT_TRUE(StripShown(main->rect)) << session->report("the title strip is not on the screen");
    SettleScreen();
    Shot("home");
    // The close button at the right end of the title strip.
    ClickIn(main->rect, main->rect.w - 27, 19);
    auto status = session->program().wait_exit(std::chrono::seconds(30));
    ASSERT_TRUE(status) << session->report("the close button did not end the program");
    EXPECT_EQ(*status, 0);
}

} // namespace test_workarea
} // namespace live
