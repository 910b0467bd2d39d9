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

TEST_F(ShellTest, SplashGoesAtItsTimerOrAtTheFirstPressWhichItSwallows)
{
    InstallStudioShell(*app);
    // Not enabled yet: nothing.
    CSplashWnd::ShowSplashScreen(nullptr);
    EXPECT_EQ(CSplashWnd::s_pSplashWnd, nullptr);

    CSplashWnd::EnableSplashScreen(1);
    StartMain();
    // Up from the start of the initialisation until its timer's tick.
    ASSERT_NE(CSplashWnd::s_pSplashWnd, nullptr);
    drv.advance(740);
    EXPECT_NE(CSplashWnd::s_pSplashWnd, nullptr);
    drv.advance(10);
    EXPECT_EQ(CSplashWnd::s_pSplashWnd, nullptr);

    auto* q = new CClickQuestion();
    q->m_pfnKeyHook = [](int vk, int, int) {
        g_questions.keys.push_back(vk);
        return 0;
    };
    g_pCurrentQuestion = q;
    CSplashWnd::ShowSplashScreen(nullptr);
    CSplashWnd* splash = CSplashWnd::s_pSplashWnd;
    ASSERT_NE(splash, nullptr);
    plat::Hwnd h = splash->hwnd();
    plat::Size size = splash->m_bmpSplash->size();
    EXPECT_EQ(plat::get_window_rect(h), plat::Rect::from_xywh((1280 - size.cx) / 2, (800 - size.cy) / 2, size.cx, size.cy));
    CSplashWnd::ShowSplashScreen(nullptr); // one at a time
    EXPECT_EQ(CSplashWnd::s_pSplashWnd, splash);

    plat::set_focus(main->GetBrowser().hwnd());
    drv.key('A');
    EXPECT_EQ(CSplashWnd::s_pSplashWnd, nullptr);
    EXPECT_FALSE(plat::is_window(h));
    EXPECT_TRUE(g_questions.keys.empty()); // the press only took the splash away
    drv.key('B');
    EXPECT_EQ(g_questions.keys, (std::vector<int> { 'B' }));

    // A click is swallowed the same way: the toolbar button under it does nothing.
    CSplashWnd::ShowSplashScreen(nullptr);
    ASSERT_NE(CSplashWnd::s_pSplashWnd, nullptr);
    drv.click({ 131 + 4 + 150, 56 + 46 + 15 });
    EXPECT_EQ(CSplashWnd::s_pSplashWnd, nullptr);
    EXPECT_FALSE(Visible(main->m_pExerDlg));

    // Without its picture there is no splash, and the start-up goes on.
    std::filesystem::remove(dir / "pf_blue/img/prepare.bmp");
    CSplashWnd::ShowSplashScreen(nullptr);
    EXPECT_EQ(CSplashWnd::s_pSplashWnd, nullptr);
    EXPECT_TRUE(Boxes().empty());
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
