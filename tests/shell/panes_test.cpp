// The HTML pane dialog in its login role, the help popup, the splash window and what every
// browser of the shell refuses (its context menu).
#include "shell_fixture.h"

#include "html/document.h"
#include "shell/CHtmlPopupDlg.h"
#include "shell/CIndexDlg.h"
#include "shell/CPlanDlg.h"
#include "shell/CStatDlg.h"
#include "shell/PageText.h"
#include "shell/ShellTemplates.h"

namespace panes_test {

using namespace shelltest;

constexpr const char* kSeat = "座位号为两位数字";
constexpr const char* kIdNumber = "身份证应为18位或15位数字";

TEST_F(ShellTest, LoginWindowChecksTheLengthsInBytesAndStartsAfterTwoTicks)
{
    StartMain();
    CHtmlDlg login(nullptr, 1);
    ASSERT_TRUE(login.Create(IDD_HTML_DIALOG, main.get()));
    plat::set_window_pos(login.hwnd(), 0, 0, 0, 1017, 738, plat::SWP_NOMOVE | plat::SWP_NOZORDER);
    plat::show_window(login.hwnd(), plat::SW_SHOW);
    ASSERT_TRUE(login.Navigate(StaticPagePath("TestLogin.htm")));
    html::Document& doc = login.GetPage().document();
    // The page opens with the stored values.
    EXPECT_EQ(doc.value("seat"), "12");
    EXPECT_EQ(doc.value("sfzid"), "123456789012345678");

    struct Case {
        const char* seat;
        const char* id;
        const char* box; // null: accepted
    } cases[] = {
        { "1", "123456789012345678", kSeat },
        { "123", "123456789012345678", kSeat },
        { "1", "1", kSeat }, // the seat is checked first
        { "ab", "1234567890123456", kIdNumber },
        { "ab", "12345678901234567", kIdNumber },
        { "座", "", kIdNumber },
        { "ab", "abcdefghijklmno", nullptr },
        { "座", "123456789012345678", nullptr },
    };
    for (const Case& c : cases) {
        std::string what = std::string(c.seat) + "/" + c.id;
        ASSERT_TRUE(login.Navigate(StaticPagePath("TestLogin.htm"))) << what;
        plat::clear_message_box_log();
        login.GetPage().document().set_value("seat", c.seat);
        login.GetPage().document().set_value("sfzid", c.id);
        ASSERT_TRUE(login.GetPage().click_id("Login")) << what;
        drv.run();
        if (c.box) {
            EXPECT_EQ(Boxes(), (std::vector<std::string> { c.box })) << what;
            EXPECT_TRUE(login.GetCurrentUrl().ends_with("TestLogin.htm")) << what;
            EXPECT_EQ(login.GetPage().document().value("seat"), c.seat) << what;
        } else {
            EXPECT_TRUE(Boxes().empty()) << what;
            EXPECT_TRUE(login.GetCurrentUrl().ends_with("TestProgress.htm")) << what;
        }
    }

    // The countdown: the first tick waits, the second closes the window as on OK.
    EXPECT_FALSE(login.ended());
    drv.advance(1000);
    EXPECT_EQ(login.m_nTimerTicks, 1);
    EXPECT_FALSE(login.ended());
    drv.advance(1000);
    EXPECT_TRUE(login.ended());
    EXPECT_EQ(login.result(), plat::IDOK);

    // Enter and Esc never end it; its cancel button does, and returns to the paper list.
    CHtmlDlg again(nullptr, 1);
    ASSERT_TRUE(again.Create(IDD_HTML_DIALOG, main.get()));
    plat::show_window(again.hwnd(), plat::SW_SHOW);
    ASSERT_TRUE(again.Navigate(StaticPagePath("TestLogin.htm")));
    plat::set_focus(again.GetBrowser().hwnd());
    drv.key(plat::VK_RETURN).key(plat::VK_ESCAPE);
    EXPECT_FALSE(again.ended());
    ASSERT_TRUE(again.GetPage().click_id("LoginCancel"));
    EXPECT_TRUE(again.ended());
    EXPECT_EQ(again.result(), plat::IDCANCEL);
}

TEST_F(ShellTest, HelpPopupShowsItsPageModallyAtTheGivenPoint)
{
    StartMain();
    plat::Point origin = plat::client_to_screen(main->GetClientWnd(), { 250, 42 });
    CHtmlPopupDlg popup(StaticPagePath("help_exer.htm"), origin.x, origin.y, nullptr, 1);
    int result = 0;
    bool mainDisabled = false;
    drv.batch([&] {
        drv.then([&] { result = popup.DoModal(main.get()); });
        drv.then([&] {
            EXPECT_EQ(plat::get_window_rect(popup.hwnd()), plat::Rect::from_xywh(origin.x, origin.y, 763, 562));
            EXPECT_EQ(plat::get_window_text(popup.hwnd()), "帮助");
            EXPECT_TRUE(popup.GetCurrentUrl().ends_with("help_exer.htm"));
            mainDisabled = !plat::is_window_enabled(main->hwnd());
        });
        // The caption's close box ends it.
        drv.click({ origin.x + 763 - 14, origin.y + 12 });
    });
    EXPECT_TRUE(mainDisabled);
    EXPECT_EQ(result, plat::IDCANCEL);
    EXPECT_TRUE(plat::is_window_enabled(main->hwnd()));
}

TEST_F(ShellTest, SplashGoesAtItsTimerAndStaysAboveTheMainWindow)
{
    InstallStudioShell(*app);
    // Not enabled yet: nothing.
    CSplashWnd::ShowSplashScreen(nullptr);
    EXPECT_EQ(CSplashWnd::s_pSplashWnd, nullptr);

    CSplashWnd::EnableSplashScreen(1);
    StartMain();
    // Up from the start of the initialisation until its timer's tick, above the main window that
    // has shown meanwhile.
    CSplashWnd* splash = CSplashWnd::s_pSplashWnd;
    ASSERT_NE(splash, nullptr);
    plat::Size size = splash->m_bmpSplash->size();
    EXPECT_EQ(plat::get_window_rect(splash->hwnd()), plat::Rect::from_xywh((1280 - size.cx) / 2, (800 - size.cy) / 2, size.cx, size.cy));
    EXPECT_EQ(plat::window_from_point({ 640, 400 }), splash->hwnd());
    CSplashWnd::ShowSplashScreen(nullptr); // one at a time
    EXPECT_EQ(CSplashWnd::s_pSplashWnd, splash);
    drv.advance(740);
    EXPECT_NE(CSplashWnd::s_pSplashWnd, nullptr);
    drv.advance(10);
    EXPECT_EQ(CSplashWnd::s_pSplashWnd, nullptr);

    // Without its picture there is no splash, and the start-up goes on.
    std::filesystem::remove(dir / "pf_blue/img/prepare.bmp");
    CSplashWnd::ShowSplashScreen(nullptr);
    EXPECT_EQ(CSplashWnd::s_pSplashWnd, nullptr);
    EXPECT_TRUE(Boxes().empty());
}

// The first press or key takes the splash away. What was aimed at the splash (or at no window on
// the screen) goes no further; what was aimed at the main window beside it still gets there.
TEST_F(ShellTest, FirstPressOrKeyRemovesTheSplashAndReachesOnlyAVisibleTarget)
{
    struct Case {
        const char* what;
        bool splashOverButton; // the splash lies over the toolbar's 我要练习
        bool mainHidden;
        bool key;     // the key 'A' to the page, else a press on 我要练习
        bool reaches; // the question hears the key / the exercise list opens
    };
    const Case cases[] = {
        { "a press on the splash", true, false, false, false },
        { "a press on the main window", false, false, false, true },
        { "a key to the main window", false, false, true, true },
        { "a key while only the splash shows", false, true, true, false },
    };
    InstallStudioShell(*app);
    CSplashWnd::EnableSplashScreen(1);
    StartMain();
    auto* q = new CClickQuestion();
    q->m_pfnKeyHook = [](int vk, int, int) {
        g_questions.keys.push_back(vk);
        return 0;
    };
    CFrameMgr::SetLiveQuestion(q);
    const plat::Point button { 131 + 4 + 150, 56 + 46 + 15 };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main->ShowOnlyPane(nullptr);
        g_questions.keys.clear();
        CSplashWnd::ShowSplashScreen(nullptr);
        CSplashWnd* splash = CSplashWnd::s_pSplashWnd;
        ASSERT_NE(splash, nullptr);
        // The main window shows (or not) after the splash, as in a run.
        plat::show_window(main->hwnd(), c.mainHidden ? plat::SW_HIDE : plat::SW_SHOW);
        plat::set_focus(main->GetBrowser().hwnd());
        plat::Hwnd h = splash->hwnd();
        if (c.splashOverButton) {
            plat::Rect r = plat::get_window_rect(h);
            plat::move_window(h, button.x - r.width() / 2, button.y - r.height() / 2, r.width(), r.height(), true);
        }
        if (c.key)
            drv.key('A');
        else
            drv.click(button);
        EXPECT_EQ(CSplashWnd::s_pSplashWnd, nullptr);
        EXPECT_FALSE(plat::is_window(h));
        if (c.key)
            EXPECT_EQ(g_questions.keys, c.reaches ? std::vector<int> { 'A' } : std::vector<int> {});
        else
            EXPECT_EQ(Visible(main->m_pExerDlg), c.reaches);
    }
    // Once it has gone every key is the learner's.
    drv.key('B');
    EXPECT_EQ(g_questions.keys, (std::vector<int> { 'B' }));
}

TEST_F(ShellTest, BrowsersShowNoContextMenuAndTheHiddenPanesHaveTheirPages)
{
    StartMain();
    size_t windows = plat::top_level_windows().size();
    drv.right_click({ 600, 400 });
    EXPECT_EQ(plat::top_level_windows().size(), windows);

    main->m_pStatDlg->ShowStatPage();
    EXPECT_TRUE(main->m_pStatDlg->GetCurrentUrl().ends_with("stat.htm"));
    EXPECT_FALSE(Visible(main->m_pStatDlg));
    EXPECT_FALSE(Visible(main->m_pIndexDlg));
    EXPECT_FALSE(Visible(main->m_pPlanDlg));
    // ShowOnlyPane with no pane leaves the home page alone on screen.
    main->ShowOnlyPane(main->m_pRightHtmlDlg);
    main->ShowOnlyPane(nullptr);
    for (plat::Window* pane : main->m_arrPanes)
        EXPECT_FALSE(Visible(pane));
}

} // namespace panes_test
