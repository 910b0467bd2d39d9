// The toolbar of the home page and the left menus: which panes and pages each click shows, what
// the menu links do, what a page that cannot be written leaves behind, and catalogue text kept
// out of the markup.
#include "core/FailureText.h"
#include "shell_fixture.h"

#include <cerrno>

#include "html/document.h"
#include "shell/CUpdateCheck.h"

#include <set>

namespace menus_test {

using namespace shelltest;

// The ids of the links of a class in a pane's page, in page order.
std::vector<std::string> LinkIds(CHtmlDlg* pane, const char* cls)
{
    std::vector<std::string> ids;
    for (html::Element* el : pane->GetPage().document().find_by_class(cls))
        ids.push_back(el->attr("id") ? *el->attr("id") : "");
    return ids;
}

TEST_F(ShellTest, ToolbarClicksShowTheirPanesAndMenus)
{
    OpenDatabase();
    StartMain();
    std::vector<std::string> chapters { "0" };
    for (const CZhangjie* zj : main->m_pCurKM->m_arrChapters)
        chapters.push_back(std::to_string(zj->m_nZjId));

    struct Case {
        const char* button;
        std::set<int> panes;      // visible afterwards
        const char* menuClass;    // the left page's link class; null: the left page is not rewritten
        std::vector<std::string> menuIds;
        const char* rightPage;    // where the right pane ends up; null: not navigated
    } cases[] = {
        { "ButtonExer", { CStudioDlg::PaneLeft, CStudioDlg::PaneExer }, "btnExer", chapters, nullptr },
        { "ButtonHelp", { CStudioDlg::PaneLeft, CStudioDlg::PaneRight }, "btnHelp", { "1", "2", "3", "4", "5", "6" }, "help_1.htm" },
        { "ButtonKSDG", { CStudioDlg::PaneLeft, CStudioDlg::PaneRight }, "btnAna", { "3", "1", "2" }, "help_ana.htm" },
        { "ButtonVideo", { CStudioDlg::PaneLeft, CStudioDlg::PaneVideo }, "btnVideo", chapters, nullptr },
        // Their activities come later: the buttons are there and do nothing yet.
        { "ButtonTest", { CStudioDlg::PaneLeft, CStudioDlg::PaneExam }, "btnRandom", { "btnRandom" }, nullptr },
        { "ButtonErrors", { CStudioDlg::PaneError }, nullptr, {}, nullptr },
        { "ButtonUpdate", {}, nullptr, {}, nullptr },
    };
    for (const Case& c : cases) {
        main->ShowOnlyPane(nullptr);
        main->m_pLeftHtmlDlg->Navigate("about:blank");
        main->m_pRightHtmlDlg->Navigate("about:blank");
        size_t logged = LogLines().size();
        ASSERT_TRUE(main->GetPage().click_id(c.button)) << c.button;
        drv.run();
        // The update button's check ends on a thread of its own: its answer is part of the click.
        if (main->m_pUpdateCheck) {
            main->m_pUpdateCheck->Join();
            drv.run();
        }
        std::set<int> shown;
        for (int p = 0; p < CStudioDlg::PaneCount; ++p)
            if (Visible(main->m_arrPanes[size_t(p)]))
                shown.insert(p);
        EXPECT_EQ(shown, c.panes) << c.button;
        if (c.menuClass) {
            EXPECT_TRUE(main->m_pLeftHtmlDlg->GetCurrentUrl().ends_with(".left.htm")) << c.button;
            EXPECT_EQ(LinkIds(main->m_pLeftHtmlDlg, c.menuClass), c.menuIds) << c.button;
        } else {
            EXPECT_EQ(main->m_pLeftHtmlDlg->GetCurrentUrl(), "about:blank") << c.button;
            EXPECT_EQ(LogLines().size(), logged) << c.button;
        }
        if (c.rightPage)
            EXPECT_TRUE(main->m_pRightHtmlDlg->GetCurrentUrl().ends_with(c.rightPage)) << c.button;
        else
            EXPECT_EQ(main->m_pRightHtmlDlg->GetCurrentUrl(), "about:blank") << c.button;
    }
    EXPECT_EQ(Boxes(), std::vector<std::string> {});

    // The exercise button rebuilt the list for the chapter it showed last (all chapters at first).
    EXPECT_EQ(main->m_pExerDlg->m_nChapter, 0);
    EXPECT_FALSE(main->m_pExerDlg->m_arrTM.empty());
}

TEST_F(ShellTest, LeftMenuLinksDriveTheRightPaneAndTheExerciseList)
{
    OpenDatabase();
    StartMain();
    CHtmlDlg* left = main->m_pLeftHtmlDlg;
    CHtmlDlg* right = main->m_pRightHtmlDlg;

    // Help topics, 5 like the others.
    ASSERT_TRUE(main->GetPage().click_id("ButtonHelp"));
    ASSERT_TRUE(left->GetPage().click_id("5"));
    EXPECT_TRUE(right->GetCurrentUrl().ends_with("help_5.htm"));

    // Report links: 4 and any unknown number change nothing yet.
    ASSERT_TRUE(main->GetPage().click_id("ButtonKSDG"));
    std::string before = right->GetCurrentUrl();
    left->GetPage().load_html("<a href=\"#\" id=\"4\" class=\"btnAna\">4</a><a href=\"#\" id=\"0\" class=\"btnAna\">0</a>");
    ASSERT_TRUE(left->GetPage().click_id("4"));
    ASSERT_TRUE(left->GetPage().click_id("0"));
    EXPECT_EQ(right->GetCurrentUrl(), before);

    // Topic links of the static pages, in whichever pane they stand; no id, no action.
    right->GetPage().load_html("<a href=\"#\" id=\"2\" class=\"btnKSJS\">a</a><a href=\"#\" id=\"3\" class=\"btnKSDG\">b</a>"
                               "<a href=\"#\" class=\"btnKSJS\" name=\"plain\">c</a>");
    html::Element* plain = right->GetPage().document().find_by_tag("a")[2];
    right->GetPage().click(*plain);
    EXPECT_EQ(right->GetCurrentUrl(), before);
    ASSERT_TRUE(right->GetPage().click_id("2"));
    EXPECT_TRUE(right->GetCurrentUrl().ends_with("ksjs_2.htm"));
    left->GetPage().load_html("<a href=\"#\" id=\"3\" class=\"btnKSDG\">b</a>");
    ASSERT_TRUE(left->GetPage().click_id("3"));
    EXPECT_TRUE(right->GetCurrentUrl().ends_with("ksdg_3.htm"));

    // A chapter link resets the learner's filter and lists that chapter only.
    ASSERT_TRUE(main->GetPage().click_id("ButtonExer"));
    CExerDlg* list = main->m_pExerDlg;
    list->m_strMatch = "xyz";
    list->m_nFilter = 2;
    list->m_strSeq = "7";
    list->UpdateData(false);
    int chapter = main->m_pCurKM->m_arrChapters.at(1)->m_nZjId;
    ASSERT_TRUE(left->GetPage().click_id(std::to_string(chapter)));
    drv.run();
    EXPECT_EQ(list->m_nChapter, chapter);
    EXPECT_EQ(list->m_strMatch, "");
    EXPECT_EQ(list->m_nFilter, 0);
    ASSERT_FALSE(list->m_arrTM.empty());
    for (const CTM* tm : list->m_arrTM)
        EXPECT_EQ(tm->m_nZjId, chapter);
    // And the toolbar button brings the same chapter back.
    ASSERT_TRUE(main->GetPage().click_id("ButtonExer"));
    EXPECT_EQ(list->m_nChapter, chapter);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ShellTest, PagesThatCannotBeWrittenLeaveTheOldPagesShown)
{
    OpenDatabase();
    StartMain();
    ASSERT_TRUE(main->GetPage().click_id("ButtonHelp"));
    std::string leftBefore = main->m_pLeftHtmlDlg->GetCurrentUrl();
    int leftLoads = main->m_pLeftHtmlDlg->GetBrowser().GetNavigateCount();
    std::string homeBefore = main->GetCurrentUrl();
    int homeLoads = main->GetBrowser().GetNavigateCount();
    main->m_pRightHtmlDlg->Navigate("about:blank");
    main->m_pExerDlg->m_arrTM.clear();

    // A folder in the way of each generated page, and no private folder to take them.
    BlockPrivatePages();
    for (const char* name : { ".left.htm", ".home.htm" }) {
        std::filesystem::remove(dir / (std::string("pf_blue/") + name));
        std::filesystem::create_directory(dir / (std::string("pf_blue/") + name));
    }

    struct Case {
        const char* button;
        int pane; // the pane switch happens all the same
    } cases[] = { { "ButtonExer", CStudioDlg::PaneExer }, { "ButtonHelp", CStudioDlg::PaneRight },
        { "ButtonKSDG", CStudioDlg::PaneRight } };
    for (const Case& c : cases) {
        plat::clear_message_box_log();
        ASSERT_TRUE(main->GetPage().click_id(c.button));
        drv.run();
        EXPECT_EQ(Boxes(), (std::vector<std::string> { FailureText::FileFailed(dir / "pf_blue/.left.htm", EISDIR) })) << c.button;
        EXPECT_TRUE(Visible(main->m_arrPanes[size_t(c.pane)])) << c.button;
        EXPECT_TRUE(Visible(main->m_pLeftHtmlDlg)) << c.button;
        EXPECT_EQ(main->m_pLeftHtmlDlg->GetCurrentUrl(), leftBefore) << c.button;
        EXPECT_EQ(main->m_pLeftHtmlDlg->GetBrowser().GetNavigateCount(), leftLoads) << c.button;
    }
    // No list rebuilt behind the failed menu, no help page.
    EXPECT_TRUE(main->m_pExerDlg->m_arrTM.empty());
    EXPECT_FALSE(main->m_pRightHtmlDlg->GetCurrentUrl().ends_with("help_1.htm"));

    plat::clear_message_box_log();
    main->Refresh();
    EXPECT_EQ(Boxes(), (std::vector<std::string> { "文件创建失败!\n“" + (dir / "pf_blue/.home.htm") + "”（同名的文件夹已存在）" }));
    EXPECT_EQ(main->GetCurrentUrl(), homeBefore);
    EXPECT_EQ(main->GetBrowser().GetNavigateCount(), homeLoads);
}

TEST_F(ShellTest, CatalogueTextStaysTextInTheMenus)
{
    StartMain();
    ASSERT_GE(main->m_pCurKM->m_arrChapters.size(), 2u);
    CZhangjie* zj = main->m_pCurKM->m_arrChapters[0];
    const std::string name = "图层<b>\"粗\"</b> & 'x' <!-- <script>";
    zj->m_strName = name;
    main->m_pCurKM->m_arrChapters[1]->m_strName = std::string(3000, 'A'); // far beyond any line buffer

    ASSERT_TRUE(main->GetPage().click_id("ButtonExer"));
    drv.run();
    html::Document& doc = main->m_pLeftHtmlDlg->GetPage().document();
    EXPECT_TRUE(doc.find_by_tag("b").empty());
    EXPECT_TRUE(doc.find_by_tag("script").empty());
    std::vector<html::Element*> links = doc.find_by_class("btnExer");
    ASSERT_EQ(links.size(), main->m_pCurKM->m_arrChapters.size() + 1);
    EXPECT_EQ(links[1]->text_content(), std::to_string(zj->m_nZjId) + "." + name);
    EXPECT_EQ(links[2]->text_content().size(), std::to_string(main->m_pCurKM->m_arrChapters[1]->m_nZjId).size() + 1 + 3000);
    std::string file = PageFile(".left.htm");
    EXPECT_NE(file.find("图层&lt;b&gt;&quot;粗&quot;&lt;/b&gt; &amp; &#39;x&#39; &lt;!-- &lt;script&gt;"), std::string::npos);
    EXPECT_TRUE(file.ends_with("</ul></body></html>"));
    // The left page declares its character set; the bytes are GBK.
    EXPECT_NE(file.find("charset=gb2312"), std::string::npos);
}

TEST_F(ShellTest, PagesLoadFromAProgramFolderWithBlanksAndChineseInItsName)
{
    namespace fs = std::filesystem;
    std::string folder = dir / "我的 程序 #1%20";
    fs::create_directories(folder);
    for (const char* part : { "pf_blue", "dat" })
        fs::rename(dir / part, folder + "/" + part);
    g_strAppDir = folder;
    OpenDatabase();
    StartMain();
    ASSERT_NE(main->m_pCurKM, nullptr);
    EXPECT_TRUE(main->GetPage().error().empty()) << main->GetPage().error();

    for (const char* button : { "ButtonKSDG", "ButtonHelp" }) {
        ASSERT_TRUE(main->GetPage().click_id(button));
        EXPECT_TRUE(main->m_pRightHtmlDlg->GetPage().error().empty()) << button << main->m_pRightHtmlDlg->GetPage().error();
        EXPECT_TRUE(main->m_pLeftHtmlDlg->GetPage().error().empty()) << button;
    }
    ASSERT_TRUE(main->m_pLeftHtmlDlg->GetPage().click_id("4"));
    html::Page& right = main->m_pRightHtmlDlg->GetPage();
    EXPECT_TRUE(right.error().empty()) << right.error();
    EXPECT_TRUE(right.document().location.ends_with("我的 程序 #1%20/pf_blue/help_4.htm")) << right.document().location;
}

} // namespace menus_test
