// What the sweep test checks on the page layer (tests/shell/fit_screen_test.cpp), seen on a real
// desktop of the smallest supported size and of a common one: the paper list's help window lies on
// the screen, and the lesson player shows its whole panel, the volume slider included, inside the
// main window. With QXV_LIVE_KEEP set, screenshots of each step are kept in the session folder.
#include "live_test.h"

namespace live {
namespace test_fit {

class FitLiveTest : public LiveTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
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
    // A lesson clip in the program folder (the shared folder has none), when GStreamer's tools
    // are there to make one: 20 s of colour bars, so it plays on while the test looks at it.
    Start(width, height, {}, [](const std::string& root) {
        std::filesystem::create_directories(root + "/dat/video");
        Process encode;
        if (encode.start({ "/usr/bin/gst-launch-1.0", "-q", "videotestsrc", "num-buffers=200", "pattern=smpte", "!",
                             "video/x-raw,width=320,height=240,framerate=10/1", "!", "jpegenc", "!", "avimux", "!",
                             "filesink", "location=" + root + "/dat/video/01.01.avi" },
                {}, root + "/../encode.log"))
            encode.wait_exit(std::chrono::seconds(120));
        std::error_code ec;
        if (std::filesystem::file_size(root + "/dat/video/01.01.avi", ec) == 0 || ec)
            std::filesystem::remove_all(root + "/dat/video", ec);
    });
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    // A 600-line window does not fit the rest of a 600-line screen with a task bar.
    if (height <= 600 && PanelTakesPartOfTheScreen())
        GTEST_SKIP() << kPanelSkip;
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
    auto help = session->wait_window([](const WindowInfo& w) { return w.viewable && w.name == "帮助" && !(w.outer == w.rect); });
    ASSERT_TRUE(help) << session->report("no help window");
    SettleScreen();
    Shot("paper-help-" + size);
    ExpectOnScreen("paper help");
    // One title bar, the window manager's, with a close only: the page starts at the client's top
    // (no caption strip of the window's own in the frame band's blue).
    const auto& hints = help->motif_hints;
    ASSERT_GE(hints.size(), 3u) << describe({ *help });
    EXPECT_EQ(hints[1], (1ul << 2) | (1ul << 5)) << "functions other than a move and a close";
    EXPECT_EQ(hints[2] & ((1ul << 0) | (1ul << 5) | (1ul << 6)), 0ul) << "a minimise or maximise button";
    Image top = desk().grab({ help->rect.x, help->rect.y + 4, help->rect.w, 1 });
    EXPECT_LT(std::count(top.pixels.begin(), top.pixels.end(), kFrameBand), help->rect.w / 2)
        << session->report("the help window draws a title bar of its own under the window manager's");
    desk().request_close(help->client); // the window manager's close button
    ASSERT_TRUE(WaitGone(*help)) << session->report("the help window stayed");

    // The lesson player, when the program folder has lessons: its panel's last control, the volume
    // slider, is drawn inside the main window (its light thumb and channel at their place).
    std::error_code ec;
    if (!std::filesystem::is_directory(session->root() + "/dat/video", ec))
        return;
    // The lesson list is up once its start button shows, elsewhere than the paper list's.
    const std::pair<int, int> paperStart = *start;
    ClickIn(m, 66, 61); // 我要听讲
    ASSERT_TRUE(session->wait_pixels(buttons, [&](const Image&) {
        start = FindOrange(buttons);
        return start && *start != paperStart;
    })) << session->report("no lesson list");
    SettleScreen();
    // The first section's row, chosen (it turns to the selection colour), then 开始.
    Rect row { m.x + 400, m.y + 124, 300, 12 };
    uint64_t before = desk().grab(row).hash();
    ClickIn(m, 500, 130);
    ASSERT_TRUE(session->wait_pixels(row, [&](const Image& img) { return img.hash() != before; }))
        << session->report("the first section was not selected");
    // The pointer goes onto 开始 first and the click follows once the button shows it (its picture
    // swaps under the pointer), as a hand does.
    Rect face { start->first - 30, start->second - 6, 60, 12 };
    uint64_t idle = desk().grab(face).hash();
    desk().move(start->first, start->second);
    ASSERT_TRUE(session->wait_pixels(face, [&](const Image& img) { return img.hash() != idle; }))
        << session->report("开始 did not light up under the pointer");
    desk().click(start->first, start->second);
    // The player's pane lies at (4, 4) of the client area (window (8, 50)); on a low screen its
    // panel leaves out a band as high as the pane is short of its 602 lines. The volume slider and
    // its label 音量 are there: the panel's blue, with the label's light ink and the slider's light
    // channel and thumb.
    const int cut = std::max(0, 602 - (m.h - 54));
    const Rect label { m.x + 8 + 827, m.y + 50 + 557 - cut, 59, 23 };
    const Rect volume { m.x + 8 + 890, m.y + 50 + 557 - cut, 98, 23 };
    auto panelWith = [](int light_least) {
        return [light_least](const Image& img) {
            auto count = [&](auto pred) { return std::count_if(img.pixels.begin(), img.pixels.end(), pred); };
            long light = count([](const Rgb& p) { return p.r > 180 && p.g > 180 && p.b > 180; });
            long panel = count([](const Rgb& p) { return p.r < 40 && p.g > 60 && p.g < 110 && p.b > 130 && p.b < 190; });
            return light >= light_least && panel > long(img.pixels.size()) / 2;
        };
    };
    // The player's first start in a session loads the media library and scans its plugins (the
    // session's home is new): on a busy machine that alone has taken more than ten seconds.
    EXPECT_TRUE(session->wait_pixels(volume, panelWith(40), std::chrono::seconds(40)))
        << session->report("the volume slider is not in the main window");
    EXPECT_TRUE(session->wait_pixels(label, panelWith(8))) << session->report("the volume label is not beside its slider");
    SettleScreen();
    Shot("player-" + size);
    ExpectOnScreen("player");
}

INSTANTIATE_TEST_SUITE_P(Screens, FitLiveTest,
    ::testing::Values(std::make_pair(1024, 600), std::make_pair(1366, 768)),
    [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

} // namespace test_fit
} // namespace live
