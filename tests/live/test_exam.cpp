// The windowed exam on screens taller than 600 lines: the exam layout's place, the tool window at
// the right edge above the main window with its caption, and the refused close. On a 600-line
// screen: the tool window's message box takes the keys.
#include "live_test.h"

namespace live {
namespace test_exam {

struct ExamCase {
    int width;
    int height;
    Rect exam; // the main window in the exam layout
};

void PrintTo(const ExamCase& c, std::ostream* os) { *os << c.width << "x" << c.height << ", exam " << to_string(c.exam); }

class ExamFixture : public LiveTest {
protected:
    // Starts the program and an exam; the main window in the exam layout and the tool window.
    void StartExamOn(const ExamCase& c, WindowInfo& exam, WindowInfo& tool)
    {
        Start(c.width, c.height);
        auto e = StartExamFromHome();
        ASSERT_TRUE(e) << session->report("no home page, or the exam layout never came");
        exam = *e;
        auto t = session->wait_window([&](const WindowInfo& w) {
            return w.viewable && w.client != exam.client && !w.override_redirect && w.rect.w < 600 && w.rect.h > 100;
        });
        ASSERT_TRUE(t) << session->report("no exam tool window");
        // Once the window manager has framed it (its decoration is part of what is tested, so a
        // window that never gets one is taken as it is when the wait ends).
        auto framed = session->wait_window(
            [&](const WindowInfo& w) { return w.client == t->client && w.viewable && !(w.outer == w.rect); }, Ms(3000));
        tool = framed ? *framed : *t;
        SettleScreen();
        for (const WindowInfo& w : session->windows())
            if (w.client == tool.client && (!framed || !(w.outer == w.rect)))
                tool = w;
    }
};

class ExamTest : public ExamFixture, public ::testing::WithParamInterface<ExamCase> { };

TEST_P(ExamTest, ExamLayoutAndToolWindowTakeTheirPlaces)
{
    const ExamCase& c = GetParam();
    WindowInfo exam, tool;
    ASSERT_NO_FATAL_FAILURE(StartExamOn(c, exam, tool));
    if (PanelTakesPartOfTheScreen())
        GTEST_SKIP() << kPanelSkip;
    // Where the window rests counts (it may pass through other places while it is mapped).
    if (auto placed = session->wait_window([&](const WindowInfo& w) { return w.client == exam.client && w.rect == c.exam; }, Ms(2000)))
        exam = *placed;
    EXPECT_EQ(exam.rect, c.exam) << session->report("exam layout misplaced");
    // The tool window: decorated, always on top, its outer rectangle's right edge on the screen's
    // and its top half way down.
    EXPECT_NE(tool.outer, tool.rect) << "the tool window has no decoration";
    EXPECT_TRUE(tool.has_state("ABOVE")) << describe({ tool });
    EXPECT_EQ(tool.outer.y, c.height / 2) << describe({ tool });
    EXPECT_EQ(tool.outer.x + tool.outer.w, c.width) << describe({ tool });

    // The learner clicks the main window (the picture of the simulated editor's document): the
    // tool window stays above it.
    ClickIn(exam.rect, 400, 330);
    EXPECT_TRUE(session->wait_windows([&](const std::vector<WindowInfo>& ws) {
        int main_stack = -1, tool_stack = -1;
        for (const WindowInfo& w : ws) {
            if (w.client == exam.client)
                main_stack = w.stack;
            if (w.client == tool.client && w.viewable)
                tool_stack = w.stack;
        }
        return main_stack >= 0 && tool_stack > main_stack;
    }, Ms(1000))) << session->report("the tool window went under the main window");

    // Its caption names the question it shows: the next-question button moves it to 第2题.
    desk().click(tool.rect.x + 79, tool.rect.y + 14);
    EXPECT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == tool.client && w.name == "第2题"; }))
        << session->report("the tool window's caption does not read 第2题");
}

TEST_P(ExamTest, CloseDuringTheExamIsRefusedWithAMessageModalToTheMainWindow)
{
    const ExamCase& c = GetParam();
    WindowInfo exam, tool;
    ASSERT_NO_FATAL_FAILURE(StartExamOn(c, exam, tool));
    // The window manager's close and the drawn close button alike.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "window manager's close" : "drawn close button");
        if (way == 0)
            desk().request_close(exam.client);
        else
            ClickIn(exam.rect, exam.rect.w - 27, 19);
        // Once the window manager has framed it, and so given it the keyboard.
        auto box = WaitDecorated([&](const WindowInfo& w) {
            return w.client != exam.client && w.client != tool.client && !w.override_redirect;
        });
        ASSERT_TRUE(box) << session->report("no refusal message");
        EXPECT_EQ(box->transient_for, exam.client) << session->report("the message is not transient for the main window");
        desk().key("Return");
        EXPECT_TRUE(WaitGone(*box)) << session->report("the message did not close on Enter");
        EXPECT_TRUE(session->program().running()) << "the program ended during the exam";
        auto still = session->wait_window([&](const WindowInfo& w) { return w.client == exam.client && w.viewable; }, Ms(100));
        EXPECT_TRUE(still) << session->report("the exam window went away");
    }
}

// Clicks that go from one window of the program to the other at once, with nothing between them:
// the main window (the simulated editor's document), then straight away the tool window's 下一题
// or 上一题, held as a hand holds it, until the button shows the press. Its caption says whether
// the second click landed on the button it was aimed at.
TEST_F(ExamFixture, ClicksGoingStraightFromOneWindowToTheOtherLand)
{
    WindowInfo exam, tool;
    ASSERT_NO_FATAL_FAILURE(StartExamOn({ 1366, 768, {} }, exam, tool));
    for (int i = 0; i < 24; ++i) {
        bool next = i % 2 == 0;
        std::string want = next ? "第2题" : "第1题";
        ClickIn(exam.rect, 400, 330);
        int x = tool.rect.x + (next ? 79 : 27), y = tool.rect.y + 14;
        Rect face { x - 22, y - 9, 44, 18 };
        desk().move(x, y);
        uint64_t before = desk().grab(face).hash();
        desk().button(1, true);
        EXPECT_TRUE(session->wait_pixels(face, [&](const Image& img) { return img.hash() != before; }))
            << session->report("press " + std::to_string(i + 1) + " on the tool window never showed");
        desk().button(1, false);
        ASSERT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == tool.client && w.name == want; }))
            << session->report("click " + std::to_string(i + 1) + " on the tool window was lost: its caption does not read " + want);
    }
}

// On a 600-line screen the exam fills the screen and the tool window stands above it. Its box
// ("已经到第1题" from 上一题 on the first question) takes the keys when it shows; after the learner
// has gone to the main window, a press on the disabled tool window brings the box back, and Esc
// then closes it.
using LowScreenExamTest = LiveTest;

TEST_F(LowScreenExamTest, ToolWindowBoxTakesTheKeys)
{
    Start(1024, 600);
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    // The paper list ends at the screen's bottom: paper 1, 快速考试 ticked, 开始.
    ClickIn(main->rect, Toolbar(175), 61); // 我要考试
    SettleScreen(Ms(500));
    ClickIn(main->rect, 365, 136);
    ClickIn(main->rect, 484, 526);
    ClickIn(main->rect, 727, 527);
    // The tool window once the window manager has framed and placed it (it is first seen at the
    // corner of its frame).
    auto tool = WaitDecorated([&](const WindowInfo& w) {
        return w.client != main->client && !w.override_redirect && w.rect.w < 600 && w.rect.h > 100 && w.rect.x > 0 && w.rect.y > 0;
    });
    ASSERT_TRUE(tool) << session->report("no exam tool window");
    SettleScreen();
    // Where it rests once the screen has settled (the program may have placed it after the window
    // manager did).
    for (WindowInfo& w : session->windows())
        if (w.client == tool->client)
            tool = w;
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "as shown" : "after the main window and the tool window were clicked");
        desk().click(tool->rect.x + 27, tool->rect.y + 14); // 上一题
        auto box = WaitDecorated([&](const WindowInfo& w) { return w.client != main->client && w.client != tool->client; });
        ASSERT_TRUE(box) << session->report("no box for the first question's 上一题");
        if (way == 1) {
            // Once the box is drawn, as the learner sees it: the program asks the window manager to
            // activate a box it shows just after the window manager has put it up, and a click
            // before that request has gone lost the keyboard to the box again.
            Settle(box->outer);
            desk().click(400, 330); // the simulated editor's document
            EXPECT_TRUE(WaitFocus(main->client)) << session->report("the main window did not take the keyboard");
            desk().click(tool->rect.x + 27, tool->rect.y + 14);
        }
        desk().key("Escape");
        EXPECT_TRUE(WaitGone(*box)) << session->report("the box did not close on Esc");
    }
    EXPECT_TRUE(session->program().running());
}

INSTANTIATE_TEST_SUITE_P(Screens, ExamTest,
    ::testing::Values(ExamCase { 1366, 768, { 236, 55, 816, 658 } }, ExamCase { 1920, 1080, { 790, 211, 816, 658 } }),
    [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

} // namespace test_exam
} // namespace live
