// The windows an exam's always-on-top tool window and the main window own, under each window
// manager: the question picker opens above the tool window and takes the learner's next click; a
// box opened during the exam lies above the tool window and answers its keys; each frame offers
// only what its window has (a box: its caption and its close); the tool window's frame lies inside
// the screen; the main window minimised takes the windows it owns with it and brings them back,
// and a box raised for it while minimised brings it back; after the exam the main window stacks as
// any other, and after the full-screen layout it is no longer marked full-screen.
#include "live_test.h"

#include "platform/base/window_kinds.h"

#include <algorithm>
#include <filesystem>
#include <thread>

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

    // 选题: the picker, a frameless window of 300 x 167 over the tool window, once its page shows.
    std::optional<WindowInfo> OpenPicker(const WindowInfo& tool)
    {
        desk().click(tool.rect.x + 262, tool.rect.y + 14);
        auto picker = session->wait_window([&](const WindowInfo& w) {
            return w.viewable && w.client != tool.client && w.transient_for == tool.client && w.rect.w == 300 && w.rect.h == 167;
        });
        if (picker)
            Settle(picker->rect);
        return picker;
    }

    // The picker's button of question 1 (green: visited), found by its colour and clicked once it
    // shows: the picker takes the click, goes to question 1 and closes.
    void PickQuestionOne(const WindowInfo& picker, const WindowInfo& tool)
    {
        std::optional<std::pair<int, int>> green;
        ASSERT_TRUE(session->wait_pixels(picker.rect, [&](const Image& img) {
            for (int y = 0; y < img.height && !green; ++y)
                for (int x = 0; x < img.width && !green; ++x)
                    if (Rgb p = img.at(x, y); p.g > 100 && p.r < 40 && p.b < 40)
                        green = std::pair { picker.rect.x + x + 4, picker.rect.y + y + 4 };
            return green.has_value();
        })) << session->report("the picker's page does not show (or shows no visited question)");
        Settle(picker.rect);
        // What shows at the button is the picker (its frame, which the window manager may have put
        // around it after it was first seen).
        EXPECT_EQ(desk().frame_of(desk().top_at(green->first, green->second)), desk().frame_of(picker.client))
            << session->report("the picker's button is covered");
        desk().click(green->first, green->second);
        EXPECT_TRUE(ToolCaption(tool, "第1题")) << session->report("the click on the picker's button did not reach it");
        EXPECT_TRUE(WaitGone(picker)) << session->report("the picker stayed");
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

    // The tool window lies inside the screen with its frame, at its right edge.
    EXPECT_EQ(desk().on_screen(tool.outer), tool.outer) << describe({ tool });

    // 选题: the picker over the tool window.
    auto picker = OpenPicker(tool);
    ASSERT_TRUE(picker) << session->report("no question picker");
    EXPECT_TRUE(Above(*picker, tool)) << session->report("the picker is not above the tool window");
    ASSERT_NO_FATAL_FAILURE(PickQuestionOne(*picker, tool));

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

TEST_P(OwnedWindowsTest, MinimisedMainWindowTakesItsOwnedWindowsWithItAndBringsThemBack)
{
    WindowInfo exam, tool;
    ASSERT_NO_FATAL_FAILURE(StartExam(exam, tool));
    auto picker = OpenPicker(tool);
    ASSERT_TRUE(picker) << session->report("no question picker");
    const std::vector<XWindow> owned_and_owner { exam.client, tool.client, picker->client };
    auto viewable = [&](const std::vector<WindowInfo>& ws) {
        return std::count_if(ws.begin(), ws.end(), [&](const WindowInfo& w) {
            return w.viewable && std::find(owned_and_owner.begin(), owned_and_owner.end(), w.client) != owned_and_owner.end();
        });
    };

    // Minimised by the window manager (a task bar's or a pager's request) with the picker open:
    // every window it owns leaves the screen with it, whatever the window manager does with them,
    // and comes back above it.
    desk().iconify(exam.client);
    EXPECT_TRUE(session->wait_windows([&](const std::vector<WindowInfo>& ws) { return viewable(ws) == 0; }))
        << session->report("the main window, the tool window and the picker did not all leave the screen");
    desk().activate(exam.client);
    EXPECT_TRUE(session->wait_windows([&](const std::vector<WindowInfo>& ws) { return viewable(ws) == 3; }))
        << session->report("the main window, the tool window and the picker did not all come back");
    EXPECT_TRUE(Above(tool, exam)) << session->report("the tool window is not above the main window");
    EXPECT_TRUE(Above(*picker, tool)) << session->report("the picker is not above the tool window");
    ASSERT_NO_FATAL_FAILURE(PickQuestionOne(*picker, tool));

    // The main window's drawn minimise button, pressed once it shows the pointer over it, and let
    // go by a slow hand once the windows have left the screen (the release goes to no window of
    // the program).
    Rect button { exam.rect.x + exam.rect.w - 82, exam.rect.y + 7, 34, 25 };
    uint64_t out = desk().grab(button).hash();
    desk().move(button.x + 17, button.y + 12);
    EXPECT_TRUE(session->wait_pixels(button, [&](const Image& img) { return img.hash() != out; }))
        << session->report("the minimise button shows no hover picture");
    desk().button(1, true);
    EXPECT_TRUE(session->wait_windows([&](const std::vector<WindowInfo>& ws) { return viewable(ws) == 0; }))
        << session->report("the main window and the tool window did not both leave the screen");
    desk().button(1, false);
    // Brought back as from a task bar: both come back, the tool window above the main window.
    desk().activate(exam.client);
    EXPECT_TRUE(session->wait_windows([&](const std::vector<WindowInfo>& ws) { return viewable(ws) == 2; }))
        << session->report("the main window and the tool window did not both come back");
    EXPECT_TRUE(Above(tool, exam)) << session->report("the tool window is not above the main window");
    SettleScreen();
    desk().click(tool.rect.x + 79, tool.rect.y + 14); // 下一题
    EXPECT_TRUE(ToolCaption(tool, "第2题")) << session->report("the tool window does not answer after the restore");
}

// After the hand-in the main window stacks as any other window: the window manager's always-on-top
// and full-screen states, which an exam's layout may have brought on it, are gone, and a window of
// another program activated over it shows on top.
TEST_P(OwnedWindowsTest, AfterTheExamTheMainWindowStacksAsAnyOther)
{
    WindowInfo exam, tool;
    ASSERT_NO_FATAL_FAILURE(StartExam(exam, tool));
    // 结束考试 asks whether to hand in before the time, then about the questions left open: 是 to
    // both ends the exam.
    desk().click(tool.rect.x + 39, tool.rect.y + 154);
    for (const char* what : { "before the time", "questions open" }) {
        SCOPED_TRACE(what);
        auto box = WaitDecorated([&](const WindowInfo& w) { return w.client != exam.client && w.client != tool.client && !w.override_redirect; });
        ASSERT_TRUE(box) << session->report("no hand-in box");
        constexpr int kButtonW = 75, kGap = 6, kMargin = 12, kButtonH = 23; // 是 of 是 and 否
        Settle(box->rect);
        desk().click(box->rect.x + (box->rect.w - 2 * kButtonW - kGap) / 2 + kButtonW / 2, box->rect.y + box->rect.h - kMargin - kButtonH / 2);
        ASSERT_TRUE(WaitGone(*box)) << session->report("the hand-in box did not go on 是");
    }
    EXPECT_TRUE(WaitGone(tool)) << session->report("the tool window stayed after the hand-in");
    auto home = session->wait_window([&](const WindowInfo& w) { return w.client == exam.client && w.viewable && w.rect.w == 1017; });
    ASSERT_TRUE(home) << session->report("the main window did not leave the exam layout");
    SettleScreen();
    EXPECT_TRUE(session->wait_window([&](const WindowInfo& w) {
        return w.client == exam.client && !w.has_state("ABOVE") && !w.has_state("FULLSCREEN");
    }, Ms(3000))) << session->report("the main window keeps a state of the exam's layout");

    // Another program's window over the main window's middle, activated as from a task bar.
    Rect other { home->rect.x + home->rect.w / 2 - 100, home->rect.y + home->rect.h / 2 - 75, 200, 150 };
    XWindow w = desk().open_window(other, "other program");
    ASSERT_NE(w, 0u);
    desk().activate(w);
    auto on_top = [&] {
        auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline) {
            if (desk().top_at(other.x + other.w / 2, other.y + other.h / 2) == desk().frame_of(w))
                return true;
            std::this_thread::sleep_for(Ms(5));
        }
        return false;
    };
    EXPECT_TRUE(on_top()) << session->report("another program's window stays under the main window");
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, OwnedWindowsTest, ::testing::Values("openbox", "metacity", "icewm", "xfwm4", "fluxbox"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

class MainWindowTest : public OwnedWindowsTest { };

// A window manager may mark the main window full-screen while the full-screen layout covers the
// screen (metacity does, on a screen of 600 lines); once the layout has left it, the mark goes too,
// and the main window takes the layout's place and size.
TEST_F(MainWindowTest, TheMainWindowLeavesTheFullScreenStateWithTheFullScreenLayout)
{
    StartUnder("metacity", 1024, 600);
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    const Rect normal = main->rect;
    // An exercise run takes the full-screen layout: 我要练习, a row near the top, 开始.
    ClickIn(normal, Toolbar(66), 61);
    SettleScreen(Ms(500));
    Rect row { normal.x + 330, normal.y + 218, 640, 10 };
    uint64_t before = desk().grab(row).hash();
    ClickIn(normal, 600, 223);
    ASSERT_TRUE(session->wait_pixels(row, [&](const Image& img) { return img.hash() != before; }))
        << session->report("the row was not selected");
    ClickIn(normal, 832, 538); // 开始
    ASSERT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == main->client && w.rect == Rect { 0, 0, 1024, 600 }; }))
        << session->report("the exercise run does not cover the screen");
    SettleScreen(Ms(500));
    // 结束练习 in the player's command column.
    desk().click(903, 400);
    EXPECT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == main->client && w.rect == normal; }))
        << session->report("the main window did not come back to " + to_string(normal));
    EXPECT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == main->client && !w.has_state("FULLSCREEN"); }, Ms(3000)))
        << session->report("the main window is still marked full-screen");
}

// A box raised while its owner is minimised: a lesson ends with the main window in the task bar.
// The box brings the main window back with it, above it, and the main window stays once the box
// is answered.
TEST_F(MainWindowTest, ABoxForAMinimisedOwnerBringsItsOwnerBack)
{
    // The shared program folder has no lesson clips: lesson 01.01 is made for this run, a clip of
    // four seconds as the program folder's maker makes it.
    const std::string gst = "/usr/bin/gst-launch-1.0";
    ASSERT_TRUE(std::filesystem::exists(gst)) << "gst-launch-1.0 is not installed (scripts/setup installs it)";
    Session::Options options { 1366, 768 };
    options.wm = "openbox";
    options.prepare = [&](const std::string& root) {
        std::filesystem::create_directories(root + "/dat/video");
        Process encode;
        ASSERT_TRUE(encode.start({ gst, "-q", "videotestsrc", "num-buffers=40", "pattern=smpte", "!",
                                     "video/x-raw,width=320,height=240,framerate=10/1", "!", "jpegenc", "quality=60", "!", "avimux", "!",
                                     "filesink", "location=" + root + "/dat/video/01.01.avi" },
            {}, root + "/../gst.log"));
        ASSERT_EQ(encode.wait_exit(std::chrono::seconds(60)), 0) << "the lesson clip was not made";
    };
    session = std::make_unique<Session>(std::move(options));
    require_session();
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    // The lessons' list, and its start: lesson 01.01 plays.
    Rect page { main->rect.x + 200, main->rect.y + 100, 600, 400 };
    uint64_t home = desk().grab(page).hash();
    ClickIn(main->rect, 66, 61);
    ASSERT_TRUE(session->wait_pixels(page, [&](const Image& img) { return img.hash() != home; })) << session->report("no lesson list");
    SettleScreen(Ms(500));
    auto start = FindOrange({ main->rect.x + 500, main->rect.y + 560, main->rect.w - 500, main->rect.h - 560 });
    ASSERT_TRUE(start) << session->report("no start button on the lesson list");
    desk().click(start->first, start->second);
    uint64_t list = desk().grab(page).hash();
    ASSERT_TRUE(session->wait_pixels(page, [&](const Image& img) { return img.hash() != list; })) << session->report("the lesson did not start");

    desk().iconify(main->client);
    ASSERT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == main->client && !w.viewable; }))
        << session->report("the main window was not minimised");
    auto box = session->wait_window([&](const WindowInfo& w) {
        return w.viewable && w.kind == plat::window_kind::kMessageBox.name() && w.transient_for == main->client;
    }, std::chrono::seconds(60));
    ASSERT_TRUE(box) << session->report("no box at the lesson's end");
    auto is_back = [&](const std::vector<WindowInfo>& ws) {
        return std::any_of(ws.begin(), ws.end(), [&](const WindowInfo& w) { return w.client == main->client && w.viewable && !w.iconic; });
    };
    EXPECT_TRUE(session->wait_windows(is_back)) << session->report("the box shows without the main window");
    EXPECT_TRUE(Above(*box, *main)) << session->report("the box is not above the main window");
    EXPECT_TRUE(WaitFocus(box->client)) << session->report("the box does not have the keyboard");
    desk().key("Return");
    EXPECT_TRUE(WaitGone(*box)) << session->report("the box did not close on Enter");
    EXPECT_TRUE(session->wait_windows(is_back)) << session->report("the main window is minimised after the box");
}

} // namespace test_owned_windows
} // namespace live
