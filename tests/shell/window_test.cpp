// The main window as a window: its layouts, its drawn title strip (close, minimise, drag), close
// requests during an exam, key routing, the settings written at close, a second instance, and a
// whole run of the application ended by the window manager.
#include "shell_fixture.h"

#include "core/CInstanceServer.h"
#include "core/ProgramFolder.h"
#include "shell/CHtmlPopupDlg.h"
#include "shell/PageText.h"
#include "shell/ShellMessages.h"

#include <unistd.h>

namespace window_test {

using namespace shelltest;

constexpr const char* kHandInFirst = "请先交卷，再退出程序！";

// Screen points of the main window at its start-up place on a 1280 x 800 screen (131, 56).
constexpr plat::Point kQuitButton { 131 + 1017 - 27, 56 + 20 };
constexpr plat::Point kMinButton { 131 + 1017 - 65, 56 + 20 };
constexpr plat::Point kStrip { 400, 70 };

TEST_F(ShellTest, LayoutsPlaceTheWindowAndRestoreTheSavedRectangle)
{
    struct Case {
        plat::Size screen;
        plat::Rect test;
        plat::Rect full;
    } cases[] = {
        { { 1280, 800 }, plat::Rect::from_xywh(150, 71, 816, 658), plat::Rect::from_xywh(-4, -46, 1288, 850) },
        { { 1130, 768 }, plat::Rect::from_xywh(0, 55, 816, 658), plat::Rect::from_xywh(-4, -46, 1138, 818) },
        { { 1024, 640 }, plat::Rect::from_xywh(0, -9, 816, 658), plat::Rect::from_xywh(-4, -46, 1032, 690) },
        { { 1024, 600 }, plat::Rect::from_xywh(0, -29, 816, 658), plat::Rect::from_xywh(-4, -46, 1032, 650) },
    };
    for (const Case& c : cases) {
        std::string what = std::to_string(c.screen.cx) + "x" + std::to_string(c.screen.cy);
        main.reset();
        Globals::FreeCatalogue();
        UseScreen(c.screen);
        StartMain();
        plat::Hwnd h = main->hwnd();
        plat::Rect normal = plat::get_window_rect(h);

        main->EnterTestLayout();
        EXPECT_EQ(plat::get_window_rect(h), c.test) << what;
        EXPECT_EQ(main->m_rcSaved, normal) << what;
        EXPECT_NE(main->GetCurrentUrl().find("TestPlay.htm"), std::string::npos) << what;
        EXPECT_TRUE(plat::is_window_visible(h)) << what;

        // A second entry saves the layout it leaves, so the restore goes back to that one.
        main->EnterFullScreenLayout();
        EXPECT_EQ(plat::get_window_rect(h), c.full) << what;
        EXPECT_EQ(main->m_rcSaved, c.test) << what;
        // The client area covers the screen exactly.
        plat::Rect client = plat::get_window_rect(main->GetClientWnd());
        EXPECT_EQ(client, plat::Rect::from_xywh(0, 0, c.screen.cx, c.screen.cy)) << what;

        main->RestoreLayout();
        EXPECT_EQ(plat::get_window_rect(h), c.test) << what;
        EXPECT_NE(main->GetCurrentUrl().find(".home.htm"), std::string::npos) << what;
        main->m_rcSaved = normal;
        main->RestoreLayout();
        EXPECT_EQ(plat::get_window_rect(h), normal) << what;
    }
}

TEST_F(ShellTest, TitleStripMinimisesMovesAndCloses)
{
    StartMain();
    plat::Hwnd h = main->hwnd();
    EXPECT_EQ(main->m_rcQuitBtn, (plat::Rect { 131 + 1017 - 44, 56 + 7, 131 + 1017 - 10, 56 + 32 }));
    EXPECT_EQ(main->m_rcMinBtn, (plat::Rect { 131 + 1017 - 82, 56 + 7, 131 + 1017 - 48, 56 + 32 }));

    // Minimised, the window leaves a tab at the bottom of the screen; the tab brings it back.
    drv.click(kMinButton);
    EXPECT_FALSE(plat::is_window_visible(h));
    plat::Hwnd tab = plat::window_from_point({ 20, 790 });
    ASSERT_NE(tab, plat::kNoWindow);
    drv.click({ 20, 790 });
    EXPECT_TRUE(plat::is_window_visible(h));
    EXPECT_FALSE(plat::is_window(tab));

    // Dragging the strip moves the window; the buttons move along.
    drv.drag(kStrip, { kStrip.x - 100, kStrip.y + 30 });
    EXPECT_EQ(plat::get_window_rect(h), plat::Rect::from_xywh(31, 86, 1017, 688));
    EXPECT_EQ(main->m_rcQuitBtn.top_left(), (plat::Point { 31 + 1017 - 44, 86 + 7 }));
    EXPECT_FALSE(main->ended());

    drv.click({ kQuitButton.x - 100, kQuitButton.y + 30 });
    EXPECT_TRUE(main->ended());
    EXPECT_EQ(Cfg("ExerPlay", "AutoNext"), "0");
}

// The drawn close button acts on a press on it. A press that starts elsewhere and is let go over
// the button is no click on it: a strip drag moves the window, a drag from the page does nothing.
// Moved back without a repaint (as the window manager moves it), the button works where it is.
TEST_F(ShellTest, DragsEndingOnTheCloseButtonDoNotClose)
{
    StartMain();
    plat::Hwnd h = main->hwnd();
    plat::Rect start = plat::get_window_rect(h);
    struct Case {
        const char* name;
        plat::Point from;
        bool moves;
    } cases[] = {
        { "title strip", kStrip, true },
        { "home page", { kQuitButton.x - 300, kQuitButton.y + 300 }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::move_window(h, start.left, start.top, start.width(), start.height(), true);
        drv.run();
        plat::Rect before = plat::get_window_rect(h);
        drv.drag(c.from, kQuitButton, 6);
        EXPECT_FALSE(main->ended());
        EXPECT_TRUE(plat::is_window_visible(h));
        EXPECT_EQ(plat::get_window_rect(h) != before, c.moves);
    }
    drv.click(kQuitButton);
    EXPECT_TRUE(main->ended());
}

// The frame bands and the title strip are drawn around the client area in every layout, and the
// strip's buttons light up where they are.
TEST_F(ShellTest, FrameAndTitleStripFollowTheLayout)
{
    StartMain();
    const plat::Pixel band = plat::to_pixel(CStudioDlg::kFrameColor);
    auto pixel = [](plat::Point p) { return plat::screen().pixel(p.x, p.y); };
    auto region = [](plat::Rect r) {
        std::vector<plat::Pixel> out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                out.push_back(plat::screen().pixel(x, y));
        return out;
    };
    auto checkLayout = [&](const char* what) {
        plat::Rect w = plat::get_window_rect(main->hwnd());
        int midX = w.left + w.width() / 2;
        int midY = w.top + w.height() / 2;
        EXPECT_EQ(pixel({ midX, w.top + 1 }), band) << what << ": top band";
        EXPECT_EQ(pixel({ w.left + 1, midY }), band) << what << ": left band";
        EXPECT_EQ(pixel({ w.right - 2, midY }), band) << what << ": right band";
        EXPECT_EQ(pixel({ midX, w.bottom - 2 }), band) << what << ": bottom band";
        // The close button at the right end of the strip changes under the mouse.
        plat::Rect quit = main->QuitButtonRect().offset(w.top_left());
        EXPECT_EQ(main->m_rcQuitBtn, quit) << what;
        std::vector<plat::Pixel> before = region(quit);
        drv.move({ (quit.left + quit.right) / 2, (quit.top + quit.bottom) / 2 });
        EXPECT_NE(region(quit), before) << what << ": hover";
        drv.move({ midX, midY });
        EXPECT_EQ(region(quit), before) << what << ": leave";
    };
    checkLayout("normal");
    main->EnterTestLayout();
    drv.run();
    checkLayout("exam");
    main->RestoreLayout();
    drv.run();
    checkLayout("restored");
}

TEST_F(ShellTest, EveryCloseRequestIsRefusedDuringAnExam)
{
    InstallStudioShell(*app);
    StartMain();
    main->EnterExamLayout();
    drv.run();
    ASSERT_TRUE(main->IsInExamLayout());
    // The close button of the exam layout's window, as kQuitButton is of the start-up one.
    plat::Rect window = plat::get_window_rect(main->hwnd());
    const plat::Point quit { window.right - 27, window.top + 20 };
    struct Case {
        const char* what;
        std::function<void()> close;
        bool box;
    } cases[] = {
        { "drawn close button", [&] { drv.click(quit); }, true },
        { "window manager", [&] { plat::post_message(main->hwnd(), plat::WM_CLOSE); drv.run(); }, true },
        { "Alt+F4", [&] { drv.chord({ plat::VK_MENU, 0x73 }); }, false },
        { "Enter", [&] { drv.key(plat::VK_RETURN); }, false },
        { "Esc", [&] { drv.key(plat::VK_ESCAPE); }, false },
    };
    for (const Case& c : cases) {
        plat::clear_message_box_log();
        plat::set_focus(main->GetBrowser().hwnd());
        c.close();
        EXPECT_FALSE(main->ended()) << c.what;
        EXPECT_TRUE(plat::is_window_visible(main->hwnd())) << c.what;
        EXPECT_EQ(Boxes(), c.box ? std::vector<std::string> { kHandInFirst } : std::vector<std::string> {}) << c.what;
        EXPECT_EQ(Cfg("ExerPlay", "AutoNext"), "(none)") << c.what;
    }
    // The hand-in leaves the exam layout; the next close goes through.
    main->LeaveExamLayout();
    drv.run();
    plat::post_message(main->hwnd(), plat::WM_CLOSE);
    drv.run();
    EXPECT_TRUE(main->ended());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ShellTest, KeysReachTheLiveQuestionOnceAndNeverTheHomePage)
{
    InstallStudioShell(*app);
    StartMain();
    auto* q = new CClickQuestion();
    q->m_pfnKeyHook = [](int vk, int, int) {
        g_questions.keys.push_back(vk);
        return 0;
    };
    CFrameMgr::SetLiveQuestion(q);
    plat::set_focus(main->GetBrowser().hwnd());
    int loads = main->GetBrowser().GetNavigateCount();

    drv.key(0x74);                        // F5: no reload
    drv.chord({ plat::VK_CONTROL, 'N' }); // Ctrl+N: no new window
    drv.chord({ plat::VK_MENU, 'X' });    // Alt+key: the application hands it over and eats it
    drv.key('A');
    EXPECT_EQ(g_questions.keys, (std::vector<int> { 0x74, int(plat::VK_CONTROL), 'N', int(plat::VK_MENU), 'X', 'A' }));
    EXPECT_EQ(main->GetBrowser().GetNavigateCount(), loads);
    EXPECT_FALSE(main->ended());
}

TEST_F(ShellTest, SettingsAreWrittenAtCloseEveryTime)
{
    qxvtest::write_bytes(dir / "cfg.ini", "[Home]\r\nCustomerID=2\r\n[Test]\r\nNeedLogin=1\r\nShowHelp=0\r\n");
    StartMain();
    EXPECT_EQ(main->m_nCustomerId, 2);
    EXPECT_NE(PageFile(".home.htm").find("培训机构版"), std::string::npos);
    main->m_pExerPlayDlg->m_nAutoNext = 1;
    main->m_pExerPlayDlg->m_nAutoHelp = 1;
    plat::post_message(main->hwnd(), plat::WM_CLOSE);
    drv.run();
    ASSERT_TRUE(main->ended());
    EXPECT_EQ(Cfg("ExerPlay", "AutoNext"), "1");
    EXPECT_EQ(Cfg("ExerPlay", "AutoHelp"), "1");
    EXPECT_EQ(Cfg("Test", "NeedLogin"), "1");
    EXPECT_EQ(Cfg("Test", "ShowHelp"), "0");
    EXPECT_EQ(Cfg("Home", "CustomerID"), "2");
}

TEST_F(ShellTest, ASecondInstanceBringsTheWindowBack)
{
    OpenDatabase();
    InstallStudioShell(*app);
    StartMain();
    EXPECT_EQ(Count("select count(*) from tb_rawdata where f_id = 0"), 1);
    std::string title;
    ASSERT_TRUE(CInstanceServer::QueryTitle(uint32_t(::getpid()), dir / "pf_blue", title));
    EXPECT_EQ(title, "Varnok");

    drv.click(kMinButton);
    ASSERT_FALSE(plat::is_window_visible(main->hwnd()));
    // What the other instance does when it finds this one; the request arrives on another thread.
    ASSERT_TRUE(CInstanceServer::AskToShow(uint32_t(::getpid()), dir / "pf_blue"));
    drv.run();
    EXPECT_TRUE(plat::is_window_visible(main->hwnd()));
    EXPECT_EQ(plat::get_active_window(), main->hwnd());

    // The record goes with the window.
    main->destroy_window();
    EXPECT_EQ(Count("select count(*) from tb_rawdata"), 0);
}

// Settings that cannot be saved (cfg.ini cannot be replaced) are said once, with the file and the
// reason, and the log keeps which were lost; what the file held stays as it was.
TEST_F(ShellTest, SettingsThatCannotBeSavedAreSaidOnce)
{
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
        const char* reason;
    } cases[] = {
        { "a folder at its name", [](const std::string& path) { std::filesystem::create_directory(path); }, "同名的文件夹已存在" },
        { "a file larger than any settings file", [](const std::string& path) {
             qxvtest::write_bytes(path, "[Test]\r\nShowHelp=1\r\n");
             std::filesystem::resize_file(path, 17u << 20);
         }, "文件无法读取" },
    };
    StartMain();
    const std::string path = dir / "cfg.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Globals::ResetRun();
        plat::clear_message_box_log();
        std::filesystem::remove_all(path);
        c.make(path);
        const auto before = std::filesystem::is_directory(path) ? std::string() : qxvtest::read_bytes(path);
        main->SaveSettings();
        main->SaveSettings();
        ASSERT_EQ(Boxes().size(), 1u) << ::testing::PrintToString(Boxes());
        EXPECT_NE(Boxes()[0].find("设置无法保存到“" + path + "”（" + c.reason), std::string::npos) << Boxes()[0];
        std::string log = plat::gbk_to_utf8(qxvtest::read_bytes(Globals::LogFilePath()));
        EXPECT_NE(log.find("settings not saved: " + path + " [ExerPlay] AutoNext=0"), std::string::npos) << log;
        if (!std::filesystem::is_directory(path)) {
            EXPECT_TRUE(qxvtest::read_bytes(path) == before);
        }
    }
    std::filesystem::remove_all(path);
}

TEST_F(ShellTest, AWholeRunEndsWhenTheWindowManagerClosesTheWindow)
{
    qxvtest::write_bytes(dir / "cfg.ini", "[ExerPlay]\r\nAutoNext=1\r\n");
    InstallStudioShell(*app);
    app->m_strRootDir = dir.path();
    bool splashSeen = false;
    drv.batch([&] {
        drv.then([&] { app->InitInstance(); });
        drv.then([&] { splashSeen = CSplashWnd::s_pSplashWnd != nullptr; });
        drv.advance(1000);
        drv.then([&] {
            ASSERT_EQ(CSplashWnd::s_pSplashWnd, nullptr);
            ASSERT_NE(AfxGetMainWnd(), nullptr);
            EXPECT_TRUE(plat::is_window_visible(AfxGetMainWnd()->hwnd()));
            plat::post_message(CStudioDlg::GetRunningWindow(), plat::WM_CLOSE);
        });
    });
    EXPECT_TRUE(splashSeen);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    app->ExitInstance();

    std::vector<std::string> lines = LogLines();
    const char* order[] = { "isRunning()!", "CSplashWnd::EnableSplashScreen(TRUE)!", "CStudioDlg::Refresh()!",
        "Globals::LoadKMFromXML();!", "Globals::m_pStatDlg();!" };
    auto at = lines.begin();
    for (const char* line : order) {
        at = std::find(at, lines.end(), line);
        EXPECT_NE(at, lines.end()) << line;
    }
    EXPECT_EQ(Cfg("ExerPlay", "AutoNext"), "1");
    EXPECT_EQ(Cfg("Test", "ShowHelp"), "0");
    db::Connection check;
    ASSERT_TRUE(check.open(dir / "oprecord.mdb"));
    EXPECT_EQ(db::Recordset(check, "select count(*) as n from tb_op_login").get_int("n").value_or(0), 1);
    EXPECT_EQ(db::Recordset(check, "select count(*) as n from tb_rawdata").get_int("n").value_or(0), 0);
}

// A folder without the program's files (the build folder, where `varnok` is built, holds none):
// the learner is told once which folder it is and what it lacks, not once for each thing that
// then fails, and the run still ends in order.
TEST_F(ShellTest, AFolderWithoutTheProgramsFilesIsSaidOnce)
{
    qxvtest::TempDir empty;
    InstallStudioShell(*app);
    app->m_strRootDir = empty.path();
    drv.batch([&] {
        drv.then([&] { app->InitInstance(); });
        drv.advance(1000);
        drv.then([&] {
            if (AfxGetMainWnd())
                plat::post_message(CStudioDlg::GetRunningWindow(), plat::WM_CLOSE);
        });
    });
    app->ExitInstance();
    ASSERT_EQ(Boxes().size(), 1u) << ::testing::PrintToString(Boxes());
    const std::string box = Boxes()[0];
    EXPECT_NE(box.find("“" + empty.path() + "”"), std::string::npos) << box;
    for (const char* lacks : { "pf_blue", "dat/tmdb/0000.dat", "dat/tmdb/0001.dat" })
        EXPECT_NE(box.find(lacks), std::string::npos) << lacks << " in " << box;
    EXPECT_NE(box.find("--root"), std::string::npos) << box;
    EXPECT_FALSE(qxvtest::exists(empty / "oprecord.mdb"));

    // A whole program folder says nothing of the kind.
    plat::clear_message_box_log();
    Globals::ResetRun();
    g_strAppDir = dir.path();
    EXPECT_TRUE(ProgramFolder::CheckProgramFiles());
    EXPECT_FALSE(ProgramFolder::LacksProgramFiles());
    EXPECT_TRUE(Boxes().empty()) << ::testing::PrintToString(Boxes());
}

// A stop request in a whole run (what SIGTERM, SIGINT and SIGHUP send) ends it in order, also while
// a modal page runs above the main window and a box is open: the box is declined, the page ends,
// the settings and the run's login row are written.
TEST_F(ShellTest, AWholeRunEndsInOrderOnAStopRequest)
{
    qxvtest::write_bytes(dir / "cfg.ini", "[ExerPlay]\r\nAutoNext=1\r\n");
    InstallStudioShell(*app);
    app->m_strRootDir = dir.path();
    auto saved = plat::set_message_box_display(plat::MessageBoxDisplay::Window);
    bool pageEnded = false;
    int answer = 0;
    drv.batch([&] {
        drv.then([&] { app->InitInstance(); });
        drv.advance(1000);
        drv.then([&] {
            CHtmlPopupDlg popup(StaticPagePath("help_exam.htm"), 0, 0, nullptr, 1);
            popup.DoModal(AfxGetMainWnd());
            pageEnded = true;
        });
        drv.then([&] { answer = plat::message_box(plat::kNoWindow, "删除?", "Varnok", plat::MB_YESNO); });
        drv.then([&] { RequestStudioStop(); });
    });
    plat::set_message_box_display(saved);
    EXPECT_EQ(answer, plat::IDNO);
    EXPECT_TRUE(pageEnded);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(plat::loop_depth(), 0);
    app->ExitInstance();
    EXPECT_EQ(Cfg("ExerPlay", "AutoNext"), "1");
    EXPECT_EQ(Cfg("Test", "ShowHelp"), "0");
    db::Connection check;
    ASSERT_TRUE(check.open(dir / "oprecord.mdb"));
    EXPECT_EQ(db::Recordset(check, "select count(*) as n from tb_op_login").get_int("n").value_or(0), 1);
    // Nothing of the stop is left in the queue for whatever runs next.
    drv.run();
    plat::Message m;
    EXPECT_FALSE(plat::peek_message(m));
}

} // namespace window_test
