// Window titles as desktops read them: UTF-8 in _NET_WM_NAME for current window managers, and WM_NAME
// in an encoding its older readers (task bars, window managers without the extended hints) decode to
// the same text: STRING for Latin-1 titles, COMPOUND_TEXT for Chinese ones.
#include "live_test.h"

namespace live {
namespace test_titles {

class TitleTest : public LiveTest {
protected:
    // Waits until both properties of the window read `want` (the two are written one after the
    // other), then checks the types they declare.
    void ExpectTitles(XWindow client, const std::string& want, const char* wm_type)
    {
        SCOPED_TRACE(want);
        auto deadline = Clock::now() + std::chrono::seconds(10);
        Desktop::Titles t = desk().titles(client);
        while ((t.net_name != want || t.wm_name != want) && Clock::now() < deadline) {
            std::this_thread::sleep_for(Ms(5));
            t = desk().titles(client);
        }
        EXPECT_EQ(t.net_name, want);
        EXPECT_EQ(t.net_type, "UTF8_STRING");
        EXPECT_EQ(t.wm_name, want) << "WM_NAME declared as " << t.wm_type;
        EXPECT_EQ(t.wm_type, wm_type);
    }
};

// The main window's Latin title, then the exam tool window's: the program's name until the learner
// moves between questions, then its Chinese caption as the learner moves with 下一题 and 上一题.
TEST_F(TitleTest, BothTitlePropertiesReadTheCaption)
{
    Start(1366, 768);
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    ExpectTitles(main->client, "Varnok", "STRING");

    StartExam(main->rect);
    auto exam = session->wait_window([](const WindowInfo& w) { return w.viewable && w.rect.w == 816 && w.rect.h == 658; });
    ASSERT_TRUE(exam) << session->report("the exam layout never came");
    auto tool = session->wait_window([&](const WindowInfo& w) {
        return w.viewable && w.client != exam->client && !w.override_redirect && w.rect.w < 600 && w.rect.h > 100;
    });
    ASSERT_TRUE(tool) << session->report("no exam tool window");
    // Where the window manager has framed and placed it.
    if (auto framed = session->wait_window([&](const WindowInfo& w) { return w.client == tool->client && w.viewable && !(w.outer == w.rect); }, Ms(3000)))
        tool = framed;
    SettleScreen();
    for (const WindowInfo& w : session->windows())
        if (w.client == tool->client)
            tool = w;
    // Before the learner moves between questions its caption is empty: the task bar and the
    // window manager's title bar show the program's name rather than nothing.
    ExpectTitles(tool->client, "Varnok", "STRING");
    const struct {
        int button_x; // 下一题, 上一题
        const char* title;
    } steps[] = { { 79, "第2题" }, { 27, "第1题" } };
    for (const auto& step : steps) {
        ClickIn(exam->rect, 400, 330); // the simulated editor's document, then the tool window
        desk().click(tool->rect.x + step.button_x, tool->rect.y + 14);
        ASSERT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == tool->client && w.name == step.title; }))
            << session->report(std::string("the tool window's caption does not read ") + step.title);
        ExpectTitles(tool->client, step.title, "COMPOUND_TEXT");
    }
}

} // namespace test_titles
} // namespace live
