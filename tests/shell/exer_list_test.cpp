#include "exer_fixture.h"

#include "questions/QuestionBanks.h"

namespace exer_list_test {

using namespace shelltest;

struct FilterCase {
    const char* name;
    int chapter;
    const char* match;
    int filter;
    std::vector<int> expected; // empty with `all`: every record of the catalogue
    bool all { false };
};

// Chapter, keyword (a number, or text compared byte for byte) and status, as a learner sets them on
// the page: the chapter from the left menu, the keyword typed, then a filter button clicked.
TEST_F(ExerTest, ListFilterByChapterKeywordAndStatus)
{
    OpenList();
    for (CTM* tm : g_questionList) {
        tm->m_strTmDesc = "练习";
        tm->m_nStatus = 0;
    }
    Record(1041)->m_nStatus = -1;
    Record(1042)->m_nStatus = 1;
    Record(1043)->m_nStatus = 2;
    Record(1301)->m_nStatus = 2;
    Record(1050)->m_strTmDesc = "制作魔方<BR>效果";
    Record(1300)->m_strTmDesc = "魔方 Zeta";
    Record(1061)->m_strTmDesc = "图层0";

    // The first page shows the filter the dialog starts with.
    EXPECT_EQ(ListDoc().radio_index("filter"), 0);
    EXPECT_EQ(List().m_nFilter, 0);

    const FilterCase cases[] = {
        { "everything in catalogue order", 0, "", 0, {}, true },
        { "number", 0, "1001", 0, { 1001 } },
        { "number with letters after it", 0, "1001abc", 0, { 1001 } },
        { "number outside the chapter", 2, "1001", 0, {} },
        { "number failing the status", 0, "1041", 1, {} },
        { "number passing the status", 0, "1041", 2, { 1041 } },
        { "text in every chapter", 0, "魔方", 0, { 1050, 1300 } },
        { "text in one chapter", 2, "魔方", 0, { 1050 } },
        { "text is case-sensitive", 0, "zeta", 0, {} },
        { "the keyword 0 is text", 0, "0", 0, { 1061 } },
        { "not completed", 2, "", 2, { 1041 } },
        { "completed, methods missing", 0, "", 3, { 1042 } },
        { "mastered", 0, "", 4, { 1043, 1301 } },
        { "mastered in a chapter", 2, "", 4, { 1043 } },
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        List().BuildListPage(c.chapter);
        drv.run();
        ListDoc().set_value("match", c.match);
        std::vector<html::Element*> radios = ListDoc().radio_group("filter");
        ASSERT_EQ(radios.size(), 5u);
        List().GetPage().click(*radios[size_t(c.filter)]);
        drv.run();
        std::vector<int> expected = c.all ? Numbers(std::vector<CTM*>(g_questionList.begin(), g_questionList.end()))
                                          : c.expected;
        EXPECT_EQ(Numbers(List().m_arrTM), expected);
        EXPECT_EQ(PageRows(), expected);
        EXPECT_EQ(List().m_nChapter, c.chapter);
        EXPECT_EQ(List().m_nFilter, c.filter);
        // The rebuilt page shows the keyword and the filter it was built with.
        EXPECT_EQ(ListDoc().value("match"), c.match);
        EXPECT_EQ(ListDoc().radio_index("filter"), c.filter);
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ExerTest, ListPageEscapesCatalogueTextAndKeepsRequirementBreaks)
{
    OpenList();
    CTM* tm = Record(1001);
    tm->m_strTmDesc = "第一行<BR>\"引号\" <b>粗</b> & <br>末行";
    tm->m_strZsdDesc = "点<\"x\">";
    tm->m_pZSD->m_strDesc = "描述\" onclick=\"x";
    tm->m_nStatus = 2;
    Record(1002)->m_nStatus = 1;
    Record(1003)->m_nStatus = -1;
    Record(1004)->m_nStatus = 0;
    List().BuildListPage(1);
    drv.run();

    std::string page = PageFile(".exer.htm");
    EXPECT_NE(page.find("第一行<BR>&quot;引号&quot; &lt;b&gt;粗&lt;/b&gt; &amp; <BR>末行"), std::string::npos);
    EXPECT_NE(page.find("<SPAN TITLE=\"描述&quot; onclick=&quot;x\">点&lt;&quot;x&quot;&gt;</SPAN>"), std::string::npos);
    EXPECT_EQ(ListDoc().find_by_tag("b").size(), 0u);
    EXPECT_EQ(PageRows().size(), 40u);

    // The status icons of the four kinds of rows.
    auto icon = [&](int number) {
        html::Element* row = ListDoc().find_by_id(std::to_string(number));
        for (html::Element* img : ListDoc().find_by_tag("img"))
            if (row && row->contains(*img))
                return img->attr_or("src");
        return std::string();
    };
    EXPECT_EQ(icon(1001), "img/img_r.png");
    EXPECT_EQ(icon(1002), "img/img_hr.png");
    EXPECT_EQ(icon(1003), "img/img_w.png");
    EXPECT_EQ(icon(1004), "");
}

// A record whose knowledge point is missing stops the build: the learner is told, the page shown
// before stays (on screen and on disk), and nothing of the unfinished list can be started.
TEST_F(ExerTest, ListWithoutKnowledgePointStopsAndLeavesNothingToStart)
{
    OpenList();
    std::string before = PageFile(".exer.htm");
    ASSERT_EQ(List().m_arrTM.size(), g_questionList.size());
    Record(1100)->m_pZSD = nullptr;

    List().BuildListPage(0);
    drv.run();
    EXPECT_EQ(LastBox(), "知识点为空!");
    EXPECT_TRUE(List().m_arrTM.empty());
    EXPECT_EQ(PageFile(".exer.htm"), before);

    plat::clear_message_box_log();
    ASSERT_TRUE(List().GetPage().click_id("btnStart"));
    drv.run();
    EXPECT_EQ(Boxes(), std::vector<std::string> { "当前习题集为空，请重新选择！" });
    EXPECT_EQ(g_bExerStarting, 0);
    EXPECT_TRUE(Visible(main->m_pExerDlg));
    EXPECT_EQ(g_pCurrentQuestion, nullptr);

    // Chapters without the record still list.
    List().BuildListPage(1);
    EXPECT_EQ(List().m_arrTM.size(), 40u);
}

TEST_F(ExerTest, ListWithoutSubjectIsEmpty)
{
    OpenList();
    main->m_pCurKM = nullptr;
    List().BuildListPage(0);
    drv.run();
    EXPECT_TRUE(List().m_arrTM.empty());
    EXPECT_TRUE(PageRows().empty());
    ASSERT_TRUE(List().GetPage().click_id("btnStart"));
    drv.run();
    EXPECT_EQ(LastBox(), "当前习题集为空，请重新选择！");
    EXPECT_EQ(g_bExerStarting, 0);
}

struct StartCase {
    const char* name;
    const char* seq;  // typed into the start box; null: the third question row is clicked
    int expectedPos;
};

// The start box decides where the run begins; every listed record goes to the player, so the
// earlier rows stay reachable.
TEST_F(ExerTest, StartFromRowPlaysThatRow)
{
    WritePacks({ 1001, 1002, 1003 });
    OpenList();
    const StartCase cases[] = {
        { "third row clicked", nullptr, 3 },
        { "typed 2", "2", 2 },
        { "header row", "0", 1 },
        { "past the end", "41", 1 },
        { "letters", "abc", 1 },
        { "empty", "", 1 },
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_questions = QuestionLog {};
        List().BuildListPage(1);
        drv.run();
        ASSERT_NO_FATAL_FAILURE(StartFromRow(List(), c.seq));
        EXPECT_TRUE(Visible(main->m_pExerPlayDlg));
        EXPECT_FALSE(Visible(main->m_pExerDlg));
        EXPECT_FALSE(Visible(main->m_pLeftHtmlDlg));
        EXPECT_EQ(Player().m_arrTM.size(), 40u);
        EXPECT_EQ(Player().m_nCurIndex, c.expectedPos);
        EXPECT_EQ(g_questions.numbers, std::vector<int> { 1000 + c.expectedPos });
        EXPECT_EQ(PlayerDoc().value("tmno"), std::to_string(c.expectedPos));
        EXPECT_EQ(PlayerDoc().value("tmtotal"), "40");
        EXPECT_EQ(Player().m_nReturnPage, 0);
        EXPECT_EQ(g_bExerStarting, 1);

        // A second start while this one runs is ignored.
        ASSERT_TRUE(List().GetPage().click_id("btnStart"));
        drv.run();
        EXPECT_EQ(g_questions.numbers.size(), 1u);

        ASSERT_TRUE(ClickPlayer("ButtonStop"));
        EXPECT_EQ(g_bExerStarting, 0);
        EXPECT_TRUE(Visible(main->m_pExerDlg));
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ExerTest, ListAndPlayerScreenshots)
{
    UseGeneratedQuestions({ 1001 });
    OpenList();
    AddScriptedQuestionClasses();
    Record(1001)->m_nStatus = 2;
    Record(1002)->m_nStatus = -1;
    Record(1003)->m_nStatus = 1;
    List().BuildListPage(1);
    drv.run();
    ClickOnScreen(List(), ListDoc().find_by_id("1002"));
    EXPECT_EQ(ListDoc().value("seq"), "2");
    EXPECT_EQ(ListDoc().find_by_id("1002")->attr_or("class"), "bgSelect");
    Keep("exer-list.png");

    ListDoc().set_value("seq", "1");
    ASSERT_TRUE(List().GetPage().click_id("btnStart"));
    drv.run();
    ASSERT_NE(g_pCurrentFrame, nullptr);
    Keep("exer-player.png");
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::temp_directory_path() / "exer-player.png"));
}

TEST_F(ExerTest, HelpButtonShowsTheHelpPageOverTheList)
{
    OpenList();
    plat::Point origin = plat::client_to_screen(List().hwnd(), { 0, 0 });
    std::string caption;
    plat::Rect rect {};
    drv.batch([&] {
        drv.then([&] { List().GetPage().click_id("btnHelp"); });
        drv.then([&] {
            plat::Hwnd popup = plat::get_active_window();
            caption = plat::get_window_text(popup);
            rect = plat::get_window_rect(popup);
        });
        drv.click({ origin.x + 763 - 14, origin.y + 12 }); // the caption's close box
    });
    EXPECT_EQ(caption, "帮助");
    EXPECT_EQ(rect, plat::Rect::from_xywh(origin.x, origin.y, 763, 562));
    EXPECT_TRUE(plat::is_window_enabled(main->hwnd()));
    EXPECT_TRUE(Visible(main->m_pExerDlg));
}

} // namespace exer_list_test
