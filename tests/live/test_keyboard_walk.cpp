// A learner without a mouse: from the home page through a mock exam and back with the keyboard
// alone. Tab reaches the toolbar, Enter opens the paper list, Tab reaches its start box, where
// Enter starts; the login page opens in its first field, shows each of its stops in turn and is
// passed with Tab and Enter, the live question takes its shortcut key, the tool window hands in
// with Tab and Enter, its questions are answered with Enter and Y, and the result page shows each
// of its stops and is left with Tab and Enter. No pointer event is sent after the start.
#include "live_test.h"

// The few X calls Alt+Tab needs, declared as Xlib and XTest declare them: their headers' macros
// (None, Above, True...) would reach the other files of the unity batch.
extern "C" {
unsigned char XKeysymToKeycode(_XDisplay*, unsigned long);
unsigned long XStringToKeysym(const char*);
int XTestFakeKeyEvent(_XDisplay*, unsigned int, int, unsigned long);
int XSync(_XDisplay*, int);
}

namespace live {
namespace test_keyboard_walk {

class KeyboardWalkTest : public LiveTest {
protected:
    // Presses the keys and waits until the pixels of r change (the step the keys make shows there).
    bool KeysShowIn(std::initializer_list<const char*> keys, const Rect& r)
    {
        uint64_t before = desk().grab(r).hash();
        for (const char* k : keys)
            desk().key(k);
        return session->wait_pixels(r, [&](const Image& img) { return img.hash() != before; });
    }

    static bool Orange(const Image& img)
    {
        return std::count_if(img.pixels.begin(), img.pixels.end(), [](const Rgb& p) {
            return p.r > 200 && p.g > 100 && p.g < 200 && p.b < 100;
        }) > 50;
    }
    // One Tab into the round of stops in `window`; then Tab until the window looks as it did
    // there, each Tab changing it (`stops` counts them); then as many Shift+Tab, each changing it,
    // back to where the round began.
    void WalkTabRound(const Rect& window, int& stops)
    {
        auto step = [&](const char* key) {
            uint64_t before = desk().grab(window).hash();
            desk().key(key);
            return session->wait_pixels(window, [&](const Image& img) { return img.hash() != before; });
        };
        ASSERT_TRUE(step("Tab")) << session->report("the first Tab showed nothing");
        SettleScreen();
        const uint64_t first = desk().grab(window).hash();
        for (bool closed = false; !closed;) {
            ASSERT_LT(stops, 40) << session->report("the round of Tab stops did not close");
            ASSERT_TRUE(step("Tab")) << session->report("Tab " + std::to_string(stops + 1) + " of the round showed nothing");
            ++stops;
            SettleScreen(Ms(200));
            closed = desk().grab(window).hash() == first;
        }
        for (int k = 0; k < stops; ++k)
            ASSERT_TRUE(step("Shift_L+Tab"))
                << session->report("Shift+Tab " + std::to_string(k + 1) + " of the round showed nothing");
        SettleScreen(Ms(200));
        EXPECT_EQ(desk().grab(window).hash(), first) << session->report("Shift+Tab did not walk the round back to its start");
    }
    // An edit box's selected text: white on the selection's dark blue.
    static bool Selected(const Image& img)
    {
        return std::count_if(img.pixels.begin(), img.pixels.end(), [](const Rgb& p) {
            return p.b > 90 && p.r < 60 && p.g < 60;
        }) > 20;
    }
    // Waits until r looks as it did when `plain` was taken (with_focus false), or otherwise.
    bool Shows(const Rect& r, uint64_t plain, bool with_focus)
    {
        return session->wait_pixels(r, [&](const Image& img) { return (img.hash() != plain) == with_focus; });
    }
    static long Ink(const Image& img)
    {
        return std::count_if(img.pixels.begin(), img.pixels.end(), [](const Rgb& p) { return p.r < 110 && p.g < 110 && p.b < 110; });
    }

    // Alt+Tab as a learner presses it: Alt is let go once the window manager's switcher shows over
    // the screen's middle. XTest's events reach the server at once; a window manager that grabs the
    // keyboard only when it has read the Tab (openbox) would miss an Alt let go with it, and its
    // switcher would stay up. One that shows no switcher has the Alt after a bounded wait.
    void AltTab()
    {
        _XDisplay* dpy = desk().dpy();
        unsigned alt = XKeysymToKeycode(dpy, XStringToKeysym("Alt_L")), tab = XKeysymToKeycode(dpy, XStringToKeysym("Tab"));
        const int cx = desk().width() / 2, cy = desk().height() / 2;
        const XWindow under = desk().top_at(cx, cy);
        XTestFakeKeyEvent(dpy, alt, 1, 0);
        XTestFakeKeyEvent(dpy, tab, 1, 0);
        XTestFakeKeyEvent(dpy, tab, 0, 0);
        XSync(dpy, 0);
        // Alt stays down until the window manager's switcher shows in the middle of the screen: a
        // window manager late to read the Tab (a loaded machine) finds Alt already up when it does,
        // and icewm then leaves the keyboard where it was (seen once with Alt let go after 2 s).
        auto deadline = Clock::now() + std::chrono::seconds(10);
        while (desk().top_at(cx, cy) == under && Clock::now() < deadline)
            std::this_thread::sleep_for(Ms(2));
        XTestFakeKeyEvent(dpy, alt, 0, 0);
        XSync(dpy, 0);
        // icewm gives the window the focus at Tab and lets the keyboard go only once it has read
        // Alt's release: a shortcut pressed before that went to icewm (seen once on a loaded machine).
        desk().wait_keyboard_free();
    }

    // The program's decorated windows other than `except`, once the window manager has given one of
    // them the keyboard (a box answered before that would be answered in another window).
    std::optional<WindowInfo> WaitBoxWithKeys(const std::vector<XWindow>& except)
    {
        auto box = WaitDecorated([&](const WindowInfo& w) {
            return !w.override_redirect && std::find(except.begin(), except.end(), w.client) == except.end();
        });
        if (box && !WaitFocus(box->client))
            return std::nullopt;
        return box;
    }
};

TEST_F(KeyboardWalkTest, HomePageToResultPageWithTheKeyboardAlone)
{
    Start(1366, 768);
    auto home = WaitHome();
    ASSERT_TRUE(home) << session->report("no home page");
    ASSERT_TRUE(WaitFocus(home->client)) << session->report("the main window never got the keyboard");
    const Rect& m = home->rect;

    // Home page: two Tabs reach 我要考试 (its focus frame shows), Enter opens the paper list.
    Rect test_button { m.x + Toolbar(125), m.y + 49, 100, 26 };
    ASSERT_TRUE(KeysShowIn({ "Tab", "Tab" }, test_button)) << session->report("Tab did not reach 我要考试");
    Rect start { m.x + 677, m.y + 603, 100, 26 };
    desk().key("Return");
    ASSERT_TRUE(session->wait_pixels(start, Orange)) << session->report("Enter on 我要考试 did not open the paper list");

    // Tab on through the toolbar, 随机组卷 in the left pane and the list's two check boxes into its
    // start box, which shows its number selected; 1 replaces it, and Enter there starts.
    Rect seq { m.x + 607, m.y + 606, 50, 16 };
    for (int i = 0; i < 8; ++i)
        desk().key("Tab");
    ASSERT_TRUE(session->wait_pixels(seq, Selected)) << session->report("Tab did not reach the start box");
    desk().key("1");
    ASSERT_TRUE(session->wait_pixels(seq, [](const Image& img) { return !Selected(img); }))
        << session->report("the start box did not take the 1");
    desk().key("Return");

    // The login page: its fields hold a seat and an identity number, and it opens with the seat's
    // text selected. Its four stops show their focus in turn, and the fifth Tab is back in 座位号:
    // nothing between them takes the focus out of sight. Then Tab, Tab reach 登录.
    Rect seat { m.x + 420, m.y + 294, 42, 13 };
    Rect id { m.x + 420, m.y + 324, 154, 13 };
    ASSERT_TRUE(session->wait_pixels(id, [](const Image& img) { return Ink(img) > 150; }))
        << session->report("Enter in the start box did not open the login page");
    ASSERT_TRUE(session->wait_pixels(seat, Selected)) << session->report("the login page did not open in 座位号");
    Rect login { m.x + 418, m.y + 358, 42, 21 };
    Rect cancel { m.x + 481, m.y + 358, 42, 21 };
    Settle(login);
    Settle(cancel);
    const uint64_t login_plain = desk().grab(login).hash(), cancel_plain = desk().grab(cancel).hash();
    desk().key("Tab");
    ASSERT_TRUE(session->wait_pixels(id, Selected)) << session->report("Tab did not reach 身份证号");
    desk().key("Tab");
    ASSERT_TRUE(Shows(login, login_plain, true)) << session->report("Tab did not show the focus on 登录");
    desk().key("Tab");
    ASSERT_TRUE(Shows(cancel, cancel_plain, true) && Shows(login, login_plain, false))
        << session->report("Tab did not move the focus to 取消");
    desk().key("Tab");
    ASSERT_TRUE(session->wait_pixels(seat, Selected) && Shows(cancel, cancel_plain, false))
        << session->report("Tab after 取消 did not come back to 座位号");
    desk().key("Tab");
    desk().key("Tab");
    ASSERT_TRUE(Shows(login, login_plain, true)) << session->report("Tab did not reach 登录");
    desk().key("Return");

    // The exam: the main window in the exam layout and the tool window, which takes the keyboard.
    auto exam = session->wait_window([](const WindowInfo& w) { return w.viewable && w.rect.w == 816 && w.rect.h == 658; },
        std::chrono::seconds(20));
    ASSERT_TRUE(exam) << session->report("Enter on 登录 did not start the exam");
    auto tool = WaitDecorated([&](const WindowInfo& w) {
        return w.client != exam->client && !w.override_redirect && w.rect.w < 600 && w.rect.h > 100 && w.rect.x > 0;
    }, std::chrono::seconds(20));
    ASSERT_TRUE(tool) << session->report("no exam tool window");
    ASSERT_TRUE(WaitFocus(tool->client)) << session->report("the tool window did not take the keyboard");
    SettleScreen();
    for (WindowInfo& w : session->windows())
        if (w.client == tool->client)
            tool = w;

    // The first question's first step takes Ctrl+O (its menu item's shortcut): the next step shows
    // its marked place.
    Rect picture { exam->rect.x, exam->rect.y + 80, 800, 560 };
    ASSERT_FALSE(find_step_mark(desk().grab(picture))) << session->report("the first step shows a mark");
    desk().key("Control_L+o");
    ASSERT_TRUE(session->wait_pixels(picture, [](const Image& img) { return find_step_mark(img).has_value(); }))
        << session->report("Ctrl+O did not answer the first step");

    // Tab from 上一题 past the question buttons reaches 结束考试; Enter asks, Enter (是) and Y answer.
    Rect handin { tool->rect.x + 5, tool->rect.y + 140, 70, 26 };
    ASSERT_TRUE(KeysShowIn({ "Tab", "Tab", "Tab", "Tab", "Tab" }, handin)) << session->report("Tab did not reach 结束考试");
    desk().key("Return");
    auto ask = WaitBoxWithKeys({ exam->client, tool->client });
    ASSERT_TRUE(ask) << session->report("Enter on 结束考试 did not ask");
    desk().key("Return");
    ASSERT_TRUE(WaitGone(*ask)) << session->report("Enter did not answer the hand-in question");
    auto open = WaitBoxWithKeys({ exam->client, tool->client });
    ASSERT_TRUE(open) << session->report("no question about the questions not done");
    desk().key("y");
    ASSERT_TRUE(WaitGone(*open)) << session->report("Y did not answer the question about the questions not done");
    ASSERT_TRUE(WaitGone(*tool)) << session->report("the exam did not end");

    // The result page, in the main window back at its place: its two stops show their focus in
    // turn and the third Tab is back on the first; Tab to 退出 and Enter leave for the paper list.
    auto back = session->wait_window([&](const WindowInfo& w) { return w.client == home->client && w.viewable && w.rect == m; });
    ASSERT_TRUE(back) << session->report("the main window did not come back to its place");
    ASSERT_TRUE(WaitFocus(home->client)) << session->report("the main window did not take the keyboard back");
    Rect review { m.x + 790, m.y + 637, 100, 26 };
    ASSERT_TRUE(session->wait_pixels(review, Orange)) << session->report("no result page");
    Rect exit { m.x + 890, m.y + 637, 100, 26 };
    Settle(review);
    Settle(exit);
    const uint64_t review_plain = desk().grab(review).hash(), exit_plain = desk().grab(exit).hash();
    desk().key("Tab");
    ASSERT_TRUE(Shows(review, review_plain, true)) << session->report("Tab did not show the focus on 错题重做");
    desk().key("Tab");
    ASSERT_TRUE(Shows(exit, exit_plain, true) && Shows(review, review_plain, false))
        << session->report("Tab did not move the focus to 退出");
    desk().key("Tab");
    ASSERT_TRUE(Shows(review, review_plain, true) && Shows(exit, exit_plain, false))
        << session->report("Tab after 退出 did not come back to 错题重做");
    desk().key("Tab");
    ASSERT_TRUE(Shows(exit, exit_plain, true)) << session->report("Tab did not reach 退出");
    desk().key("Return");
    ASSERT_TRUE(session->wait_pixels(start, Orange)) << session->report("Enter on 退出 did not go back to the paper list");
    EXPECT_FALSE(Orange(desk().grab(review))) << session->report("the result page stayed");
}

// The lessons without a mouse: Tab reaches 我要听讲 and Enter opens the lesson list; Shift+Tab goes
// round to its 开始 and Enter starts the first section. The player takes the keys on its picture;
// Tab goes on through the panel to 返回, which shows its focus, and Enter there goes back to the
// list. No pointer event is sent after the start.
TEST_F(KeyboardWalkTest, LessonPlayerIsReachedAndLeftWithTheKeyboardAlone)
{
    // Two lesson clips of ten minutes each (the shared folder has none), so that neither ends
    // while the test runs.
    Start(1366, 768, {}, [](const std::string& root) {
        std::filesystem::create_directories(root + "/dat/video");
        for (const char* name : { "01.01.avi", "01.02.avi" }) {
            Process encode;
            ASSERT_TRUE(encode.start({ "/usr/bin/gst-launch-1.0", "-q", "videotestsrc", "num-buffers=600", "pattern=smpte",
                                         "!", "video/x-raw,width=160,height=120,framerate=1/1", "!", "jpegenc", "!",
                                         "avimux", "!", "filesink", "location=" + root + "/dat/video/" + name },
                {}, root + "/../encode.log"));
            ASSERT_EQ(encode.wait_exit(std::chrono::seconds(120)), 0) << "gst-launch-1.0 could not make a lesson clip";
        }
    });
    auto home = WaitHome();
    ASSERT_TRUE(home) << session->report("no home page");
    ASSERT_TRUE(WaitFocus(home->client)) << session->report("the main window never got the keyboard");
    const Rect& m = home->rect;

    Rect lessons { m.x + 17, m.y + 49, 100, 26 };
    ASSERT_TRUE(KeysShowIn({ "Tab" }, lessons)) << session->report("Tab did not reach 我要听讲");
    desk().key("Return");
    // The band of the list's buttons (开始 is orange), wherever the page puts them in it.
    Rect start { m.x + 254, m.y + 590, 759, 80 };
    ASSERT_TRUE(session->wait_pixels(start, Orange)) << session->report("Enter on 我要听讲 did not open the lesson list");
    ASSERT_TRUE(KeysShowIn({ "Shift_L+Tab", "Shift_L+Tab" }, start)) << session->report("Shift+Tab did not reach 开始");
    desk().key("Return");

    // The player's panel (its blue) around 返回, at (915, 510) of the pane at (8, 50) of the window.
    Rect back { m.x + 923, m.y + 560, 80, 30 };
    Rect around { back.x - 10, back.y - 10, back.w + 20, back.h + 20 };
    auto panel = [](const Image& img) {
        return std::count_if(img.pixels.begin(), img.pixels.end(), [](const Rgb& p) {
            return p.r < 40 && p.g > 60 && p.g < 110 && p.b > 130 && p.b < 190;
        }) > long(img.pixels.size()) / 3;
    };
    ASSERT_TRUE(session->wait_pixels(around, panel, std::chrono::seconds(20))) << session->report("Enter on 开始 did not open the player");
    SettleScreen();
    // From the picture: 第_节, 共_节, 上一节, 下一节, the section box, 跳转, 自动播放下一节, the
    // position slider, 播放, 暂停, 停止, 返回.
    std::vector<const char*> tabs(12, "Tab");
    uint64_t before = desk().grab(back).hash();
    for (const char* k : tabs)
        desk().key(k);
    ASSERT_TRUE(session->wait_pixels(back, [&](const Image& img) { return img.hash() != before; }))
        << session->report("Tab did not reach 返回");
    desk().key("Return");
    ASSERT_TRUE(session->wait_pixels(start, Orange)) << session->report("Enter on 返回 did not go back to the lesson list");
    EXPECT_FALSE(panel(desk().grab(around))) << session->report("the player stayed");
}

// A practice question without a mouse: Tab reaches 我要练习, Enter opens the exercise list,
// Shift+Tab goes round to its 开始 and Enter starts. In the player every Tab shows its step on the
// screen (no stop shows nothing: the page's controls and the question's picture, with its outline),
// the round closes where it began, and Shift+Tab walks it back the same way. No pointer event is
// sent after the start.
TEST_F(KeyboardWalkTest, PracticeQuestionEveryTabShowsItsStep)
{
    Start(1366, 768);
    auto home = WaitHome();
    ASSERT_TRUE(home) << session->report("no home page");
    ASSERT_TRUE(WaitFocus(home->client)) << session->report("the main window never got the keyboard");
    const Rect& m = home->rect;

    Rect exercises { m.x + Toolbar(17), m.y + 49, 100, 26 };
    ASSERT_TRUE(KeysShowIn({ "Tab" }, exercises)) << session->report("Tab did not reach 我要练习");
    desk().key("Return");
    Rect start { m.x + 790, m.y + 600, 80, 26 };
    ASSERT_TRUE(session->wait_pixels(start, Orange)) << session->report("Enter on 我要练习 did not open the exercise list");
    ASSERT_TRUE(KeysShowIn({ "Shift_L+Tab", "Shift_L+Tab" }, start)) << session->report("Shift+Tab did not reach 开始");
    desk().key("Return");
    ASSERT_TRUE(session->wait_pixels(start, [](const Image& img) { return !Orange(img); }, std::chrono::seconds(20)))
        << session->report("Enter on 开始 did not start the question");
    SettleScreen(Ms(1000));

    int stops = 0;
    ASSERT_NO_FATAL_FAILURE(WalkTabRound({ m.x, m.y, m.w, m.h }, stops));
    EXPECT_GE(stops, 14) << "the page's 13 stops and the picture";
}

// The exam's tool window by keys, under each window manager: once it holds the keyboard, every Tab
// shows its step in the window (no stop shows nothing), the round closes where it began, and
// Shift+Tab walks it back. Alt+Tab then takes the main window, whose question answers its shortcut
// at once (nothing else pressed first); F6, as the exam's 操作提示 says, goes back to the tool
// window and again to the main window. The exam is started with the mouse; only keys follow.
class ToolWindowKeysTest : public KeyboardWalkTest, public ::testing::WithParamInterface<const char*> { };

TEST_P(ToolWindowKeysTest, EveryTabShowsItsStepAndTheKeyboardMovesBetweenTheWindows)
{
    StartUnder(GetParam(), 1366, 768);
    auto exam = StartExamFromHome();
    ASSERT_TRUE(exam) << session->report("no exam");
    auto tool = WaitDecorated([&](const WindowInfo& w) {
        return w.client != exam->client && !w.override_redirect && w.rect.w < 600 && w.rect.h > 100;
    }, std::chrono::seconds(20));
    ASSERT_TRUE(tool) << session->report("no exam tool window");
    ASSERT_TRUE(WaitFocus(tool->client)) << session->report("the tool window did not take the keyboard");
    SettleScreen();
    for (WindowInfo& w : session->windows())
        if (w.client == tool->client)
            tool = w;

    int stops = 0;
    ASSERT_NO_FATAL_FAILURE(WalkTabRound(tool->rect, stops));

    Rect picture { exam->rect.x, exam->rect.y + 80, 800, 560 };
    ASSERT_FALSE(find_step_mark(desk().grab(picture))) << session->report("the first step shows a mark");
    Settle(picture);
    const uint64_t without_keys = desk().grab(picture).hash();
    AltTab();
    ASSERT_TRUE(WaitFocus(exam->client)) << session->report("Alt+Tab did not reach the main window");
    // The picture shows its outline once the program has the keys there, as a learner sees it.
    ASSERT_TRUE(session->wait_pixels(picture, [&](const Image& img) { return img.hash() != without_keys; }))
        << session->report("the question's picture did not take the keys after Alt+Tab");
    desk().key("Control_L+o");
    ASSERT_TRUE(session->wait_pixels(picture, [](const Image& img) { return find_step_mark(img).has_value(); }))
        << session->report("the shortcut right after Alt+Tab did not answer the first step");
    desk().key("F6");
    ASSERT_TRUE(WaitFocus(tool->client)) << session->report("F6 did not take the keyboard to the tool window");
    desk().key("F6");
    ASSERT_TRUE(WaitFocus(exam->client)) << session->report("F6 did not take the keyboard back to the main window");
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, ToolWindowKeysTest, ::testing::Values("openbox", "metacity", "icewm"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace test_keyboard_walk
} // namespace live
