// The exam in the full-screen layout on a 1024 x 600 screen with a task bar, under each window
// manager: the main window covers the whole screen, task bar included, so that the whole question
// picture shows; every window it owns, with a caption or without (the question picker, the tips
// window, the hint window, a box), stands above it, shows where it lies and takes the learner's
// next click; a window without a caption adds no task-bar entry of its own; and a window manager's
// frame offers a box its close only, the tool window its close and minimise, never a maximise.
#include "live_test.h"

#include <algorithm>

namespace live {
namespace test_stacking {

struct Row {
    const char* wm;
    bool show_help; // 考试时可以看答案: the tool window's 答案提示 shows the hint window; without, 操作提示 the tips
};

void PrintTo(const Row& r, std::ostream* os)
{
    *os << r.wm << (r.show_help ? " with the answers" : "");
}

class StackingTest : public LiveTest, public ::testing::WithParamInterface<Row> {
protected:
    // The program under the row's window manager on a 1024 x 600 screen (under icewm with its task
    // bar), in an exam of paper 1: the main window in the full-screen layout and the tool window,
    // once settled.
    void StartExam(WindowInfo& exam, WindowInfo& tool)
    {
        Session::Options options { 1024, 600 };
        options.wm = GetParam().wm;
        const bool panel = options.wm == "icewm";
        options.panel = panel ? 26 : 0;
        const bool show_help = GetParam().show_help;
        options.prepare = [show_help](const std::string& root) {
            std::ofstream(root + "/cfg.ini") << "[Test]\r\nShowHelp=" << (show_help ? 1 : 0) << "\r\n";
        };
        session = std::make_unique<Session>(std::move(options));
        require_session();
        if (panel) {
            ASSERT_LT(desk().work_area().h, 600) << "no task bar";
        }
        auto main = WaitHome();
        ASSERT_TRUE(main) << session->report("no home page");
        const Rect m = main->rect;
        std::string why;
        ASSERT_TRUE(StartExamFindingStart(m, why)) << why;
        auto t = WaitDecorated([&](const WindowInfo& w) { return w.client != main->client; }, std::chrono::seconds(30));
        ASSERT_TRUE(t) << session->report("no exam tool window");
        // The full-screen layout covers the work area at least; the whole screen, task bar included.
        const Rect screen { 0, 0, desk().width(), desk().height() }, work = desk().work_area();
        auto e = session->wait_window([&](const WindowInfo& w) {
            return w.client == main->client && w.viewable && w.rect.x <= work.x && w.rect.y <= work.y
                && w.rect.x + w.rect.w >= work.x + work.w && w.rect.y + w.rect.h >= work.y + work.h;
        });
        ASSERT_TRUE(e) << session->report("the exam has not taken the full-screen layout");
        if (!(e->rect == screen))
            e = session->wait_window([&](const WindowInfo& w) { return w.client == main->client && w.rect == screen; });
        EXPECT_TRUE(e) << session->report("the exam does not cover the whole screen");
        Settle(screen, Ms(500));
        exam = Fresh(*main);
        tool = Fresh(*t);
    }

    // With QXV_LIVE_KEEP set, a screenshot kept in the session folder.
    void Shot(const std::string& name)
    {
        if (std::getenv("QXV_LIVE_KEEP"))
            session->screenshot(name);
    }

    // The window as the desktop has it now.
    WindowInfo Fresh(const WindowInfo& w)
    {
        for (const WindowInfo& o : session->windows())
            if (o.client == w.client)
                return o;
        return w;
    }

    // The frameless window of the program that `opens` brings up, once shown (not a menu or a
    // tooltip).
    std::optional<WindowInfo> Opened(const std::function<void()>& opens)
    {
        opens();
        return session->wait_window([&](const WindowInfo& w) {
            return w.viewable && !w.override_redirect && w.outer == w.rect && w.rect.w > 50 && w.rect.w < 600;
        });
    }

    // The window stands above `below` in the stacking order and is what shows at its own centre,
    // its pixels settled: a click there goes to it.
    ::testing::AssertionResult OnTop(const WindowInfo& w, const WindowInfo& below)
    {
        bool above = session->wait_windows([&](const std::vector<WindowInfo>& ws) {
            int a = -1, b = -1;
            for (const WindowInfo& o : ws) {
                if (o.client == w.client && o.viewable)
                    a = o.stack;
                if (o.client == below.client && o.viewable)
                    b = o.stack;
            }
            return a >= 0 && b >= 0 && a > b;
        }, Ms(3000));
        if (!above)
            return ::testing::AssertionFailure() << "not above " << below.name << ": " << session->report("stacking");
        Settle(w.rect);
        if (!ShownAt(w, w.rect.x + w.rect.w / 2, w.rect.y + w.rect.h / 2))
            return ::testing::AssertionFailure() << "covered at its centre: " << session->report("covered");
        return ::testing::AssertionSuccess();
    }

    // Polls until the window (its frame) is what shows at the point, or the timeout passes.
    bool ShownAt(const WindowInfo& w, int x, int y, Clock::duration timeout = std::chrono::seconds(5))
    {
        const XWindow frame = desk().frame_of(w.client);
        for (auto deadline = Clock::now() + timeout; desk().frame_of(desk().top_at(x, y)) != frame;) {
            if (Clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(Ms(2));
        }
        return true;
    }

    // A frameless window stays off the task bar.
    ::testing::AssertionResult OffTheTaskBar(const WindowInfo& w)
    {
        if (Fresh(w).has_state("SKIP_TASKBAR"))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "a frameless window in the task bar: " << describe({ Fresh(w) });
    }

    // What the window manager's frame lets the learner do: a close, never a maximise or a new size,
    // and a minimise only where the window may have one.
    ::testing::AssertionResult Offers(const WindowInfo& w, bool may_minimize)
    {
        std::vector<std::string> actions = desk().atom_list(w.client, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_");
        auto has = [&](const char* a) { return std::find(actions.begin(), actions.end(), a) != actions.end(); };
        std::string all;
        for (const std::string& a : actions)
            all += " " + a;
        if (actions.empty() || !has("CLOSE") || (has("MINIMIZE") && !may_minimize) || has("MAXIMIZE_HORZ") || has("MAXIMIZE_VERT")
            || has("RESIZE"))
            return ::testing::AssertionFailure() << w.name << " offers" << all;
        return ::testing::AssertionSuccess();
    }

    // The tool window answers the learner's next click: 下一题 goes from question 1 to 2.
    void NextQuestion(const WindowInfo& tool)
    {
        Settle(tool.rect);
        desk().click(tool.rect.x + 79, tool.rect.y + 14);
        ASSERT_TRUE(ToolCaption(tool, "第2题")) << session->report("the tool window does not answer");
    }

    bool ToolCaption(const WindowInfo& tool, const std::string& want)
    {
        return session->wait_window([&](const WindowInfo& w) { return w.client == tool.client && w.name == want; }).has_value();
    }
};

TEST_P(StackingTest, OwnedWindowsStandAboveTheFullScreenExam)
{
    WindowInfo exam, tool;
    ASSERT_NO_FATAL_FAILURE(StartExam(exam, tool));
    // The main window covers the task bar: the question picture's bottom lines are its own.
    const int bottom = desk().height() - 3;
    for (int x : { 20, 400, 780 })
        EXPECT_TRUE(ShownAt(exam, x, bottom)) << session->report("the task bar covers the picture");
    EXPECT_TRUE(OnTop(tool, exam)) << "the tool window";
    EXPECT_TRUE(Offers(tool, true));
    Shot("exam");

    if (GetParam().show_help) {
        // 答案提示 (the answers allowed): the hint window, owned by the main window.
        auto hint = Opened([&] { desk().click(tool.rect.x + 174, tool.rect.y + 154); });
        ASSERT_TRUE(hint) << session->report("no hint window");
        EXPECT_TRUE(OnTop(*hint, exam)) << "the hint window";
        EXPECT_TRUE(OffTheTaskBar(*hint));
        ASSERT_NO_FATAL_FAILURE(NextQuestion(tool));
    } else {
        // 选题: the question picker, owned by the tool window; its button of question 1 (green:
        // visited) takes the click and the picker closes.
        auto picker = Opened([&] { desk().click(tool.rect.x + 262, tool.rect.y + 14); });
        ASSERT_TRUE(picker) << session->report("no question picker");
        EXPECT_TRUE(OnTop(*picker, exam)) << "the picker";
        Shot("picker");
        EXPECT_TRUE(OffTheTaskBar(*picker));
        std::optional<std::pair<int, int>> green;
        ASSERT_TRUE(session->wait_pixels(picker->rect, [&](const Image& img) {
            for (int y = 0; y < img.height && !green; ++y)
                for (int x = 0; x < img.width && !green; ++x)
                    if (Rgb p = img.at(x, y); p.g > 100 && p.r < 40 && p.b < 40)
                        green = std::pair { picker->rect.x + x + 4, picker->rect.y + y + 4 };
            return green.has_value();
        })) << session->report("the picker's page does not show");
        desk().click(green->first, green->second);
        EXPECT_TRUE(ToolCaption(tool, "第1题")) << session->report("the click on the picker's button did not reach it");
        ASSERT_TRUE(WaitGone(*picker)) << session->report("the picker stayed");
        ASSERT_NO_FATAL_FAILURE(NextQuestion(tool));

        // 操作提示 (no answers): the tips window, owned by the tool window.
        auto tips = Opened([&] { desk().click(tool.rect.x + 263, tool.rect.y + 154); });
        ASSERT_TRUE(tips) << session->report("no tips window");
        EXPECT_TRUE(OnTop(*tips, exam)) << "the tips window";
        EXPECT_TRUE(OffTheTaskBar(*tips));

        // A close asked of the main window: the refusal box, above it with its caption and close.
        desk().request_close(exam.client);
        auto box = WaitDecorated([&](const WindowInfo& w) { return w.client != exam.client && w.client != tool.client && !w.override_redirect; });
        ASSERT_TRUE(box) << session->report("no refusal box");
        EXPECT_TRUE(OnTop(*box, exam)) << "the box";
        Shot("box");
        EXPECT_TRUE(Offers(*box, false));
        EXPECT_TRUE(WaitFocus(box->client)) << session->report("the box does not have the keyboard");
        desk().key("Return");
        EXPECT_TRUE(WaitGone(*box)) << session->report("the box did not close on Enter");
        EXPECT_TRUE(WaitFocus(exam.client)) << session->report("the main window did not get the keyboard back");
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, StackingTest,
    ::testing::Values(Row { "openbox", false }, Row { "openbox", true }, Row { "metacity", false }, Row { "metacity", true },
        Row { "icewm", false }, Row { "icewm", true }),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.wm) + (info.param.show_help ? "_Hint" : "_PickerTipsBox"); });

} // namespace test_stacking
} // namespace live
