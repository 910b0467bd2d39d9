// Keys on the exam login page and in the exam's boxes, typed on the real keyboard: a click into
// 座位号, Tab, and what is typed lands in 身份证号; Tab to 登录 and Enter logs in; the hand-in
// question answers to N (the exam goes on) and Y (it ends). And a study report walked with Tab:
// the link Tab reaches below what its block shows is scrolled into sight.
#include "live_test.h"

#include <filesystem>

namespace live {
namespace test_page_keys {

class PageKeysTest : public LiveTest {
protected:
    // Dark pixels of a field's text.
    static long Ink(const Image& img)
    {
        return std::count_if(img.pixels.begin(), img.pixels.end(), [](const Rgb& p) { return p.r < 110 && p.g < 110 && p.b < 110; });
    }

    // The program's viewable decorated windows other than `except`.
    std::optional<WindowInfo> WaitBox(const std::vector<XWindow>& except)
    {
        return WaitDecorated([&](const WindowInfo& w) {
            return !w.override_redirect && std::find(except.begin(), except.end(), w.client) == except.end();
        });
    }
};

TEST_F(PageKeysTest, TabOnTheLoginPageAndLettersInTheHandInBox)
{
    Start(1366, 768);
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    const Rect& m = main->rect;
    // The login page of paper 1: its fields (main-window places) open with "12" and 18 digits.
    ASSERT_TRUE(OpenLogin(m)) << session->report("paper 1 was not selected");
    Rect seat { m.x + 420, m.y + 294, 42, 13 };
    Rect id { m.x + 420, m.y + 324, 154, 13 };
    ASSERT_TRUE(session->wait_pixels(id, [](const Image& img) { return Ink(img) > 150; })) << session->report("no login page");
    SettleScreen();
    // The page opens in 座位号 with its text selected: a click into 身份证号 shows it plainly.
    uint64_t selected = desk().grab(seat).hash();
    ClickIn(m, 600, 330);
    ASSERT_TRUE(session->wait_pixels(seat, [&](const Image& img) { return img.hash() != selected; }))
        << session->report("the seat field stayed selected");
    Settle(seat);
    long seat_ink = Ink(desk().grab(seat));
    ASSERT_GT(seat_ink, 10) << session->report("the seat field does not show 12");

    // Into 座位号, Tab, "1": the identity field now holds one digit, the seat field is as it was.
    ClickIn(m, 440, 300);
    ASSERT_TRUE(WaitFocus(main->client)) << session->report("the main window never got the keyboard");
    desk().key("Tab");
    desk().key("1");
    ASSERT_TRUE(session->wait_pixels(id, [](const Image& img) { return Ink(img) > 0 && Ink(img) < 30; }))
        << session->report("the digit typed after Tab did not land in 身份证号");
    EXPECT_EQ(Ink(desk().grab(seat)), seat_ink) << session->report("the seat field changed");

    // Tab to 登录 and Enter: the identity number is refused in a box, which Enter closes.
    desk().key("Tab");
    desk().key("Return");
    auto refused = WaitBox({ main->client });
    ASSERT_TRUE(refused) << session->report("Enter on the focused 登录 did not log in");
    desk().key("Return");
    ASSERT_TRUE(WaitGone(*refused)) << session->report("the box stayed after Enter");

    // A good number typed the same way, Tab, Enter: the exam starts with its tool window. The box
    // has just gone, and the window manager hands the keyboard back to the main window in its own
    // time: the keys wait for it, as they did the first time.
    ClickIn(m, 440, 300);
    ASSERT_TRUE(WaitFocus(main->client)) << session->report("the main window did not take the keyboard back");
    desk().key("Tab");
    for (char c : std::string("110101199001011234")) {
        const char digit[2] = { c, 0 };
        desk().key(digit);
    }
    desk().key("Tab");
    desk().key("Return");
    auto tool = WaitDecorated([&](const WindowInfo& w) {
        return w.client != main->client && !w.override_redirect && w.rect.w < 600 && w.rect.h > 100 && w.rect.x > 0;
    }, std::chrono::seconds(20));
    ASSERT_TRUE(tool) << session->report("the exam did not start");
    SettleScreen();
    for (WindowInfo& w : session->windows())
        if (w.client == tool->client)
            tool = w;

    // 结束考试 asks whether to hand in: N keeps the exam; Y (twice: time left, questions open) ends it.
    desk().click(tool->rect.x + 40, tool->rect.y + 153);
    auto ask = WaitBox({ main->client, tool->client });
    ASSERT_TRUE(ask) << session->report("no hand-in question");
    desk().key("n");
    ASSERT_TRUE(WaitGone(*ask)) << session->report("N did not answer the hand-in question");
    EXPECT_FALSE(WaitGone(*tool, Ms(500))) << session->report("the exam ended on N");
    desk().click(tool->rect.x + 40, tool->rect.y + 153);
    for (int i = 0; i < 2; ++i) {
        auto again = WaitBox({ main->client, tool->client });
        ASSERT_TRUE(again) << session->report("no hand-in question " + std::to_string(i + 1));
        desk().key("y");
        ASSERT_TRUE(WaitGone(*again)) << session->report("Y did not answer the hand-in question");
    }
    EXPECT_TRUE(WaitGone(*tool)) << session->report("the exam did not end on Y");
}

// The progress report by keys alone: 我要分析, 进度分析, then its first 详情 opens the chapter's
// questions, which push the next 详情 below the report's block; Tab to it scrolls the block (the
// chapter's line leaves its place). No pointer event is sent after the start.
TEST_F(PageKeysTest, TabScrollsTheReportToTheLinkItReaches)
{
    Start(1366, 768);
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    ASSERT_TRUE(WaitFocus(main->client)) << session->report("the main window never got the keyboard");
    const Rect& m = main->rect;
    auto keys_show_in = [&](std::initializer_list<const char*> keys, const Rect& r) {
        Settle(r);
        uint64_t before = desk().grab(r).hash();
        for (const char* k : keys)
            desk().key(k);
        return session->wait_pixels(r, [&](const Image& img) { return img.hash() != before; });
    };
    Rect analysis { m.x + Toolbar(341), m.y + 49, 100, 26 };
    ASSERT_TRUE(keys_show_in({ "Tab", "Tab", "Tab", "Tab" }, analysis)) << session->report("Tab did not reach 我要分析");
    Rect progress { m.x + 19, m.y + 143, 220, 26 };
    ASSERT_TRUE(keys_show_in({ "Return" }, progress)) << session->report("Enter on 我要分析 did not open the reports");
    ASSERT_TRUE(keys_show_in({ "Tab", "Tab", "Tab" }, progress)) << session->report("Tab did not reach 进度分析");
    Rect title { m.x + 565, m.y + 104, 135, 25 };
    ASSERT_TRUE(keys_show_in({ "Return" }, title)) << session->report("Enter on 进度分析 did not open the report");
    Rect first_link { m.x + 761, m.y + 213, 47, 19 };
    ASSERT_TRUE(keys_show_in({ "Tab", "Tab", "Tab" }, first_link)) << session->report("Tab did not reach the first 详情");
    Rect second_line { m.x + 262, m.y + 239, 160, 18 };
    ASSERT_TRUE(keys_show_in({ "Return" }, second_line)) << session->report("Enter on 详情 did not open the chapter");
    Rect first_line { m.x + 262, m.y + 213, 160, 18 };
    ASSERT_TRUE(keys_show_in({ "Tab" }, first_line)) << session->report("the block did not scroll to the 详情 Tab reached");
}

// The list pages on the real desktop, each opened from the toolbar and clicked in its page (the
// keys go there, nothing on it focused): Esc, Enter and Esc again leave the page as it was, its
// 开始 still there (Esc closed the lesson list and the review list, leaving a half-drawn window);
// on the exercise list End then scrolls the list, and Home takes it back to its first rows.
TEST_F(PageKeysTest, ListPagesStayOnEnterAndEscAndScrollByKey)
{
    Start(1366, 768, {}, [](const std::string& root) {
        std::filesystem::create_directories(root + "/dat/video");
        Process encode;
        ASSERT_TRUE(encode.start({ "/usr/bin/gst-launch-1.0", "-q", "videotestsrc", "num-buffers=20", "pattern=smpte", "!",
                                     "video/x-raw,width=160,height=120,framerate=1/1", "!", "jpegenc", "!", "avimux", "!",
                                     "filesink", "location=" + root + "/dat/video/01.01.avi" },
            {}, root + "/../encode.log"));
        ASSERT_EQ(encode.wait_exit(std::chrono::seconds(120)), 0) << "gst-launch-1.0 could not make a lesson clip";
    });
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    const Rect& m = main->rect;
    auto orange = [](const Image& img) {
        return std::count_if(img.pixels.begin(), img.pixels.end(), [](const Rgb& p) {
            return p.r > 200 && p.g > 100 && p.g < 200 && p.b < 100;
        }) > 50;
    };
    // The band of the lists' buttons (开始 is orange), and the whole pane right of the menu.
    Rect buttons { m.x + 254, m.y + 560, 759, 110 };
    Rect pane { m.x + 254, m.y + 100, 759, 570 };
    struct Case {
        const char* name;
        int toolbar_x; // the button's middle in the main window
        bool scrolls;  // a list longer than its block
    } cases[] = {
        { "我要听讲", 66, false },
        { "我要练习", 66 + 108, true },
        { "我要考试", 175 + 108, false },
        { "我要复习", 283 + 108, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settle(pane);
        uint64_t before = desk().grab(pane).hash();
        ClickIn(m, c.toolbar_x, 61);
        ASSERT_TRUE(session->wait_pixels(pane, [&](const Image& img) { return img.hash() != before && orange(desk().grab(buttons)); }))
            << session->report(std::string(c.name) + " did not open its list");
        // A click on the page below its table's rows, and the keys.
        ClickIn(m, 300, 590);
        ASSERT_TRUE(WaitFocus(main->client)) << session->report("the main window did not take the keyboard");
        Settle(pane);
        const uint64_t shown = desk().grab(pane).hash();
        for (const char* k : { "Escape", "Return", "Escape" })
            desk().key(k);
        Settle(pane, Ms(500));
        EXPECT_EQ(desk().grab(pane).hash(), shown) << session->report(std::string("Esc or Enter changed ") + c.name);
        EXPECT_TRUE(orange(desk().grab(buttons))) << session->report(std::string("Esc or Enter closed ") + c.name);
        if (!c.scrolls)
            continue;
        // The list's first rows (away from the pointer, whose row is lit wherever the list moves).
        Rect first_rows { m.x + 435, m.y + 192, 700, 60 };
        const uint64_t top = desk().grab(first_rows).hash();
        desk().key("End");
        ASSERT_TRUE(session->wait_pixels(first_rows, [&](const Image& img) { return img.hash() != top; }))
            << session->report("End did not scroll the list");
        desk().key("Home");
        ASSERT_TRUE(session->wait_pixels(first_rows, [&](const Image& img) { return img.hash() == top; }))
            << session->report("Home did not take the list back to its top");
    }
}

} // namespace test_page_keys
} // namespace live
