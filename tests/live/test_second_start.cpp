// A second start of the program while it runs brings the running one back: its main window ends
// mapped, in front of every other window and with the keyboard, whether it was minimised by the
// window manager or by its own button, or covered by another program's window.
#include "live_test.h"

namespace live {
namespace test_second_start {

class SecondStartTest : public LiveTest, public ::testing::WithParamInterface<const char*> { };

TEST_P(SecondStartTest, BringsTheMainWindowBackMappedInFrontAndActive)
{
    StartUnder(GetParam(), 1366, 768);
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    const Rect m = main->rect;
    auto iconic = [&] {
        return session->wait_window([&](const WindowInfo& w) { return w.client == main->client && w.iconic && !w.viewable; });
    };
    struct Case {
        const char* what;
        std::function<bool()> away; // puts the main window out of the learner's sight
    } cases[] = {
        { "minimised by the window manager", [&] {
             desk().iconify(main->client);
             return bool(iconic());
         } },
        { "minimised by its own button", [&] {
             // The pointer rests on the button until it shows its hover picture, then presses it.
             Rect button { m.x + m.w - 82, m.y + 7, 34, 25 };
             uint64_t out = desk().grab(button).hash();
             desk().move(button.x + 17, button.y + 12);
             if (!session->wait_pixels(button, [&](const Image& img) { return img.hash() != out; }))
                 return false;
             desk().button(1, true);
             desk().button(1, false);
             return bool(iconic());
         } },
        { "covered by another program's window", [&] {
             XWindow cover = desk().open_window({ 0, 0, desk().width(), desk().height() }, "cover");
             if (!cover)
                 return false;
             desk().activate(cover);
             return WaitFocus(cover) && session->wait_windows([&](const std::vector<WindowInfo>&) {
                 return desk().top_at(m.x + m.w / 2, m.y + m.h / 2) == desk().frame_of(cover);
             });
         } },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.away()) << session->report(std::string("the main window was not ") + c.what);
        Process second;
        ASSERT_TRUE(session->start_again(second, "varnok-second.log"));
        EXPECT_EQ(second.wait_exit(std::chrono::seconds(60)), 0) << c.what;
        EXPECT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == main->client && w.viewable && !w.iconic; }))
            << session->report(std::string("the main window was not mapped again, ") + c.what);
        EXPECT_TRUE(session->wait_windows([&](const std::vector<WindowInfo>&) {
            return desk().top_at(m.x + m.w / 2, m.y + m.h / 2) == desk().frame_of(main->client);
        })) << session->report(std::string("the main window is not in front, ") + c.what);
        EXPECT_TRUE(WaitFocus(main->client)) << session->report(std::string("the main window has not the keyboard, ") + c.what);
    }
    EXPECT_TRUE(session->program().running());
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, SecondStartTest, ::testing::Values("openbox", "metacity", "icewm"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace test_second_start
} // namespace live
