// The windows an exam's always-on-top tool window and the main window own, under each window
// manager: the question picker opens above the tool window and takes the learner's next click; a
// box opened during the exam lies above the tool window and answers its keys; each frame offers
// only what its window has (a box: its caption and its close); the main window minimised takes the
// tool window with it and brings it back.
#include "live_test.h"

#include <algorithm>

namespace live {
namespace test_owned_windows {

// _MOTIF_WM_HINTS: which of the flags, functions and decorations a frame offers.
constexpr unsigned long kHasFunctions = 1 << 0, kHasDecorations = 1 << 1;
constexpr unsigned long kFuncResize = 1 << 1, kFuncMove = 1 << 2, kFuncMinimize = 1 << 3, kFuncMaximize = 1 << 4,
                        kFuncClose = 1 << 5;
constexpr unsigned long kDecorAll = 1 << 0, kDecorResize = 1 << 2, kDecorTitle = 1 << 3, kDecorMinimize = 1 << 5,
                        kDecorMaximize = 1 << 6;

struct Frame {
    bool close;
    bool minimize;
};

// The frame the window's hints ask for: a title and a move, never a new size or maximise, and a
// close and a minimise button as given.
::testing::AssertionResult OffersOnly(const WindowInfo& w, Frame f)
{
    const auto& h = w.motif_hints;
    if (h.size() < 3)
        return ::testing::AssertionFailure() << "no _MOTIF_WM_HINTS: " << describe({ w });
    std::string why;
    if ((h[0] & (kHasFunctions | kHasDecorations)) != (kHasFunctions | kHasDecorations))
        why += " functions and decorations are not both given;";
    if (!(h[1] & kFuncMove) || (h[1] & (kFuncResize | kFuncMaximize)))
        why += " functions other than a move and no new size or maximise;";
    if (bool(h[1] & kFuncClose) != f.close || bool(h[1] & kFuncMinimize) != f.minimize)
        why += " the close or minimise function is not as the window has it;";
    if (!(h[2] & kDecorTitle) || (h[2] & (kDecorAll | kDecorResize | kDecorMaximize)))
        why += " decorations other than a title bar without resize handles or maximise;";
    if (bool(h[2] & kDecorMinimize) != f.minimize)
        why += " the minimise button is not as the window has it;";
    if (!why.empty())
        return ::testing::AssertionFailure() << "hints " << h[0] << "," << h[1] << "," << h[2] << ":" << why;
    return ::testing::AssertionSuccess();
}

class OwnedWindowsTest : public LiveTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The program under the test's window manager, in an exam of paper 1 on a 1366 x 768 screen:
    // the main window in the exam layout and the tool window once framed and settled.
    void StartExam(WindowInfo& exam, WindowInfo& tool)
    {
        StartUnder(GetParam(), 1366, 768);
        auto e = StartExamFromHome();
        ASSERT_TRUE(e) << session->report("no home page, or the exam layout never came");
        exam = *e;
        auto t = WaitDecorated([&](const WindowInfo& w) {
            return w.client != exam.client && !w.override_redirect && w.rect.w < 600 && w.rect.h > 100;
        });
        ASSERT_TRUE(t) << session->report("no framed exam tool window");
        SettleScreen();
        for (const WindowInfo& w : session->windows()) {
            if (w.client == t->client)
                tool = w;
            if (w.client == exam.client)
                exam = w;
        }
    }

    // Whether `above` is shown above `below` (their frames in the root's stacking order).
    bool Above(const WindowInfo& above, const WindowInfo& below)
    {
        return session->wait_windows([&](const std::vector<WindowInfo>& ws) {
            int a = -1, b = -1;
            for (const WindowInfo& w : ws) {
                if (w.client == above.client && w.viewable)
                    a = w.stack;
                if (w.client == below.client && w.viewable)
                    b = w.stack;
            }
            return a >= 0 && b >= 0 && a > b;
        }, Ms(3000));
    }

    // The tool window's caption once it reads `want`.
    bool ToolCaption(const WindowInfo& tool, const std::string& want)
    {
        return session->wait_window([&](const WindowInfo& w) { return w.client == tool.client && w.name == want; }).has_value();
    }
};

TEST_P(OwnedWindowsTest, PickerAndBoxOpenAboveTheToolWindowAndTakeTheLearnersInput)
{
    WindowInfo exam, tool;
    ASSERT_NO_FATAL_FAILURE(StartExam(exam, tool));
    EXPECT_TRUE(tool.has_state("ABOVE")) << describe({ tool });
    EXPECT_EQ(tool.transient_for, exam.client) << describe({ tool });
    EXPECT_TRUE(OffersOnly(tool, { .close = true, .minimize = true }));

    // 选题: the picker, a frameless window of 300 x 167 over the tool window.
    desk().click(tool.rect.x + 262, tool.rect.y + 14);
    auto picker = session->wait_window([&](const WindowInfo& w) {
        return w.viewable && w.client != exam.client && w.client != tool.client && w.rect.w == 300 && w.rect.h == 167;
    });
    ASSERT_TRUE(picker) << session->report("no question picker");
    EXPECT_EQ(picker->transient_for, tool.client) << describe({ *picker });
    EXPECT_TRUE(Above(*picker, tool)) << session->report("the picker is not above the tool window");
    // Its button of question 1 (green: visited), found by its colour, and clicked once the page is
    // drawn: the picker takes the click, goes to question 1 and closes.
    std::optional<std::pair<int, int>> green;
    ASSERT_TRUE(session->wait_pixels(picker->rect, [&](const Image& img) {
        for (int y = 0; y < img.height && !green; ++y)
            for (int x = 0; x < img.width && !green; ++x)
                if (Rgb p = img.at(x, y); p.g > 100 && p.r < 40 && p.b < 40)
                    green = std::pair { picker->rect.x + x + 4, picker->rect.y + y + 4 };
        return green.has_value();
    })) << session->report("the picker's page does not show (or shows no visited question)");
    Settle(picker->rect);
    // What shows at the button is the picker (its frame, which the window manager may have put
    // around it after it was first seen).
    EXPECT_EQ(desk().frame_of(desk().top_at(green->first, green->second)), desk().frame_of(picker->client))
        << session->report("the picker's button is covered");
    desk().click(green->first, green->second);
    EXPECT_TRUE(ToolCaption(tool, "第1题")) << session->report("the click on the picker's button did not reach it");
    EXPECT_TRUE(WaitGone(*picker)) << session->report("the picker stayed");

    // A close asked of the main window during the exam: the refusal box, modal to the main
    // window, lies above the tool window with a caption and a close only, and takes the keys.
    desk().request_close(exam.client);
    auto box = WaitDecorated([&](const WindowInfo& w) { return w.client != exam.client && w.client != tool.client && !w.override_redirect; });
    ASSERT_TRUE(box) << session->report("no refusal box");
    EXPECT_EQ(box->transient_for, exam.client) << describe({ *box });
    EXPECT_TRUE(Above(*box, tool)) << session->report("the box is not above the tool window");
    EXPECT_TRUE(OffersOnly(*box, { .close = true, .minimize = false }));
    EXPECT_TRUE(WaitFocus(box->client)) << session->report("the box does not have the keyboard");
    desk().key("Return");
    EXPECT_TRUE(WaitGone(*box)) << session->report("the box did not close on Enter");
    // The keyboard goes back to the main window, as the program asks once the box has gone; the
    // learner's next click comes after that (a click sent before the window manager has handled
    // that request can be cut in two by it under icewm).
    EXPECT_TRUE(WaitFocus(exam.client)) << session->report("the main window did not get the keyboard back");
    SettleScreen();

    // The tool window answers again: 下一题.
    desk().click(tool.rect.x + 79, tool.rect.y + 14);
    EXPECT_TRUE(ToolCaption(tool, "第2题")) << session->report("the tool window no longer answers");
}

TEST_P(OwnedWindowsTest, MinimisedMainWindowTakesTheToolWindowWithItAndBringsItBack)
{
    WindowInfo exam, tool;
    ASSERT_NO_FATAL_FAILURE(StartExam(exam, tool));
    // The main window's drawn minimise button, pressed once it shows the pointer over it, and let
    // go by a slow hand once the windows have left the screen (the release goes to no window of
    // the program).
    Rect button { exam.rect.x + exam.rect.w - 82, exam.rect.y + 7, 34, 25 };
    uint64_t out = desk().grab(button).hash();
    desk().move(button.x + 17, button.y + 12);
    EXPECT_TRUE(session->wait_pixels(button, [&](const Image& img) { return img.hash() != out; }))
        << session->report("the minimise button shows no hover picture");
    desk().button(1, true);
    EXPECT_TRUE(session->wait_windows([&](const std::vector<WindowInfo>& ws) {
        return std::none_of(ws.begin(), ws.end(), [&](const WindowInfo& w) {
            return (w.client == exam.client || w.client == tool.client) && w.viewable;
        });
    })) << session->report("the main window and the tool window did not both leave the screen");
    desk().button(1, false);
    // Brought back as from a task bar: both come back, the tool window above the main window.
    desk().activate(exam.client);
    EXPECT_TRUE(session->wait_windows([&](const std::vector<WindowInfo>& ws) {
        return std::count_if(ws.begin(), ws.end(), [&](const WindowInfo& w) {
            return (w.client == exam.client || w.client == tool.client) && w.viewable;
        }) == 2;
    })) << session->report("the main window and the tool window did not both come back");
    EXPECT_TRUE(Above(tool, exam)) << session->report("the tool window is not above the main window");
    SettleScreen();
    desk().click(tool.rect.x + 79, tool.rect.y + 14); // 下一题
    EXPECT_TRUE(ToolCaption(tool, "第2题")) << session->report("the tool window does not answer after the restore");
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, OwnedWindowsTest, ::testing::Values("openbox", "metacity", "icewm"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace test_owned_windows
} // namespace live
