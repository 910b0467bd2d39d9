// The video list page: rows by chapter with number, length, reached position and status icon,
// escaped catalogue text, the left menu's chapter links, and the start of the player.
#include "video_fixture.h"

namespace video_list_test {

using namespace shelltest;

TEST(VideoListNumber, PartBetweenFirstAndLastDot)
{
    struct Case {
        const char* file;
        const char* number;
    } cases[] = { { "01.02.wmv", "02" }, { "a.b.c.wmv", "b.c" }, { "intro.wmv", "" }, { "", "" }, { "..", "" } };
    for (const Case& c : cases)
        EXPECT_EQ(CVideoDlg::SectionNumber(c.file), c.number) << c.file;
}

TEST_F(VideoTest, ToolbarShowsListWithChapterMenuAndRows)
{
    OpenList();
    EXPECT_TRUE(Visible(main->m_pLeftHtmlDlg));
    EXPECT_FALSE(main->m_pLeftHtmlDlg->GetPage().document().find_by_class("btnVideo").empty());
    std::vector<std::string> log = LogLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "Globals::m_pVideoDlg();!"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Globals::m_pVideoPlayDlg();!"), log.end());

    Videos()[0]->m_nStatus = 0;
    Videos()[1]->m_nStatus = -1;
    Videos()[1]->m_nEndPos = 65;
    Videos()[1]->m_nLength = 125;
    AddVideo(2, "a.b.c.wmv", "<b>\"引号\"</b> & co", 1)->m_nEndPos = 3;
    ASSERT_EQ(List().BuildListPage(0), 0);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string> { "\u00a0", "01", Videos()[0]->m_strDesc, "00:04", "\u00a0" }));
    EXPECT_EQ(rows[1][1], "02");
    EXPECT_EQ(rows[1][3], "02:05");
    EXPECT_EQ(rows[1][4], "01:05");
    EXPECT_EQ(rows[2], (std::vector<std::string> { "", "b.c", "<b>\"引号\"</b> & co", "00:00", "00:03" }));
    std::string page = PageFile(".video.htm");
    EXPECT_NE(page.find("img/img_hr.png"), std::string::npos);
    EXPECT_NE(page.find("img/img_r.png"), std::string::npos);
    EXPECT_NE(page.find("height:500px"), std::string::npos);

    // A chapter of the left menu rebuilds the list for it, from section 1.
    html::Page& left = main->m_pLeftHtmlDlg->GetPage();
    html::Element* chapter2 = nullptr;
    for (html::Element* a : left.document().find_by_class("btnVideo"))
        if (a->id_number() == 2)
            chapter2 = a;
    ASSERT_NE(chapter2, nullptr);
    left.click(*chapter2);
    drv.run();
    EXPECT_EQ(List().m_nChapter, 2);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(ListDoc().value("seq"), "1");

    // A chapter without videos: an empty table, and the start says so.
    List().BuildListPage(5);
    EXPECT_TRUE(Rows().empty());
    Start("1");
    EXPECT_EQ(Boxes().back(), "播放列表为空，请重新选择！");
    EXPECT_TRUE(Visible(main->m_pVideoDlg));
}

TEST_F(VideoTest, StartPlaysTheChosenSectionOrTheFirst)
{
    OpenList();
    ASSERT_EQ(List().BuildListPage(1), 0);
    // A click on the second row writes 2 into the box.
    std::vector<html::Element*> rows = ListDoc().find_by_class("row");
    ASSERT_EQ(rows.size(), 2u);
    List().GetPage().click(*rows[1]);
    EXPECT_EQ(ListDoc().value("seq"), "2");
    ASSERT_TRUE(List().GetPage().click_id("btnStart"));
    drv.run();
    EXPECT_TRUE(Visible(main->m_pVideoPlayDlg));
    EXPECT_FALSE(Visible(main->m_pLeftHtmlDlg));
    EXPECT_EQ(Player().m_nCurSection, 2);
    EXPECT_EQ(Player().m_nSectionCount, 2);
    EXPECT_EQ(Player().ContentText(), Videos()[1]->m_strDesc);
    EXPECT_EQ(Player().m_nGraphState, 2);
    EXPECT_EQ(Videos()[1]->m_nLength, 20); // from the file

    for (const char* seq : { "0", "9", "x" }) {
        SCOPED_TRACE(seq);
        Start(seq);
        EXPECT_EQ(Player().m_nCurSection, 1);
    }
}

// Enter and Esc keep the lesson list, from the page and from each stop that is no button or start
// box (Esc left the chapter menu over a half-drawn home page).
TEST_F(VideoTest, EnterAndEscKeepTheList)
{
    OpenList();
    ASSERT_EQ(List().BuildListPage(1), 0);
    CDHtmlBrowser& browser = List().GetBrowser();
    plat::set_focus(browser.hwnd());
    std::vector<std::string> seen;
    for (uint32_t key : { plat::VK_ESCAPE, plat::VK_RETURN, plat::VK_TAB, plat::VK_ESCAPE, plat::VK_TAB, plat::VK_TAB,
             plat::VK_ESCAPE }) {
        drv.key(key);
        drv.run();
        EXPECT_TRUE(Visible(main->m_pVideoDlg)) << key;
        const html::Element* el = browser.FocusedElement();
        seen.push_back(el ? std::string(el->id()) : std::string());
    }
    EXPECT_EQ(seen, (std::vector<std::string> { "", "", "seq", "seq", "btnStart", "btnHelp", "btnHelp" }));
    EXPECT_FALSE(Visible(main->m_pVideoPlayDlg));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(VideoTest, WithoutSubjectTheListIsEmpty)
{
    StartMain();
    main->m_pCurKM = nullptr;
    ASSERT_EQ(List().BuildListPage(0), 0);
    EXPECT_TRUE(Rows().empty());
    Start("1");
    EXPECT_EQ(Boxes().back(), "播放列表为空，请重新选择！");
}

} // namespace video_list_test
