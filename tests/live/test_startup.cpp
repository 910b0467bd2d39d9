// Start-up on screens of several sizes: the low-resolution message, then the main window's size
// and its place, centred on the screen.
#include "live_test.h"

namespace live {
namespace test_startup {

struct StartCase {
    int width;
    int height;
    bool message; // the low-resolution message comes first
    Rect main;
};

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.width << "x" << c.height << (c.message ? " with message" : "") << ", main " << to_string(c.main);
}

class StartupTest : public LiveTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartupTest, MainWindowTakesItsSizeAndIsCentred)
{
    const StartCase& c = GetParam();
    Start(c.width, c.height);
    if (c.message) {
        // After the splash, the message box comes before the main window shows. Its OK button
        // (centred at the bottom) dismisses it and the start-up goes on. (Without the message the main window shows by itself: a
        // message box would hold the start-up until dismissed.)
        auto box = session->wait_window([&](const WindowInfo& w) { return w.viewable && w.rect.w != 1017 && !IsSplash(w); });
        ASSERT_TRUE(box) << session->report("no low-resolution message");
        // Framed and titled by the window manager like every other message box.
        auto framed = WaitDecorated([&](const WindowInfo& w) { return w.client == box->client; }, Ms(3000));
        EXPECT_TRUE(framed) << session->report("the low-resolution message has no decoration");
        if (framed)
            box = framed;
        EXPECT_EQ(box->name, "Varnok") << describe({ *box });
        EXPECT_FALSE(session->wait_window([](const WindowInfo& w) { return w.viewable && w.rect.w == 1017; },
            Ms(300))) << session->report("the main window showed under the start-up message");
        // The splash goes at its tick and the message stays until it is answered.
        EXPECT_TRUE(session->wait_windows([&](const std::vector<WindowInfo>& ws) {
            return std::none_of(ws.begin(), ws.end(), [&](const WindowInfo& w) { return w.viewable && IsSplash(w); });
        })) << session->report("the splash stayed");
        ClickIn(box->rect, box->rect.w / 2, box->rect.h - 27);
    }
    auto main = WaitMainWindow();
    ASSERT_TRUE(main) << session->report("no main window");
    if (PanelTakesPartOfTheScreen())
        GTEST_SKIP() << kPanelSkip;
    // The window may pass through other places while the window manager maps it; where it rests
    // counts.
    if (auto placed = session->wait_window([&](const WindowInfo& w) { return w.client == main->client && w.rect == c.main; }, Ms(2000)))
        main = placed;
    EXPECT_EQ(main->rect, c.main) << session->report("main window misplaced");
    // Undecorated: the window is its own frame, and the drawn frame band is at its corner.
    EXPECT_EQ(main->outer, main->rect);
    EXPECT_TRUE(session->wait_pixels({ c.main.x + 10, c.main.y + 1, 1, 1 },
        [](const Image& img) { return img.at(0, 0) == kFrameBand; }))
        << session->report("the main window's frame band is not on the screen at its place");
}

INSTANTIATE_TEST_SUITE_P(Screens, StartupTest,
    ::testing::Values(StartCase { 1024, 600, false, { 3, 0, 1017, 600 } },
        StartCase { 1023, 768, true, { 3, 40, 1017, 688 } },
        StartCase { 1366, 768, false, { 174, 40, 1017, 688 } },
        StartCase { 1920, 1080, false, { 451, 196, 1017, 688 } }),
    [](const auto& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

} // namespace test_startup
} // namespace live
