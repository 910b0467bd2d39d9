// Start-up of the main window on the generated program folder: the session-log lines in their
// order, the window's size and place, the panes, and the home page with its toolbar.
#include "shell_fixture.h"

#include "html/document.h"
#include "support/recording_backend.h"

#include <algorithm>

namespace startup_test {

using namespace shelltest;

// The ids of the home page's toolbar, in page order.
std::vector<std::string> ToolbarIds(html::Document& doc)
{
    std::vector<std::string> ids;
    for (html::Element* el : doc.find_by_tag("input"))
        if (const std::string* id = el->attr("id"))
            ids.push_back(*id);
    return ids;
}

size_t CountOf(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST_F(ShellTest, StartUpLogsEachStepAndShowsTheHomePage)
{
    OpenDatabase();
    CStudioDlg& dlg = StartMain();

    // The session log: the home page, the catalogue and its states, then one line per pane.
    std::vector<std::string> lines = LogLines();
    const std::vector<std::string> expected = {
        "CStudioDlg::Refresh()!",
        "Refresh();!",
        "Globals::LoadKMFromXML();!",
        "Globals::loadVideoStatus();!",
        "Globals::loadTMStatus();!",
        "Globals::loadTestStatus();!",
        "Globals::m_pLeftHtmlDlg();!",
        "Globals::m_pRightHtmlDlg();!",
        "Globals::m_pIndexDlg();!",
        "Globals::m_pPlanDlg();!",
        "Globals::m_pVideoDlg();!",
        "Globals::m_pVideoPlayDlg();!",
        "Globals::m_pExerDlg();!",
        "Globals::m_pExamDlg();!",
        "Globals::m_pTestPlayDlg();!",
        "Globals::m_pExerPlayDlg();!",
        "Globals::m_pStatDlg();!",
        "Globals::m_pErrorDlg();!",
    };
    auto from = std::find(lines.begin(), lines.end(), expected.front());
    ASSERT_NE(from, lines.end());
    std::vector<std::string> tail(from, lines.end());
    tail.erase(std::remove(tail.begin(), tail.end(), std::string()), tail.end());
    EXPECT_EQ(tail, expected);

    // 1017 x 688 on a 1280 x 800 screen, centred; the rectangle saved before centring.
    EXPECT_EQ(plat::get_window_rect(dlg.hwnd()), plat::Rect::from_xywh(131, 56, 1017, 688));
    EXPECT_EQ(dlg.m_rcSaved, plat::Rect::from_xywh(0, 0, 1017, 688));
    EXPECT_TRUE(plat::is_window_visible(dlg.hwnd()));
    EXPECT_EQ(plat::get_window_text(dlg.hwnd()), "Varnok");
    ASSERT_NE(dlg.m_pCurKM, nullptr);
    EXPECT_EQ(dlg.m_strCategory, std::to_string(dlg.m_pCurKM->m_nID));
    EXPECT_TRUE(Boxes().empty());

    // Every pane there is lies hidden at its place, in client coordinates.
    for (int p = 0; p < CStudioDlg::PaneCount; ++p) {
        plat::Window* pane = dlg.m_arrPanes[size_t(p)];
        if (!pane)
            continue;
        EXPECT_FALSE(Visible(pane)) << p;
        plat::Rect r = plat::get_window_rect(pane->hwnd());
        plat::Point origin = plat::screen_to_client(dlg.GetClientWnd(), r.top_left());
        EXPECT_EQ(plat::Rect::from_xywh(origin.x, origin.y, r.width(), r.height()), CStudioDlg::PaneRect(p)) << p;
    }

    // The home page: every toolbar button in both picture forms, the browser sees the .png block.
    std::string page = PageFile(".home.htm");
    EXPECT_EQ(CountOf(page, "ID=\"ButtonExer\""), 2u);
    EXPECT_EQ(CountOf(page, "src=\"img/btn_exer_out.jpg\""), 1u);
    EXPECT_EQ(CountOf(page, "src=\"img/btn_exer_out.png\""), 1u);
    EXPECT_NE(page.find("HEIGHT=556px"), std::string::npos);
    EXPECT_NE(page.find("id=\"ButtonDownload\">5.0</a>"), std::string::npos);
    EXPECT_NE(dlg.GetCurrentUrl().find(".home.htm"), std::string::npos);
    html::Document& doc = dlg.GetPage().document();
    EXPECT_EQ(ToolbarIds(doc), (std::vector<std::string> { "ButtonVideo", "ButtonExer", "ButtonTest", "ButtonErrors",
                                   "ButtonKSDG", "ButtonUpdate", "ButtonHelp" }));
    EXPECT_EQ(*doc.find_by_id("ButtonExer")->attr("src"), "img/btn_exer_out.png");
    EXPECT_EQ(*doc.find_by_id("ButtonExer")->attr("alt"), "我要练习");

    // Kept as an artifact for a person to look at; not compared.
    plat::save_screenshot(::testing::TempDir() + "shell-home.png");
}

TEST_F(ShellTest, HomePageToolbarFollowsTheVideoFolderAndTheDatabase)
{
    struct Case {
        bool video;
        bool database;
        std::vector<std::string> ids;
    } cases[] = {
        { true, true, { "ButtonVideo", "ButtonExer", "ButtonTest", "ButtonErrors", "ButtonKSDG", "ButtonUpdate", "ButtonHelp" } },
        { false, true, { "ButtonExer", "ButtonTest", "ButtonErrors", "ButtonKSDG", "ButtonUpdate", "ButtonHelp" } },
        { true, false, { "ButtonVideo", "ButtonExer", "ButtonTest", "ButtonErrors", "ButtonUpdate", "ButtonHelp" } },
        { false, false, { "ButtonExer", "ButtonTest", "ButtonErrors", "ButtonUpdate", "ButtonHelp" } },
    };
    StartMain();
    for (const Case& c : cases) {
        g_bNoVideoFolder = c.video ? 0 : 1;
        if (c.database)
            OpenDatabase();
        else {
            Globals::CloseConnection();
            g_pConnection = nullptr;
        }
        main->Refresh();
        std::string page = PageFile(".home.htm");
        EXPECT_EQ(ToolbarIds(main->GetPage().document()), c.ids) << c.video << c.database;
        // Both picture blocks hold the same buttons.
        for (const std::string& id : c.ids)
            EXPECT_EQ(CountOf(page, "ID=\"" + id + "\""), 2u) << id;
        EXPECT_EQ(CountOf(page, "ID=\""), 2 * c.ids.size());
    }
}

TEST_F(ShellTest, WithoutADatabaseTheStatesLiveInStateFiles)
{
    // No learner's database and no template to make one from.
    std::filesystem::remove(dir / "dat/tmdb/0001.dat");
    Globals::OpenConnection();
    ASSERT_EQ(g_pConnection, nullptr);
    // The learner is told once, with the file and where the states go.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find(dir / "oprecord.mdb"), std::string::npos) << Boxes()[0];
    EXPECT_NE(Boxes()[0].find(".tm.st"), std::string::npos) << Boxes()[0];
    plat::clear_message_box_log();

    StartMain();
    ASSERT_NE(main->m_pCurKM, nullptr);
    EXPECT_EQ(main->GetPage().document().find_by_id("ButtonKSDG"), nullptr);
    ASSERT_FALSE(g_questionList.empty());
    CTM* tm = g_questionList.front();
    int number = tm->m_nTmId;
    tm->m_nStatus = 2;
    tm->m_bChanged = 1;

    // The run ends as the application ends it; the next one finds the state again.
    main.reset();
    drv.run();
    app->ExitInstance();
    EXPECT_TRUE(qxvtest::exists(dir / "pf_blue/.tm.st"));
    EXPECT_FALSE(qxvtest::exists(dir / "oprecord.mdb"));

    StartMain();
    auto it = std::find_if(g_questionList.begin(), g_questionList.end(), [&](CTM* t) { return t->m_nTmId == number; });
    ASSERT_NE(it, g_questionList.end());
    EXPECT_EQ((*it)->m_nStatus, 2);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ShellTest, ScreenSizeDecidesTheWindowAndTheHomePageSpacer)
{
    // The screen is the work area: the part of the monitor (display) the panels leave. The window
    // lies inside it, its title strip with its buttons included, and the home page's spacer makes
    // up the lines the window is short of its full 688.
    struct Case {
        plat::Size screen;
        plat::Rect window;
        bool warned;
        int spacer;
        bool low;
        std::optional<plat::Size> display {}; // the whole monitor, when a panel takes part of it
    } cases[] = {
        { { 1024, 600 }, plat::Rect::from_xywh(3, 0, 1017, 600), false, 468, true },
        { { 1024, 601 }, plat::Rect::from_xywh(3, 0, 1017, 601), false, 469, true },
        { { 1024, 688 }, plat::Rect::from_xywh(3, 0, 1017, 688), false, 556, false },
        { { 1023, 768 }, plat::Rect::from_xywh(3, 40, 1017, 688), true, 556, false },
        { { 1024, 576 }, plat::Rect::from_xywh(3, 0, 1017, 576), true, 444, true },
        // Below the smallest screen the window takes the screen, so that it can still be closed.
        { { 800, 600 }, plat::Rect::from_xywh(0, 0, 800, 600), true, 468, true },
        // A 1024x600 monitor with a task bar 24 lines high: the resolution is enough, the window
        // takes the room above the bar.
        { { 1024, 576 }, plat::Rect::from_xywh(3, 0, 1017, 576), false, 444, true, plat::Size { 1024, 600 } },
        { { 1366, 740 }, plat::Rect::from_xywh(174, 26, 1017, 688), false, 556, false, plat::Size { 1366, 768 } },
    };
    for (const Case& c : cases) {
        main.reset();
        Globals::FreeCatalogue();
        if (c.display) {
            // A desktop runtime, whose boxes are noted and answered as the headless one's are.
            auto desk = std::make_unique<qxvtest::RecordingBackend>(c.screen);
            desk->display = c.display;
            std::destroy_at(&drv);
            std::construct_at(&drv, std::move(desk));
            plat::set_message_box_display(plat::MessageBoxDisplay::Policy);
        } else {
            UseScreen(c.screen);
        }
        plat::clear_message_box_log();
        StartMain();
        std::string what = std::to_string(c.screen.cx) + "x" + std::to_string(c.screen.cy)
            + (c.display ? " of " + std::to_string(c.display->cx) + "x" + std::to_string(c.display->cy) : "");
        EXPECT_EQ(plat::get_window_rect(main->hwnd()), c.window) << what;
        std::vector<std::string> boxes = Boxes();
        EXPECT_EQ(boxes.size(), c.warned ? 1u : 0u) << what;
        if (c.warned && !boxes.empty()) {
            EXPECT_NE(boxes[0].find("您的显示器分辨率设置过低"), std::string::npos);
        }
        EXPECT_NE(PageFile(".home.htm").find("HEIGHT=" + std::to_string(c.spacer) + "px"), std::string::npos) << what;
        EXPECT_EQ(main->IsLowScreen(), c.low) << what;
    }
    plat::set_message_box_display(plat::MessageBoxDisplay::Automatic);
}

TEST_F(ShellTest, NoMatchingSubjectIsReportedAndTheMenusStayEmpty)
{
    main = std::make_unique<CStudioDlg>();
    main->m_nKMID = 99;
    // Two subjects, neither with the wanted id: the catalogue gets a second subject line.
    std::string catalogue = plat::gbk_to_utf8(qxvtest::read_bytes(dir / "dat/tmdb/0000.dat"));
    qxvtest::write_bytes(dir / "dat/tmdb/0000.dat", plat::utf8_to_gbk(catalogue + "<type:km><id:7><name:其他><version:1>\n"));
    ASSERT_TRUE(main->Create(nullptr));
    drv.run();
    EXPECT_EQ(main->m_pCurKM, nullptr);
    EXPECT_EQ(Boxes(), (std::vector<std::string> { "没有找到指定的科目" }));
    // The panes are there all the same; the chapter menu offers all chapters only.
    ASSERT_NE(main->m_pExerDlg, nullptr);
    ASSERT_TRUE(main->GetPage().click_id("ButtonExer"));
    drv.run();
    html::Document& left = main->m_pLeftHtmlDlg->GetPage().document();
    ASSERT_EQ(left.find_by_class("btnExer").size(), 1u);
    EXPECT_EQ(left.find_by_class("btnExer")[0]->text_content(), "全部章节");
}

} // namespace startup_test
