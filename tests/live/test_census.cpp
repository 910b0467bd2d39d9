// The census of windows. The program names the kind of every top-level window it makes (its lists
// of window kinds, read here from its own headers) and marks each window on the desktop with it.
// Every kind is either reached by one of the walks below or said to be out of a learner's reach,
// with the reason; a window of a kind the lists do not name fails the walk that meets it, by its
// name, so that a new window cannot show without being counted.
//
// Each window a walk opens is checked the same way once it has settled: it is mapped; at every
// point of its place it is the topmost window (above its owner and all else); its place shows its
// own pixels (they changed from what the screen showed before it opened); it lies inside the work
// area; it takes the next click; and it goes the way it is left (answered, chosen from or closed).
#include "live_test.h"

#include "activities/ActivityWindowKinds.h"
#include "platform/base/window_kinds.h"
#include "shell/ShellWindowKinds.h"

#include <map>
#include <set>
#include <sstream>

namespace live {
namespace test_census {

namespace pk = plat::window_kind;
namespace sk = shell_window_kind;
namespace ak = activity_window_kind;

// Every kind the program's lists name.
std::vector<std::string> ProgramKinds()
{
    std::vector<std::string> out;
    for (const char* k : pk::kPlatformKinds)
        out.push_back(k);
    for (const char* k : sk::kShellKinds)
        out.push_back(k);
    for (const char* k : ak::kActivityKinds)
        out.push_back(k);
    return out;
}

// How the census meets each kind: the walk that opens it, or why no learner meets it on an X11
// desktop.
struct CensusEntry {
    std::string kind;
    std::string walk;         // "exam", "practice"
    std::string out_of_reach; // the reason, for a kind no walk opens
};

const std::vector<CensusEntry>& Census()
{
    static const std::vector<CensusEntry> table = {
        { std::string(sk::kSplash.name()), "exam", "" },
        { std::string(sk::kMainWindow.name()), "exam", "" },
        { std::string(ak::kExamToolWindow.name()), "exam", "" },
        { std::string(pk::kMessageBox.name()), "exam", "" },
        { std::string(pk::kPopupMenu.name()), "exam", "" }, // the tool window's 输入法 list
        { std::string(ak::kExamTips.name()), "exam popups", "" },
        { std::string(ak::kQuestionPicker.name()), "exam popups", "" },
        { std::string(sk::kHelpWindow.name()), "practice", "" },
        { std::string(pk::kDropList.name()), "practice", "" },
        { std::string(pk::kHintWindow.name()), "practice", "" },
        { std::string(pk::kDragImage.name()), "practice", "" },
        { std::string(pk::kTooltip.name()), "", "only the simulated start menu and taskbar page give their buttons a tip, and no question of "
                            "this program opens them (the lesson player's buttons have empty tips, which never show)" },
        { std::string(pk::kPicturePopup.name()), "", "the cascades of the simulated start menu, which no question of this program opens" },
        { std::string(sk::kMinimisedTab.name()), "", "stands in for the task bar where the desktop cannot minimise a window; an X11 window "
                                 "manager minimises the main window itself" },
    };
    return table;
}

// The windows among ws that show and whose kind the program's lists do not name (a window made
// without a kind carries none, or the runtime's "unnamed ..."): a line each, or nothing.
std::string UnknownKinds(const std::vector<WindowInfo>& ws, const std::vector<std::string>& known)
{
    std::ostringstream o;
    for (const WindowInfo& w : ws) {
        if (!w.viewable || std::find(known.begin(), known.end(), w.kind) != known.end())
            continue;
        o << "  a window of unknown kind \"" << w.kind << "\": " << describe({ w });
    }
    return o.str();
}

TEST(CensusTable, EveryKindTheProgramNamesIsWalkedOrSaidOutOfReach)
{
    std::vector<std::string> program = ProgramKinds();
    std::set<std::string> listed;
    for (const CensusEntry& e : Census()) {
        EXPECT_TRUE(listed.insert(e.kind).second) << e.kind << " is listed twice";
        EXPECT_NE(e.walk.empty(), e.out_of_reach.empty()) << e.kind << ": a walk or a reason, one of them";
        EXPECT_NE(std::find(program.begin(), program.end(), e.kind), program.end())
            << e.kind << " is in the census but the program names no such kind";
    }
    for (const std::string& k : program)
        EXPECT_TRUE(listed.count(k)) << "the program names the window kind \"" << k
                                     << "\", which no walk of the census opens and no reason leaves out";
}

TEST(CensusTable, AWindowOfAKindNoListNamesIsReportedByItsName)
{
    std::vector<std::string> program = ProgramKinds();
    auto window = [](std::string kind, bool viewable = true) {
        WindowInfo w;
        w.kind = std::move(kind);
        w.viewable = viewable;
        w.name = "Varnok";
        return w;
    };
    EXPECT_EQ(UnknownKinds({ window(std::string(sk::kMainWindow.name())), window(std::string(pk::kMessageBox.name())), window(std::string(ak::kQuestionPicker.name())) }, program), "");
    // A new window's kind, a window made without one, one from before kinds were named, and the
    // same hidden (not counted: it does not show).
    std::string report = UnknownKinds({ window(std::string(sk::kMainWindow.name())), window("settings sheet"),
                                          window("unnamed dialog of class Dialog \"选项\""), window(""),
                                          window("colour chooser", false) },
        program);
    EXPECT_NE(report.find("unknown kind \"settings sheet\""), std::string::npos) << report;
    EXPECT_NE(report.find("unknown kind \"unnamed dialog of class Dialog \"选项\"\""), std::string::npos) << report;
    EXPECT_NE(report.find("unknown kind \"\""), std::string::npos) << report;
    EXPECT_EQ(report.find("colour chooser"), std::string::npos) << report;
    EXPECT_EQ(report.find(std::string(sk::kMainWindow.name())), std::string::npos) << report;
}

// A walk: the program on a 1366x768 desktop under a window manager, every list of its windows read
// during the walk counted.
class CensusWalk : public LiveTest {
protected:
    void Begin(const std::string& wm, std::function<void(const std::string& root)> prepare = {})
    {
        Session::Options options { 1366, 768 };
        options.wm = wm;
        options.prepare = std::move(prepare);
        session = std::make_unique<Session>(std::move(options));
        require_session();
        m_known = ProgramKinds();
        session->watch([this](const std::vector<WindowInfo>& ws) { Count(ws); });
    }

    void Count(const std::vector<WindowInfo>& ws)
    {
        for (const WindowInfo& w : ws) {
            if (!w.viewable)
                continue;
            m_met.insert(w.kind);
            if (UnknownKinds({ w }, m_known).empty())
                continue;
            // A window destroyed while the list was read has lost its properties by the time its
            // kind was asked for: only a window that is still there counts, as it is now.
            std::vector<WindowInfo> again = session->windows();
            auto it = std::find_if(again.begin(), again.end(), [&](const WindowInfo& o) { return o.client == w.client; });
            if (it == again.end())
                continue;
            std::string unknown = UnknownKinds({ *it }, m_known);
            if (!unknown.empty() && m_reported.insert(it->kind).second)
                ADD_FAILURE() << "the walk met a window whose kind the program's lists do not name:\n" << unknown
                              << session->report("unknown window kind");
        }
    }

    // Every kind the census gives to this walk was met.
    void ExpectEveryKindOfTheWalkMet(const std::string& walk)
    {
        for (const CensusEntry& e : Census()) {
            if (e.walk != walk)
                continue;
            EXPECT_TRUE(m_met.count(e.kind)) << "the " << walk << " walk never met a window of kind \"" << e.kind << "\"";
        }
    }

    // The program's viewable window of the kind, once the window manager has framed it when it is
    // decorated, where it rests once the screen has settled.
    std::optional<WindowInfo> WaitKind(const std::string& kind, Clock::duration timeout = std::chrono::seconds(20))
    {
        auto w = session->wait_window([&](const WindowInfo& w) { return w.viewable && w.kind == kind; }, timeout);
        if (!w)
            return w;
        SettleScreen();
        return Current(*w);
    }

    // The window as it is now (nothing when it has gone).
    std::optional<WindowInfo> Current(const WindowInfo& w)
    {
        std::optional<WindowInfo> now;
        session->wait_windows([&](const std::vector<WindowInfo>& ws) {
            for (const WindowInfo& o : ws)
                if (o.client == w.client && o.viewable)
                    now = o;
            return true;
        });
        return now;
    }

    // The checks every window passes once it has settled. before: the screen before it opened
    // (empty: the bare desktop, black).
    void CheckShown(const WindowInfo& w, const std::string& kind, const Image& before)
    {
        SCOPED_TRACE("window of kind " + kind);
        EXPECT_TRUE(w.viewable) << session->report(kind + " not mapped");
        EXPECT_EQ(w.kind, kind) << session->report("another kind of window than expected");
        // Above everything at every point of its place: the server shows it there, and a click
        // there goes to it.
        Rect o = desk().on_screen(w.outer);
        std::ostringstream covered;
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 7; ++j) {
                int x = o.x + 1 + (o.w - 3) * i / 6, y = o.y + 1 + (o.h - 3) * j / 6;
                if (XWindow top = desk().top_at(x, y); top != w.frame)
                    covered << " (" << x << "," << y << "): 0x" << std::hex << top << std::dec;
            }
        EXPECT_EQ(covered.str(), "") << "another window lies above the " << kind << " at" << covered.str() << "\n"
                                     << session->report(kind + " covered");
        // Its own pixels: its place changes once it has drawn itself (a window shown but not
        // drawn leaves what lay there; a box over a tool window of the same face changes a tenth
        // of it).
        Rect r = desk().on_screen(w.rect);
        long changed = 0, all = 0;
        EXPECT_TRUE(session->wait_pixels(r, [&](const Image& now) {
            changed = Changed(now, r, before);
            all = long(now.pixels.size());
            return changed * 20 >= all;
        })) << "the place of the " << kind << " does not show its pixels (" << changed << " of " << all << " changed)\n"
            << session->report(kind + " not drawn");
        // Inside the work area, frame and all.
        Rect a = desk().work_area();
        EXPECT_TRUE(w.outer.x >= a.x && w.outer.y >= a.y && w.outer.x + w.outer.w <= a.x + a.w && w.outer.y + w.outer.h <= a.y + a.h)
            << "the " << kind << " reaches outside the work area " << to_string(a) << "\n" << describe({ w });
    }

    // How many pixels of now (the screen's place r) differ from the screen before (empty: the
    // bare desktop, black).
    static long Changed(const Image& now, const Rect& r, const Image& before)
    {
        long changed = 0;
        for (int y = 0; y < now.height; ++y)
            for (int x = 0; x < now.width; ++x) {
                Rgb was = before.width ? before.at(r.x + x, r.y + y) : Rgb {};
                changed += !(now.at(x, y) == was);
            }
        return changed;
    }

    // Once the window w has gone, the windows beneath it repaint the place it left: until they
    // do, the server leaves its last picture there. shown: the screen while it showed. A picture
    // of the screen taken before they have (a window of the program busy with what the closing
    // started) would hold the window still, and the next window opened at its place would seem
    // not to be drawn.
    void ExpectUncovered(const WindowInfo& w, const std::string& kind, const Image& shown)
    {
        Rect r = desk().on_screen(w.rect);
        EXPECT_TRUE(session->wait_pixels(r, [&](const Image& now) { return Changed(now, r, shown) * 20 >= long(now.pixels.size()); }))
            << "the place the " << kind << " left still shows it: the windows beneath do not repaint it\n"
            << session->report(kind + " left on the screen");
    }

    // The centre of button i of n of a message box (its buttons stand centred in its bottom row).
    static std::pair<int, int> BoxButton(const WindowInfo& box, int i, int n)
    {
        constexpr int kButtonW = 75, kGap = 6, kMargin = 12, kButtonH = 23;
        int row = n * kButtonW + (n - 1) * kGap;
        return { box.rect.x + (box.rect.w - row) / 2 + i * (kButtonW + kGap) + kButtonW / 2,
            box.rect.y + box.rect.h - kMargin - kButtonH / 2 };
    }

    // A message box opened by open(): checked, then answered with button i of its n. before: the
    // screen before it opened, when it opens on its own after another.
    void AnswerBox(const std::function<void()>& open, int i, int n, const std::string& what, const Image* earlier = nullptr)
    {
        SCOPED_TRACE(what);
        Image before = earlier ? *earlier : desk().grab_screen();
        open();
        auto box = WaitKind(std::string(pk::kMessageBox.name()));
        ASSERT_TRUE(box) << session->report("no box for " + what);
        CheckShown(*box, std::string(pk::kMessageBox.name()), before);
        auto [x, y] = BoxButton(*box, i, n);
        desk().click(x, y);
        EXPECT_TRUE(WaitGone(*box)) << session->report("the box for " + what + " did not go on its button");
    }

    std::vector<std::string> m_known;
    std::set<std::string> m_met;
    std::set<std::string> m_reported;
};

class ExamCensus : public CensusWalk, public ::testing::WithParamInterface<std::string> {
protected:
    // From the paper list (m: the main window), an exam of paper 1: its tool window, checked once
    // the window manager has framed and placed it, and taking the click on 下一题.
    void OpenToolWindow(const Rect& m, WindowInfo& tool)
    {
        Image before = desk().grab_screen();
        StartExam(m);
        auto shown = WaitKind(std::string(ak::kExamToolWindow.name()), std::chrono::seconds(60));
        ASSERT_TRUE(shown) << session->report("no exam tool window");
        // Framed and placed, as the window manager leaves it.
        session->wait_window([&](const WindowInfo& w) { return w.client == shown->client && !(w.outer == w.rect); }, Ms(3000));
        SettleScreen();
        shown = Current(*shown);
        ASSERT_TRUE(shown) << session->report("the tool window went");
        tool = *shown;
        CheckShown(tool, std::string(ak::kExamToolWindow.name()), before);
        desk().click(tool.rect.x + 79, tool.rect.y + 14); // 下一题
        EXPECT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == tool.client && w.name == "第2题"; }))
            << session->report("the tool window did not take the click on 下一题");
        SettleScreen();
    }
};

// The start-up and an exam: the splash, the main window, the tool window, its box and the input
// method's list, the hand-in's questions, and the main window's close.
TEST_P(ExamCensus, EveryWindowOfTheStartAndTheExamIsOnTopAndUsable)
{
    Begin(GetParam(), [](const std::string& root) { std::ofstream(root + "/cfg.ini") << "[Test]\r\nShowHelp=0\r\n"; });

    // The splash: up for a moment at the start, drawn, then held there while it is checked.
    auto splash = session->wait_window([](const WindowInfo& w) { return w.viewable && w.kind == std::string(sk::kSplash.name()); }, std::chrono::seconds(60));
    ASSERT_TRUE(splash) << session->report("no splash");
    EXPECT_TRUE(session->wait_pixels(splash->rect, [](const Image& img) {
        return std::count_if(img.pixels.begin(), img.pixels.end(), [](const Rgb& p) { return !(p == Rgb {}); }) * 2 > long(img.pixels.size());
    })) << session->report("the splash is not drawn");
    ASSERT_TRUE(session->program().pause());
    if (auto now = Current(*splash))
        CheckShown(*now, std::string(sk::kSplash.name()), {});
    session->program().resume();
    // It goes by itself when the start-up is over.
    EXPECT_TRUE(WaitGone(*splash, std::chrono::seconds(60))) << session->report("the splash stayed");

    // The main window: the home page, which the toolbar's 我要考试 changes.
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    // As it is now: the window manager may have framed it after it was first seen.
    main = Current(*main);
    ASSERT_TRUE(main) << session->report("the main window went");
    CheckShown(*main, std::string(sk::kMainWindow.name()), {});
    const Rect m = main->rect;
    {
        Rect page { m.x + 200, m.y + 100, 600, 400 };
        uint64_t home = desk().grab(page).hash();
        ClickIn(m, Toolbar(175), 61); // 我要考试
        EXPECT_TRUE(session->wait_pixels(page, [&](const Image& img) { return img.hash() != home; }))
            << session->report("the main window did not take the click on 我要考试");
        SettleScreen(Ms(500));
    }

    // The exam's tool window.
    WindowInfo tool;
    ASSERT_NO_FATAL_FAILURE(OpenToolWindow(m, tool));
    const Rect t = tool.rect;
    Image before;

    // A box of the tool window: 考生信息, answered with its OK.
    ASSERT_NO_FATAL_FAILURE(AnswerBox([&] { desk().click(t.x + 162, t.y + 155); }, 0, 1, "考生信息"));

    // The input method's list at the pointer: the first layout chosen.
    {
        before = desk().grab_screen();
        desk().click(t.x + 254, t.y + 180); // 输入法
        auto menu = WaitKind(std::string(pk::kPopupMenu.name()));
        ASSERT_TRUE(menu) << session->report("no input method list");
        CheckShown(*menu, std::string(pk::kPopupMenu.name()), before);
        desk().click(menu->rect.x + menu->rect.w / 2, menu->rect.y + 10);
        EXPECT_TRUE(WaitGone(*menu)) << session->report("the input method list stayed");
        SettleScreen();
    }

    // The hand-in: 结束考试 asks whether to hand in before the time, then about the questions
    // left open; 是 to both ends the exam.
    before = desk().grab_screen();
    ASSERT_NO_FATAL_FAILURE(AnswerBox([&] { desk().click(t.x + 39, t.y + 154); }, 0, 2, "结束考试, before the time", &before));
    ASSERT_NO_FATAL_FAILURE(AnswerBox([] { }, 0, 2, "结束考试, questions open", &before));
    EXPECT_TRUE(WaitGone(tool)) << session->report("the tool window stayed after the hand-in");
    auto home = session->wait_window([&](const WindowInfo& w) { return w.client == main->client && w.rect.w == 1017; });
    ASSERT_TRUE(home) << session->report("the main window did not come back from the exam layout");
    SettleScreen();

    // The main window is left by its own close: the program ends.
    ClickIn(home->rect, home->rect.w - 27, 19);
    EXPECT_TRUE(session->program().wait_exit(std::chrono::seconds(30))) << session->report("the program did not end on the close");
    ExpectEveryKindOfTheWalkMet("exam");
}

class ExamPopupCensus : public ExamCensus { };

// The windows the tool window opens over itself: the tips (操作提示) and the question picker (选题).
TEST_P(ExamPopupCensus, TheToolWindowsTipsAndPickerAreOnTopAndUsable)
{
    Begin(GetParam(), [](const std::string& root) { std::ofstream(root + "/cfg.ini") << "[Test]\r\nShowHelp=0\r\n"; });
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    ClickIn(main->rect, Toolbar(175), 61); // 我要考试
    SettleScreen(Ms(500));
    WindowInfo tool;
    ASSERT_NO_FATAL_FAILURE(OpenToolWindow(main->rect, tool));
    const Rect t = tool.rect;
    Image before;

    // The tips (操作提示), closed with their 关闭.
    {
        before = desk().grab_screen();
        desk().click(t.x + 263, t.y + 154); // 操作提示
        auto tips = WaitKind(std::string(ak::kExamTips.name()));
        ASSERT_TRUE(tips) << session->report("no tips");
        CheckShown(*tips, std::string(ak::kExamTips.name()), before);
        Image shown = desk().grab_screen();
        desk().click(tips->rect.x + 174, tips->rect.y + 137); // 关闭
        EXPECT_TRUE(WaitGone(*tips)) << session->report("the tips did not close on 关闭");
        ExpectUncovered(*tips, std::string(ak::kExamTips.name()), shown);
        SettleScreen();
    }

    // The question picker (选题): its 03 goes to the third question and closes it; opened again,
    // its 返回 closes it.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "question 03" : "返回");
        before = desk().grab_screen();
        desk().click(t.x + 261, t.y + 14); // 选题
        auto picker = WaitKind(std::string(ak::kQuestionPicker.name()));
        ASSERT_TRUE(picker) << session->report("no question picker");
        CheckShown(*picker, std::string(ak::kQuestionPicker.name()), before);
        Image shown = desk().grab_screen();
        if (way == 0) {
            desk().click(picker->rect.x + 78, picker->rect.y + 23);
            EXPECT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == tool.client && w.name == "第3题"; }))
                << session->report("the picker's 03 did not go to the third question");
        } else {
            desk().click(picker->rect.x + 158, picker->rect.y + 140);
        }
        EXPECT_TRUE(WaitGone(*picker)) << session->report("the picker stayed");
        // The tool window under it shows again before the picture the second opening is
        // compared with is taken.
        ExpectUncovered(*picker, std::string(ak::kQuestionPicker.name()), shown);
        SettleScreen();
    }

    ExpectEveryKindOfTheWalkMet("exam popups");
}

class PracticeCensus : public CensusWalk, public ::testing::WithParamInterface<std::string> { };

// Practice: the list page's help window, then question 1016, whose first step is a drag (the drag
// image follows the pointer) and whose hints the player's 操作提示 shows in the hint window, then
// question 1149, whose dialog face drops a combo box's list.
TEST_P(PracticeCensus, EveryWindowOfPracticeIsOnTopAndUsable)
{
    Begin(GetParam());
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    const Rect m = main->rect;
    ClickIn(m, Toolbar(66), 61); // 我要练习
    SettleScreen(Ms(500));

    // The list page's 操作说明: the help window, modal over the main window, closed with the window
    // manager's close on its caption.
    {
        Image before = desk().grab_screen();
        ClickIn(m, 933, 615);
        auto help = WaitKind(std::string(sk::kHelpWindow.name()));
        ASSERT_TRUE(help) << session->report("no help window");
        CheckShown(*help, std::string(sk::kHelpWindow.name()), before);
        desk().request_close(help->client);
        EXPECT_TRUE(WaitGone(*help)) << session->report("the help window did not close on its close");
        SettleScreen();
    }

    ASSERT_NO_FATAL_FAILURE(StartQuestion(*main, 1016, [] { return true; }));
    // The drag: from the left of the editor's picture to its top right; the drag image follows
    // the pointer on its way and goes at the drop, which the pointer's input reaches through it
    // (the question goes to its next step).
    {
        const int fx = m.x + 6, fy = m.y + 52;
        Rect picture { m.x, m.y + 80, 800, 560 };
        uint64_t step1 = desk().grab(picture).hash();
        Image before = desk().grab_screen();
        desk().move(fx + 36, fy + 296);
        desk().button(1, true);
        std::optional<WindowInfo> image;
        for (int i = 1; i <= 20 && !image; ++i) {
            desk().move(fx + 36 + (680 - 36) * i / 40, fy + 296 + (95 - 296) * i / 40);
            image = session->wait_window([](const WindowInfo& w) { return w.viewable && w.kind == std::string(pk::kDragImage.name()); }, Ms(200));
        }
        ASSERT_TRUE(image) << session->report("no drag image");
        Settle(image->outer);
        if (auto now = Current(*image))
            CheckShown(*now, std::string(pk::kDragImage.name()), before);
        desk().move(fx + 680, fy + 95);
        desk().button(1, false);
        EXPECT_TRUE(WaitGone(*image)) << session->report("the drag image stayed after the drop");
        EXPECT_TRUE(session->wait_pixels(picture, [&](const Image& img) { return img.hash() != step1; }))
            << session->report("the drop did not reach the question through the drag image");
        SettleScreen();
    }

    // The player's 操作提示 shows the step's hints in the hint window, and takes it away again.
    {
        Image before = desk().grab_screen();
        ClickIn(m, 859, 425);
        auto hint = WaitKind(std::string(pk::kHintWindow.name()));
        ASSERT_TRUE(hint) << session->report("no hint window");
        CheckShown(*hint, std::string(pk::kHintWindow.name()), before);
        ClickIn(m, 859, 425);
        EXPECT_TRUE(WaitGone(*hint)) << session->report("the hint window stayed after 操作提示");
        SettleScreen();
    }

    // The player's 转到 question 149 (1149): item 03_05 of the editor's picture menu opens a dialog
    // face whose blend-mode combo box drops its list; an item chosen there closes it and shows in
    // the box.
    {
        Rect title { m.x + 20, m.y + 50, 300, 20 }; // the editor's title, which names the question
        uint64_t q1016 = desk().grab(title).hash();
        desk().click_and_type(m.x + 869, m.y + 478, { "1", "4", "9" });
        SettleScreen();
        ClickIn(m, 927, 478); // 转到
        ASSERT_TRUE(session->wait_pixels(title, [&](const Image& img) { return img.hash() != q1016; }))
            << session->report("转到 did not go to question 1149");
        SettleScreen(Ms(500));
    }
    ClickIn(m, 144, 87); // 图像(I) in the editor's menu bar
    SettleScreen();
    ClickIn(m, 159, 197); // item 03_05
    SettleScreen(Ms(500));
    {
        Rect face { m.x + 164, m.y + 401, 66, 14 }; // the blend-mode combo's text
        uint64_t closed = desk().grab(face).hash();
        Image before = desk().grab_screen();
        ClickIn(m, 237, 408); // its arrow
        auto list = WaitKind(std::string(pk::kDropList.name()));
        ASSERT_TRUE(list) << session->report("no drop list");
        CheckShown(*list, std::string(pk::kDropList.name()), before);
        desk().click(list->rect.x + 20, list->rect.y + list->rect.h - 9);
        EXPECT_TRUE(WaitGone(*list)) << session->report("the drop list stayed");
        EXPECT_TRUE(session->wait_pixels(face, [&](const Image& img) { return img.hash() != closed; }))
            << session->report("the combo box does not show the item chosen");
    }
    ExpectEveryKindOfTheWalkMet("practice");
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, PracticeCensus, ::testing::Values("openbox", "metacity", "icewm"),
    [](const auto& info) { return info.param; });

INSTANTIATE_TEST_SUITE_P(WindowManagers, ExamCensus, ::testing::Values("openbox", "metacity", "icewm"),
    [](const auto& info) { return info.param; });

INSTANTIATE_TEST_SUITE_P(WindowManagers, ExamPopupCensus, ::testing::Values("openbox", "metacity", "icewm"),
    [](const auto& info) { return info.param; });

} // namespace test_census
} // namespace live
