// The census of windows. The program names the kind of every window it makes where it makes it (a
// window's creation takes its kind, and has no default), each layer's kinds come from one list
// that makes both the names and the table of them (read here from the program's headers), and it
// marks each top-level window on the desktop with its kind. Each kind is counted apart for each
// owner it shows with (the main window, the exam's tool window, another popup, or none): every
// such pair is either met by the walks below or said to be out of a learner's reach, with the
// reason. A window of a kind the lists do not name, or of a kind shown with an owner the census
// does not list for it, fails the walk that meets it, by its name, so that a new window cannot
// show without being counted.
//
// The walks run under openbox, metacity and icewm (icewm with its task bar) and in both layouts:
// 1366x768, where the exam and practice are windowed, and 1024x600, where they take the full
// screen. Each walk is one run of the program that visits many windows. The start walk runs on an
// 800x600 screen and a folder the program may not write, whose warnings have no owner.
//
// Each window a walk opens is checked the same way once it has settled: it is mapped; at every
// point of its place it is the topmost window (above its owner and all else); its place shows its
// own pixels (they changed from what the screen showed before it opened); it lies inside the work
// area; it takes the next click; and it goes the way it is left (answered, chosen from or closed).
#include "live_test.h"

#include "activities/ActivityWindowKinds.h"
#include "engine/EngineWindowKinds.h"
#include "platform/base/window_kinds.h"
#include "shell/ShellWindowKinds.h"

#include <map>
#include <set>
#include <sstream>

namespace live {
namespace test_census {

namespace pk = plat::window_kind;
namespace sk = shell_window_kind;
namespace ek = engine_window_kind;
namespace ak = activity_window_kind;

// Every kind the program's lists name.
std::vector<std::string> ProgramKinds()
{
    std::vector<std::string> out;
    for (const char* k : pk::kPlatformKinds)
        out.push_back(k);
    for (const char* k : sk::kShellKinds)
        out.push_back(k);
    for (const char* k : ek::kEngineKinds)
        out.push_back(k);
    for (const char* k : ak::kActivityKinds)
        out.push_back(k);
    return out;
}

// Who owns a window on the desktop (its WM_TRANSIENT_FOR among the program's windows).
constexpr const char* kByMain = "owned by the main window";
constexpr const char* kByTool = "owned by the tool window";
constexpr const char* kByPopup = "owned by a popup";
constexpr const char* kByNothing = "owned by nothing";

std::string OwnerOf(const WindowInfo& w, const std::vector<WindowInfo>& ws)
{
    if (!w.transient_for)
        return kByNothing;
    for (const WindowInfo& o : ws) {
        if (o.client != w.transient_for)
            continue;
        if (o.kind == sk::kMainWindow.name())
            return kByMain;
        if (o.kind == ak::kExamToolWindow.name())
            return kByTool;
        return kByPopup;
    }
    return kByNothing;
}

// How the census meets each kind with each owner: the walks that open it, or why no learner meets
// it on an X11 desktop.
struct CensusEntry {
    std::string kind;
    std::string owner;
    std::set<std::string> walks; // "start", "exam", "practice"
    std::string out_of_reach;    // the reason, for a pair no walk opens
};

const std::vector<CensusEntry>& Census()
{
    static const std::vector<CensusEntry> table = {
        { sk::kSplash.name(), kByNothing, { "exam" }, "" },
        { sk::kMainWindow.name(), kByNothing, { "start", "exam", "practice" }, "" },
        { ak::kExamToolWindow.name(), kByMain, { "exam" }, "" },
        // 考生信息 and the hand-in's questions.
        { pk::kMessageBox.name(), kByTool, { "exam" }, "" },
        // The close refused in the exam; the end of a lesson.
        { pk::kMessageBox.name(), kByMain, { "exam", "practice" }, "" },
        // The low screen's and the read-only folder's warnings, up before the main window.
        { pk::kMessageBox.name(), kByNothing, { "start" }, "" },
        { pk::kMessageBox.name(), kByPopup, {}, "no popup of the program (picker, tips, hint or help window) opens a box" },
        { pk::kPopupMenu.name(), kByNothing, { "exam" }, "" }, // the tool window's 输入法 list
        { ak::kExamTips.name(), kByTool, { "exam" }, "" },
        { ak::kQuestionPicker.name(), kByTool, { "exam" }, "" },
        { sk::kHelpWindow.name(), kByMain, { "practice" }, "" },
        { pk::kDropList.name(), kByNothing, { "practice" }, "" },
        { pk::kHintWindow.name(), kByMain, { "practice" }, "" },
        { pk::kDragImage.name(), kByNothing, { "practice" }, "" },
        { pk::kTooltip.name(), kByNothing, {},
            "only the simulated start menu and taskbar page give their buttons a tip, and no question of this program "
            "opens them (the lesson player's buttons have empty tips, which never show)" },
        { pk::kPicturePopup.name(), kByNothing, {}, "the cascades of the simulated start menu, which no question of this program opens" },
        { sk::kMinimisedTab.name(), kByNothing, {},
            "stands in for the task bar where the desktop cannot minimise a window; an X11 window manager minimises the "
            "main window itself" },
        { ek::kQuestionReaper.name(), kByNothing, {}, "never shown: it only waits for a finished question's code to return" },
    };
    return table;
}

// The windows among ws that show and whose kind the program's lists do not name (a top-level
// window made with the child kind carries the runtime's "unnamed ..."): a line each, or nothing.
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
    std::set<std::string> kinds(program.begin(), program.end());
    EXPECT_EQ(kinds.size(), program.size()) << "two lists name the same kind";
    std::set<std::pair<std::string, std::string>> listed;
    std::set<std::string> covered;
    for (const CensusEntry& e : Census()) {
        EXPECT_TRUE(listed.insert({ e.kind, e.owner }).second) << e.kind << " " << e.owner << " is listed twice";
        EXPECT_NE(e.walks.empty(), e.out_of_reach.empty()) << e.kind << " " << e.owner << ": walks or a reason, one of them";
        EXPECT_TRUE(kinds.count(e.kind)) << e.kind << " is in the census but the program names no such kind";
        covered.insert(e.kind);
    }
    for (const std::string& k : program)
        EXPECT_TRUE(covered.count(k)) << "the program names the window kind \"" << k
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
    EXPECT_EQ(UnknownKinds({ window(sk::kMainWindow.name()), window(pk::kMessageBox.name()), window(ak::kQuestionPicker.name()) },
                  program),
        "");
    // A new window's kind, a top-level window made with the child kind, one from before kinds were
    // named, and the same hidden (not counted: it does not show).
    std::string report = UnknownKinds({ window(sk::kMainWindow.name()), window("settings sheet"),
                                          window("unnamed dialog of class Dialog \"选项\""), window(""),
                                          window("colour chooser", false) },
        program);
    EXPECT_NE(report.find("unknown kind \"settings sheet\""), std::string::npos) << report;
    EXPECT_NE(report.find("unknown kind \"unnamed dialog of class Dialog \"选项\"\""), std::string::npos) << report;
    EXPECT_NE(report.find("unknown kind \"\""), std::string::npos) << report;
    EXPECT_EQ(report.find("colour chooser"), std::string::npos) << report;
    EXPECT_EQ(report.find(sk::kMainWindow.name()), std::string::npos) << report;
}

TEST(CensusTable, OwnersAreToldApart)
{
    auto window = [](XWindow client, const char* kind, XWindow owner) {
        WindowInfo w;
        w.client = client;
        w.kind = kind;
        w.transient_for = owner;
        w.viewable = true;
        return w;
    };
    std::vector<WindowInfo> ws = { window(1, sk::kMainWindow.name(), 0), window(2, ak::kExamToolWindow.name(), 1),
        window(3, ak::kQuestionPicker.name(), 2), window(4, pk::kMessageBox.name(), 1), window(5, pk::kMessageBox.name(), 2),
        window(6, pk::kMessageBox.name(), 3), window(7, pk::kMessageBox.name(), 0), window(8, pk::kMessageBox.name(), 99) };
    std::vector<std::string> owners;
    for (const WindowInfo& w : ws)
        owners.push_back(OwnerOf(w, ws));
    EXPECT_EQ(owners, (std::vector<std::string> { kByNothing, kByMain, kByTool, kByMain, kByTool, kByPopup, kByNothing, kByNothing }));
}

// The two layouts: windowed (the exam and practice in windows of their own size) and full screen.
struct Layout {
    const char* name;
    int width;
    int height;
    bool full_screen;
};
inline void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }
constexpr Layout kWindowed { "1366x768", 1366, 768, false };
constexpr Layout kFullScreen { "1024x600", 1024, 600, true };

// A walk: the program on a desktop under a window manager (icewm with its task bar), every list of
// its windows read during the walk counted by kind and owner.
class CensusWalk : public LiveTest {
protected:
    void Begin(const std::string& wm, int width, int height, std::function<void(const std::string& root)> prepare = {},
        bool ordinary_user = false)
    {
        Session::Options options { width, height };
        options.wm = wm;
        options.prepare = std::move(prepare);
        options.ordinary_user = ordinary_user;
        if (wm == "icewm")
            options.panel = 1; // its own task bar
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
            std::pair<std::string, std::string> pair { w.kind, OwnerOf(w, ws) };
            m_met.insert(pair);
            if (UnknownKinds({ w }, m_known).empty()) {
                // A known kind with an owner the census does not list for it is a window no walk
                // counts: said once, by kind and owner.
                bool listed = std::any_of(Census().begin(), Census().end(),
                    [&](const CensusEntry& e) { return e.kind == pair.first && e.owner == pair.second; });
                if (!listed && m_unlisted.insert(pair).second)
                    ADD_FAILURE() << "the walk met a window of kind \"" << pair.first << "\" " << pair.second
                                  << ", which the census does not list:\n" << describe({ w }) << session->report("unlisted owner");
                continue;
            }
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

    // Every kind and owner the census gives to this walk was met.
    void ExpectEveryPairOfTheWalkMet(const std::string& walk)
    {
        for (const CensusEntry& e : Census()) {
            if (!e.walks.count(walk))
                continue;
            EXPECT_TRUE(m_met.count({ e.kind, e.owner }))
                << "the " << walk << " walk never met a window of kind \"" << e.kind << "\" " << e.owner << "; it met:\n"
                << Met();
        }
    }

    std::string Met() const
    {
        std::ostringstream o;
        for (const auto& [kind, owner] : m_met)
            o << "  " << kind << ", " << owner << "\n";
        return o.str();
    }

    // The program's viewable window of the kind, once the window manager has framed it when it is
    // decorated, where it rests once the screen has settled.
    std::optional<WindowInfo> WaitKind(plat::WindowKind kind, Clock::duration timeout = std::chrono::seconds(20))
    {
        auto w = session->wait_window([&](const WindowInfo& w) { return w.viewable && w.kind == kind.name(); }, timeout);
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
    // (empty: the bare desktop, black). A full-screen window lies inside the screen; every other
    // inside the work area.
    void CheckShown(const WindowInfo& w, plat::WindowKind k, const Image& before, bool full_screen = false)
    {
        const std::string kind = k.name();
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
        // Inside the work area (the screen, full screen), frame and all.
        Rect a = full_screen ? Rect { 0, 0, desk().width(), desk().height() } : desk().work_area();
        EXPECT_TRUE(w.outer.x >= a.x && w.outer.y >= a.y && w.outer.x + w.outer.w <= a.x + a.w && w.outer.y + w.outer.h <= a.y + a.h)
            << "the " << kind << " reaches outside " << to_string(a) << "\n" << describe({ w });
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

    // A message box opened by open(), owned as owner says: checked, then answered with button i
    // of its n. before: the screen before it opened, when it opens on its own after another.
    void AnswerBox(const std::function<void()>& open, int i, int n, const std::string& what, const char* owner,
        const Image* earlier = nullptr, Clock::duration timeout = std::chrono::seconds(20))
    {
        SCOPED_TRACE(what);
        Image before = earlier ? *earlier : desk().grab_screen();
        open();
        auto box = WaitKind(pk::kMessageBox, timeout);
        ASSERT_TRUE(box) << session->report("no box for " + what);
        CheckShown(*box, pk::kMessageBox, before);
        EXPECT_EQ(OwnerOf(*box, session->windows()), owner) << session->report("the box for " + what + " has another owner");
        auto [x, y] = BoxButton(*box, i, n);
        desk().click(x, y);
        EXPECT_TRUE(WaitGone(*box)) << session->report("the box for " + what + " did not go on its button");
        SettleScreen();
    }

    // A click on the toolbar button at x of the main window m that changes its page; the page
    // once settled.
    void ToolbarPage(const Rect& m, int x, const std::string& what)
    {
        SCOPED_TRACE(what);
        Rect page { m.x + 200, m.y + 100, 600, 300 };
        uint64_t before = desk().grab(page).hash();
        ClickIn(m, x, 61);
        EXPECT_TRUE(session->wait_pixels(page, [&](const Image& img) { return img.hash() != before; }))
            << session->report("the main window did not take the click on " + what);
        SettleScreen(Ms(500));
    }

    std::vector<std::string> m_known;
    std::set<std::pair<std::string, std::string>> m_met;
    std::set<std::string> m_reported;
    std::set<std::pair<std::string, std::string>> m_unlisted;
};

using WalkParam = std::tuple<std::string, Layout>;

std::string WalkName(const ::testing::TestParamInfo<WalkParam>& info)
{
    std::string layout = std::get<1>(info.param).name;
    return std::get<0>(info.param) + "_" + layout;
}

class ExamCensus : public CensusWalk, public ::testing::WithParamInterface<WalkParam> {
protected:
    const std::string& Wm() const { return std::get<0>(GetParam()); }
    const Layout& Lay() const { return std::get<1>(GetParam()); }

    // From the paper list (m: the main window, 600 lines or fewer in the full-screen layout), an
    // exam of paper 1: windowed through the login page, full screen with 快速考试 ticked.
    void StartPaperOne(const Rect& m)
    {
        if (!Lay().full_screen) {
            StartExam(m);
            return;
        }
        const int up = 600 - m.h; // the lines a task bar takes from a 600-line window
        ClickIn(m, 365, 136);     // 试卷1
        ClickIn(m, 484, 526 - up); // 快速考试
        ClickIn(m, 727, 527 - up); // 开始
    }

    // The exam's tool window, checked once the window manager has framed and placed it, and
    // taking the click on 下一题.
    void OpenToolWindow(const Rect& m, WindowInfo& tool)
    {
        Image before = desk().grab_screen();
        StartPaperOne(m);
        auto shown = WaitKind(ak::kExamToolWindow, std::chrono::seconds(60));
        ASSERT_TRUE(shown) << session->report("no exam tool window");
        // Framed and placed, as the window manager leaves it.
        session->wait_window([&](const WindowInfo& w) { return w.client == shown->client && !(w.outer == w.rect); }, Ms(3000));
        SettleScreen();
        shown = Current(*shown);
        ASSERT_TRUE(shown) << session->report("the tool window went");
        tool = *shown;
        CheckShown(tool, ak::kExamToolWindow, before);
        desk().click(tool.rect.x + 79, tool.rect.y + 14); // 下一题
        EXPECT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == tool.client && w.name == "第2题"; }))
            << session->report("the tool window did not take the click on 下一题");
        SettleScreen();
    }
};

// The start-up, the home page's toolbar (帮助, the reports, 复习, 升级), 随机组卷, an exam and 错题重做: the splash, the main
// window, the tool window, its boxes, the input method's list, the
// tips and the question picker, the close refused during the exam, the hand-in's questions, and
// the main window's close.
TEST_P(ExamCensus, EveryWindowOfTheStartTheToolbarAndTheExamIsOnTopAndUsable)
{
    Begin(Wm(), Lay().width, Lay().height,
        [](const std::string& root) { std::ofstream(root + "/cfg.ini") << "[Test]\r\nShowHelp=0\r\n"; });

    // The splash: up for a moment at the start, drawn, then held there while it is checked.
    auto splash = session->wait_window([](const WindowInfo& w) { return w.viewable && w.kind == sk::kSplash.name(); },
        std::chrono::seconds(60));
    ASSERT_TRUE(splash) << session->report("no splash");
    EXPECT_TRUE(session->wait_pixels(splash->rect, [](const Image& img) {
        return std::count_if(img.pixels.begin(), img.pixels.end(), [](const Rgb& p) { return !(p == Rgb {}); }) * 2 > long(img.pixels.size());
    })) << session->report("the splash is not drawn");
    ASSERT_TRUE(session->program().pause());
    if (auto now = Current(*splash))
        CheckShown(*now, sk::kSplash, {});
    session->program().resume();
    // It goes by itself when the start-up is over.
    EXPECT_TRUE(WaitGone(*splash, std::chrono::seconds(60))) << session->report("the splash stayed");

    // The main window: the home page.
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    // As it is now: the window manager may have framed it after it was first seen.
    main = Current(*main);
    ASSERT_TRUE(main) << session->report("the main window went");
    CheckShown(*main, sk::kMainWindow, {});
    const Rect m = main->rect;

    // The toolbar's pages: 我要帮助 and 我要升级 stand at the right end, the others after 我要考试.
    ToolbarPage(m, m.w - 68, "我要帮助");
    ToolbarPage(m, Toolbar(393), "我要分析");
    // The three reports, from the links of the left pane.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("report " + std::to_string(i + 1));
        Rect right { m.x + 300, m.y + 140, 500, 200 };
        uint64_t was = desk().grab(right).hash();
        ClickIn(m, 63, 155 + 27 * i);
        EXPECT_TRUE(session->wait_pixels(right, [&](const Image& img) { return img.hash() != was; }, std::chrono::seconds(20)))
            << session->report("the report did not open");
        SettleScreen(Ms(500));
    }
    ToolbarPage(m, Toolbar(284), "我要复习");
    // 我要升级 asks the update servers, which the test's desktop cannot reach: offline the check
    // says nothing (the session log has it), and no window may show meanwhile.
    ClickIn(m, m.w - 172, 61);
    SettleScreen(Ms(500));
    ToolbarPage(m, Toolbar(175), "我要考试");
    // 随机组卷 at the foot of the paper page's left pane adds a paper to the list.
    {
        Rect papers { m.x + 260, m.y + 90, 560, 120 };
        uint64_t was = desk().grab(papers).hash();
        ClickIn(m, 128, m.h - 89);
        EXPECT_TRUE(session->wait_pixels(papers, [&](const Image& img) { return img.hash() != was; }))
            << session->report("随机组卷 added no paper to the list");
        SettleScreen();
    }

    // The exam's tool window.
    WindowInfo tool;
    ASSERT_NO_FATAL_FAILURE(OpenToolWindow(m, tool));
    const Rect t = tool.rect;
    Image before;

    // A box of the tool window: 考生信息, answered with its OK.
    ASSERT_NO_FATAL_FAILURE(AnswerBox([&] { desk().click(t.x + 162, t.y + 155); }, 0, 1, "考生信息", kByTool));

    // The input method's list at the pointer: the first layout chosen.
    {
        before = desk().grab_screen();
        desk().click(t.x + 254, t.y + 180); // 输入法
        auto menu = WaitKind(pk::kPopupMenu);
        ASSERT_TRUE(menu) << session->report("no input method list");
        CheckShown(*menu, pk::kPopupMenu, before);
        desk().click(menu->rect.x + menu->rect.w / 2, menu->rect.y + 10);
        EXPECT_TRUE(WaitGone(*menu)) << session->report("the input method list stayed");
        SettleScreen();
    }

    // The tips (操作提示), closed with their 关闭.
    {
        before = desk().grab_screen();
        desk().click(t.x + 263, t.y + 154); // 操作提示
        auto tips = WaitKind(ak::kExamTips);
        ASSERT_TRUE(tips) << session->report("no tips");
        CheckShown(*tips, ak::kExamTips, before);
        Image shown = desk().grab_screen();
        desk().click(tips->rect.x + 174, tips->rect.y + 137); // 关闭
        EXPECT_TRUE(WaitGone(*tips)) << session->report("the tips did not close on 关闭");
        ExpectUncovered(*tips, ak::kExamTips.name(), shown);
        SettleScreen();
    }

    // The question picker (选题): its 03 goes to the third question and closes it; opened again,
    // its 返回 closes it.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "question 03" : "返回");
        before = desk().grab_screen();
        desk().click(t.x + 261, t.y + 14); // 选题
        auto picker = WaitKind(ak::kQuestionPicker);
        ASSERT_TRUE(picker) << session->report("no question picker");
        CheckShown(*picker, ak::kQuestionPicker, before);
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
        ExpectUncovered(*picker, ak::kQuestionPicker.name(), shown);
        SettleScreen();
    }

    // The main window's close during the exam is refused with a box of its own.
    ASSERT_NO_FATAL_FAILURE(AnswerBox([&] { desk().request_close(main->client); }, 0, 1, "the close in the exam", kByMain));

    // The hand-in: 结束考试 asks whether to hand in before the time, then about the questions
    // left open; 是 to both ends the exam.
    before = desk().grab_screen();
    ASSERT_NO_FATAL_FAILURE(AnswerBox([&] { desk().click(t.x + 39, t.y + 154); }, 0, 2, "结束考试, before the time", kByTool, &before));
    ASSERT_NO_FATAL_FAILURE(AnswerBox([] { }, 0, 2, "结束考试, questions open", kByTool, &before));
    EXPECT_TRUE(WaitGone(tool)) << session->report("the tool window stayed after the hand-in");
    auto home = session->wait_window([&](const WindowInfo& w) { return w.client == main->client && w.rect == m; });
    ASSERT_TRUE(home) << session->report("the main window did not come back from the exam layout");
    SettleScreen(Ms(500));

    // The result page's 错题重做 plays the questions missed in the player; its 结束练习 ends it.
    {
        auto redo = FindOrange({ m.x + 500, m.y + m.h - 70, 500, 65 });
        ASSERT_TRUE(redo) << session->report("no 错题重做 on the result page");
        Rect page { m.x + 300, m.y + 150, 400, 300 };
        uint64_t result = desk().grab(page).hash();
        desk().click(redo->first, redo->second);
        ASSERT_TRUE(session->wait_pixels(desk().on_screen(page), [&](const Image& img) { return img.hash() != result; },
            std::chrono::seconds(30)))
            << session->report("错题重做 did not start");
        SettleScreen(Ms(500));
        const int ox = Lay().full_screen ? -4 : m.x, oy = Lay().full_screen ? -46 : m.y;
        desk().click(ox + 907, oy + 450); // 结束练习
        EXPECT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == main->client && w.rect == m; }))
            << session->report("the main window did not come back from 错题重做");
        SettleScreen(Ms(500));
    }

    // The main window is left by its own close: the program ends.
    ClickIn(home->rect, home->rect.w - 27, 19);
    EXPECT_TRUE(session->program().wait_exit(std::chrono::seconds(30))) << session->report("the program did not end on the close");
    ExpectEveryPairOfTheWalkMet("exam");
}

class PracticeCensus : public ExamCensus {
protected:
    // The player's places are given as in the windowed player (the main window's, at its corner);
    // full screen the player lies at the screen's corner, its question picture at (0, 0).
    std::pair<int, int> PlayerOrigin(const Rect& m) const
    {
        if (Lay().full_screen)
            return { -4, -46 };
        return { m.x, m.y };
    }

    // Question 1016 from the exercise list (m: the main window at home): windowed by its number
    // in the start box; full screen the list's first row started and the player's 转到 gone to 16.
    void StartQuestion1016(const WindowInfo& main)
    {
        const Rect& m = main.rect;
        if (!Lay().full_screen) {
            StartQuestion(main, 1016, [] { return true; });
            return;
        }
        const int up = 600 - m.h;
        ClickIn(m, 600, 223); // a row near the top
        SettleScreen(Ms(300));
        Rect rows { m.x + 440, m.y + 200, 300, 200 };
        uint64_t list = desk().grab(rows).hash();
        ClickIn(m, 832, 538 - up); // 开始
        ASSERT_TRUE(session->wait_pixels(rows, [&](const Image& img) { return img.hash() != list; }, std::chrono::seconds(30)))
            << session->report("no question started from the list");
        SettleScreen(Ms(500));
        ASSERT_NO_FATAL_FAILURE(GoTo({ "1", "6" }));
    }

    // The player's 转到 with the question's number typed in its box: the editor's title, which
    // names the question, changes.
    void GoTo(const std::vector<std::string>& digits)
    {
        auto [ox, oy] = PlayerOrigin(m_main);
        Rect title { ox + 20, oy + 50, 300, 20 };
        uint64_t was = desk().grab(title).hash();
        desk().click_and_type(ox + 869, oy + 478, digits);
        SettleScreen();
        desk().click(ox + 927, oy + 478); // 转到
        ASSERT_TRUE(session->wait_pixels(title, [&](const Image& img) { return img.hash() != was; }))
            << session->report("转到 did not go to the question asked");
        SettleScreen(Ms(500));
    }

    Rect m_main;
};

// Practice: the list page's help window, then question 1016, whose first step is a drag (the drag
// image follows the pointer) and whose hints the player's 操作提示 shows in the hint window, then
// question 1149, whose dialog face drops a combo box's list; last a lesson, whose end a box of the
// main window tells.
TEST_P(PracticeCensus, EveryWindowOfPracticeAndTheLessonsIsOnTopAndUsable)
{
    // A lesson clip of two seconds (the shared folder has none).
    Begin(Wm(), Lay().width, Lay().height, [](const std::string& root) {
        std::filesystem::create_directories(root + "/dat/video");
        Process encode;
        ASSERT_TRUE(encode.start({ "/usr/bin/gst-launch-1.0", "-q", "videotestsrc", "num-buffers=2", "pattern=smpte", "!",
                                     "video/x-raw,width=160,height=120,framerate=1/1", "!", "jpegenc", "!", "avimux", "!",
                                     "filesink", "location=" + root + "/dat/video/01.01.avi" },
            {}, root + "/../encode.log"));
        ASSERT_EQ(encode.wait_exit(std::chrono::seconds(120)), 0) << "gst-launch-1.0 could not make a lesson clip";
    });
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    const Rect m = main->rect;
    m_main = m;
    const int up = 600 - std::min(600, m.h); // full screen: the lines a task bar takes from the window
    ClickIn(m, Toolbar(66), 61); // 我要练习
    SettleScreen(Ms(500));

    // The list page's 操作说明: the help window, modal over the main window, closed with the window
    // manager's close on its caption.
    {
        Image before = desk().grab_screen();
        if (Lay().full_screen)
            ClickIn(m, 933, 528 - up);
        else
            ClickIn(m, 933, 615);
        auto help = WaitKind(sk::kHelpWindow);
        ASSERT_TRUE(help) << session->report("no help window");
        CheckShown(*help, sk::kHelpWindow, before);
        desk().request_close(help->client);
        EXPECT_TRUE(WaitGone(*help)) << session->report("the help window did not close on its close");
        SettleScreen();
    }

    ASSERT_NO_FATAL_FAILURE(StartQuestion1016(*main));
    auto [ox, oy] = PlayerOrigin(m);
    // The drag: from the left of the editor's picture to its top right; the drag image follows
    // the pointer on its way and goes at the drop, which the pointer's input reaches through it
    // (the question goes to its next step).
    {
        const int fx = ox + 6, fy = oy + 52;
        Rect picture { ox, oy + 80, 800, 560 };
        picture = desk().on_screen(picture);
        uint64_t step1 = desk().grab(picture).hash();
        Image before = desk().grab_screen();
        desk().move(fx + 36, fy + 296);
        desk().button(1, true);
        std::optional<WindowInfo> image;
        for (int i = 1; i <= 20 && !image; ++i) {
            desk().move(fx + 36 + (680 - 36) * i / 40, fy + 296 + (95 - 296) * i / 40);
            image = session->wait_window([](const WindowInfo& w) { return w.viewable && w.kind == pk::kDragImage.name(); }, Ms(200));
        }
        ASSERT_TRUE(image) << session->report("no drag image");
        Settle(image->outer);
        if (auto now = Current(*image))
            CheckShown(*now, pk::kDragImage, before);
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
        desk().click(ox + 859, oy + 425);
        auto hint = WaitKind(pk::kHintWindow);
        ASSERT_TRUE(hint) << session->report("no hint window");
        CheckShown(*hint, pk::kHintWindow, before);
        desk().click(ox + 859, oy + 425);
        EXPECT_TRUE(WaitGone(*hint)) << session->report("the hint window stayed after 操作提示");
        SettleScreen();
    }

    // Question 149 (1149): item 03_05 of the editor's picture menu opens a dialog face whose
    // blend-mode combo box drops its list; an item chosen there closes it and shows in the box.
    ASSERT_NO_FATAL_FAILURE(GoTo({ "1", "4", "9" }));
    desk().click(ox + 144, oy + 87); // 图像(I) in the editor's menu bar
    SettleScreen();
    desk().click(ox + 159, oy + 197); // item 03_05
    SettleScreen(Ms(500));
    {
        Rect face { ox + 164, oy + 401, 66, 14 }; // the blend-mode combo's text
        uint64_t closed = desk().grab(face).hash();
        Image before = desk().grab_screen();
        desk().click(ox + 237, oy + 408); // its arrow
        auto list = WaitKind(pk::kDropList);
        ASSERT_TRUE(list) << session->report("no drop list");
        CheckShown(*list, pk::kDropList, before);
        desk().click(list->rect.x + 20, list->rect.y + list->rect.h - 9);
        EXPECT_TRUE(WaitGone(*list)) << session->report("the drop list stayed");
        EXPECT_TRUE(session->wait_pixels(face, [&](const Image& img) { return img.hash() != closed; }))
            << session->report("the combo box does not show the item chosen");
        SettleScreen();
    }

    // 结束练习 puts the main window back; then the lessons (我要听讲, first on the toolbar): the
    // list's 开始 plays the first section, whose end a box of the main window says.
    desk().click(ox + 907, oy + 450);
    ASSERT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == main->client && w.rect == m; }))
        << session->report("the main window did not come back from practice");
    SettleScreen(Ms(500));
    ToolbarPage(m, 66, "我要听讲");
    auto start = FindOrange({ m.x + 600, m.y + m.h - 100, 410, 95 });
    ASSERT_TRUE(start) << session->report("no 开始 on the lesson list");
    ASSERT_NO_FATAL_FAILURE(AnswerBox([&] { desk().click(start->first, start->second); }, 0, 1, "the lesson's end", kByMain,
        nullptr, std::chrono::seconds(60)));
    ExpectEveryPairOfTheWalkMet("practice");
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

class StartCensus : public CensusWalk, public ::testing::WithParamInterface<std::string> { };

// A start on a screen lower than the program asks for, from a folder it may not write: the two
// warnings come before the main window and have no owner; then the main window, and a second
// start, which brings it back and opens nothing of its own.
TEST_P(StartCensus, TheStartsWarningsAndTheSecondStartAreOnTopAndUsable)
{
    Begin(GetParam(), 800, 600, [](const std::string& root) { SetReadOnly(root, true); }, true);
    struct Writable {
        const std::string root;
        ~Writable() { SetReadOnly(root, false); }
    } writable { session->root() };

    // The two warnings, each answered with its OK, in the order they come. Each may be up before
    // the test looks (the second as soon as the first has gone): their places are compared with
    // the bare desktop, which nothing of the program covers before the main window.
    const Image bare;
    for (int i = 0; i < 2; ++i)
        ASSERT_NO_FATAL_FAILURE(AnswerBox([] { }, 0, 1, "warning " + std::to_string(i + 1) + " of the start", kByNothing,
            &bare, std::chrono::seconds(60)));
    auto main = session->wait_window(
        [](const WindowInfo& w) { return w.viewable && w.kind == sk::kMainWindow.name(); }, std::chrono::seconds(60));
    ASSERT_TRUE(main) << session->report("no main window after the warnings");
    // The start-up is over once the splash has gone.
    ASSERT_TRUE(session->wait_windows([](const std::vector<WindowInfo>& ws) {
        return std::count_if(ws.begin(), ws.end(), [](const WindowInfo& w) { return w.viewable; }) == 1;
    }, std::chrono::seconds(60))) << session->report("the splash stayed");
    SettleScreen();
    main = Current(*main);
    ASSERT_TRUE(main) << session->report("the main window went");
    CheckShown(*main, sk::kMainWindow, {});

    // The second start: the running program's main window comes back from the minimised state.
    desk().iconify(main->client);
    ASSERT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == main->client && w.iconic && !w.viewable; }))
        << session->report("the main window was not minimised");
    Process second;
    ASSERT_TRUE(session->start_again(second, "varnok-second.log"));
    EXPECT_EQ(second.wait_exit(std::chrono::seconds(20)), 0) << session->report("the second start did not end");
    EXPECT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == main->client && w.viewable && !w.iconic; }))
        << session->report("the main window was not mapped again");
    SettleScreen();
    ExpectEveryPairOfTheWalkMet("start");
}

const auto kWalks = ::testing::Combine(::testing::Values("openbox", "metacity", "icewm"), ::testing::Values(kWindowed, kFullScreen));

INSTANTIATE_TEST_SUITE_P(WindowManagers, ExamCensus, kWalks, WalkName);
INSTANTIATE_TEST_SUITE_P(WindowManagers, PracticeCensus, kWalks, WalkName);
INSTANTIATE_TEST_SUITE_P(WindowManagers, StartCensus, ::testing::Values("openbox", "metacity", "icewm"),
    [](const auto& info) { return info.param; });

} // namespace test_census
} // namespace live
