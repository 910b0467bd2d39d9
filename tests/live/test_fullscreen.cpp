// The full-screen layout on screens of 600 lines: an exercise run covers the whole screen with the
// player (the title strip lies above it), and its end puts the main window back.
#include "live_test.h"

namespace live {
namespace test_fullscreen {

class FullScreenTest : public LiveTest, public ::testing::WithParamInterface<int> {};

TEST_P(FullScreenTest, ExerciseRunCoversTheScreenAndItsEndRestores)
{
    const int width = GetParam(), height = 600;
    Start(width, height);
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    if (PanelTakesPartOfTheScreen())
        GTEST_SKIP() << kPanelSkip;
    const Rect normal = main->rect;
    ASSERT_EQ(normal.h, 600);

    ClickIn(normal, Toolbar(66), 61); // 我要练习
    SettleScreen(Ms(500));
    // A row near the top, then the start button (the list's places in a 600-line main window).
    Rect row { normal.x + 330, normal.y + 218, 640, 10 };
    uint64_t before = desk().grab(row).hash();
    ClickIn(normal, 600, 223);
    ASSERT_TRUE(session->wait_pixels(row, [&](const Image& img) { return img.hash() != before; }))
        << session->report("the row was not selected");
    ClickIn(normal, 832, 538); // 开始

    auto covers = [&](const WindowInfo& w) {
        return w.client == main->client && w.viewable && w.rect.x <= 0 && w.rect.y <= 0 && w.rect.x + w.rect.w >= width
            && w.rect.y + w.rect.h >= height;
    };
    EXPECT_TRUE(session->wait_window(covers)) << session->report("the exercise run does not cover the screen");
    SettleScreen(Ms(500));
    // The title strip is off the screen: its top band shows nowhere.
    EXPECT_FALSE(find_frame_band(desk().grab_screen()).has_value()) << session->report("the title strip is on the screen");

    // 结束练习 in the player's command column: the main window goes back where it was.
    desk().click(903, 400);
    EXPECT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == main->client && w.rect == normal; }))
        << session->report("the main window did not come back to " + to_string(normal));
}

INSTANTIATE_TEST_SUITE_P(Screens, FullScreenTest, ::testing::Values(1024, 1280),
    [](const auto& info) { return std::to_string(info.param) + "x600"; });

} // namespace test_fullscreen
} // namespace live
