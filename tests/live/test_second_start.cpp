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

// Gives a program folder and everything in it the modes of an installation its user may only read,
// or back those of one the user owns (the folder itself closed last and opened first).
void SetReadOnly(const std::string& folder, bool readOnly)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!readOnly)
        fs::permissions(folder, fs::perms(0755), ec);
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_symlink())
            continue;
        bool dir = it->is_directory();
        fs::permissions(it->path(), fs::perms(dir ? (readOnly ? 0555 : 0755) : (readOnly ? 0444 : 0644)), ec);
    }
    if (readOnly)
        fs::permissions(folder, fs::perms(0555), ec);
}

// A program folder its user may only read: the running program keeps its working files, and the
// socket a second start asks it through, in the folder's own part of the user's private folder.
// The second start finds it there, brings its window back and ends, instead of waiting for a
// window that never answers and then saying the program runs already.
class SecondStartOnAReadOnlyFolder : public LiveTest { };

TEST_F(SecondStartOnAReadOnlyFolder, BringsTheMainWindowBack)
{
    Session::Options options { 1024, 768 };
    options.prepare = [](const std::string& root) { SetReadOnly(root, true); };
    options.ordinary_user = true;
    session = std::make_unique<Session>(std::move(options));
    struct Writable {
        const std::string root;
        ~Writable() { SetReadOnly(root, false); }
    } writable { session->root() };
    require_session();
    // The start says once that the folder cannot be written; that box is answered first.
    auto box = WaitDecorated([&](const WindowInfo& w) { return !w.override_redirect && w.rect.w < 1017; },
        std::chrono::seconds(60));
    ASSERT_TRUE(box) << session->report("no box about the read-only folder");
    ASSERT_TRUE(WaitFocus(box->client)) << session->report("the box has not the keyboard");
    desk().key("Return");
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    desk().iconify(main->client);
    ASSERT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == main->client && w.iconic && !w.viewable; }))
        << session->report("the main window was not minimised");
    Process second;
    ASSERT_TRUE(session->start_again(second, "varnok-second.log"));
    // Well within the half minute a second start waits for an instance that does not answer.
    EXPECT_EQ(second.wait_exit(std::chrono::seconds(20)), 0) << session->report("the second start did not end");
    EXPECT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == main->client && w.viewable && !w.iconic; }))
        << session->report("the main window was not mapped again");
    EXPECT_TRUE(session->program().running());
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, SecondStartTest, ::testing::Values("openbox", "metacity", "icewm"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace test_second_start
} // namespace live
