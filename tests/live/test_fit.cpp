// What the sweep test checks on the page layer (tests/shell/fit_screen_test.cpp), seen on a real
// desktop of the smallest supported size and of a common one: the paper list's help window lies on
// the screen, and the lesson player shows its whole panel, the volume slider included, inside the
// main window. With QXV_LIVE_KEEP set, screenshots of each step are kept in the session folder.
#include "live_test.h"

namespace live {
namespace test_fit {

class FitLiveTest : public LiveTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The first orange button (开始) in r: its centre.
    std::optional<std::pair<int, int>> FindOrange(const Rect& r)
    {
        Image img = desk().grab(r);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                Rgb p = img.at(x, y);
                if (p.r > 200 && p.g > 100 && p.g < 200 && p.b < 100)
                    return std::make_pair(r.x + x + 40, r.y + y + 10);
            }
        return std::nullopt;
    }
    void Shot(const std::string& name)
    {
        if (std::getenv("QXV_LIVE_KEEP"))
            session->screenshot(name);
    }
    // Every viewable window of the program, its decoration included, lies on the screen.
    void ExpectOnScreen(const std::string& where)
    {
        for (const WindowInfo& w : session->windows()) {
            if (!w.viewable || w.override_redirect)
                continue;
            EXPECT_TRUE(w.outer.x >= 0 && w.outer.y >= 0 && w.outer.x + w.outer.w <= desk().width()
                && w.outer.y + w.outer.h <= desk().height())
                << session->report(where + ": \"" + w.name + "\" at " + to_string(w.outer) + " is off the screen");
        }
    }
};

TEST_P(FitLiveTest, HelpWindowAndLessonPlayerLieOnTheScreen)
{
    const auto [width, height] = GetParam();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    Start(width, height);
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    const Rect m = main->rect;
    // The lower part of the right pane, where the lists have their start button (orange).
    const Rect buttons { m.x + 254, m.y + m.h - 4 - 120, 759, 116 };

    // The paper list, then its help window (the button right of 开始).
    ClickIn(m, Toolbar(175), 61); // 我要考试
    std::optional<std::pair<int, int>> start;
    ASSERT_TRUE(session->wait_pixels(buttons, [&](const Image&) { return (start = FindOrange(buttons)).has_value(); }))
        << session->report("no paper list");
    SettleScreen();
    Shot("papers-" + size);
    desk().click(start->first + 107, start->second); // 操作说明
    auto help = session->wait_window([](const WindowInfo& w) { return w.viewable && w.name == "帮助"; });
    ASSERT_TRUE(help) << session->report("no help window");
    SettleScreen();
    Shot("paper-help-" + size);
    ExpectOnScreen("paper help");
    desk().click(help->rect.x + help->rect.w - 14, help->rect.y + 12); // its close box
    ASSERT_TRUE(WaitGone(*help)) << session->report("the help window stayed");

    // The lesson player, when the program folder has lessons: its panel's last control, the volume
    // slider, is drawn inside the main window (its light thumb and channel at their place).
    std::error_code ec;
    if (!std::filesystem::is_directory(session->root() + "/dat/video", ec))
        return;
    ClickIn(m, 66, 61); // 我要听讲
    ASSERT_TRUE(session->wait_pixels(buttons, [&](const Image&) { return (start = FindOrange(buttons)).has_value(); }))
        << session->report("no lesson list");
    SettleScreen();
    desk().click(start->first, start->second);
    // The player's pane lies at (4, 4) of the client area (window (8, 50)); on a low screen its
    // panel leaves out a band as high as the pane is short of its 602 lines.
    const int cut = std::max(0, 602 - (m.h - 54));
    const Rect volume { m.x + 8 + 890, m.y + 50 + 557 - cut, 98, 23 };
    EXPECT_TRUE(session->wait_pixels(volume, [](const Image& img) {
        return std::count_if(img.pixels.begin(), img.pixels.end(), [](const Rgb& p) {
            return p.r > 180 && p.g > 180 && p.b > 180;
        }) > 40;
    })) << session->report("the volume slider is not in the main window");
    SettleScreen();
    Shot("player-" + size);
    ExpectOnScreen("player");
}

INSTANTIATE_TEST_SUITE_P(Screens, FitLiveTest,
    ::testing::Values(std::make_pair(1024, 600), std::make_pair(1366, 768)),
    [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

} // namespace test_fit
} // namespace live
