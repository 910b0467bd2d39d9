#include "exer_fixture.h"

#include "activities/CErrorDlg.h"

#include <filesystem>

namespace review_test {

using namespace shelltest;

class ReviewTest : public ExerTest {
protected:
    CErrorDlg& Review() { return *main->m_pErrorDlg; }
    html::Document& ReviewDoc() { return Review().GetPage().document(); }
    std::vector<int> ReviewRows() { return RowNumbers(ReviewDoc()); }
    void OpenReview()
    {
        ASSERT_TRUE(main->GetPage().click_id("ButtonErrors"));
        drv.run();
        ASSERT_TRUE(Visible(main->m_pErrorDlg));
    }
    static void OnlyStarted(const std::vector<int>& numbers)
    {
        for (CTM* tm : g_questionList)
            tm->m_nStatus = 0;
        for (int n : numbers)
            Record(n)->m_nStatus = -1;
    }
};

// Every started question of every chapter is listed in catalogue order, full width without the left
// menu; catalogue text is escaped, and a record without a knowledge point is listed, not fatal.
TEST_F(ReviewTest, ListsStartedQuestionsOfEveryChapter)
{
    StartMain();
    EXPECT_EQ(plat::get_window_rect(Review().hwnd()),
        plat::Rect::from_xywh(0, 0, 1013, 562).offset(plat::client_to_screen(main->GetClientWnd(), { 4, 42 })));
    OnlyStarted({ 1300, 1002, 1041 });
    Record(1041)->m_pZSD = nullptr;
    Record(1002)->m_strZsdDesc = "a\"b<c";
    Record(1002)->m_strTmDesc = "x<BR>y</a>";
    OpenReview();
    EXPECT_FALSE(Visible(main->m_pLeftHtmlDlg));
    EXPECT_EQ(ExerTest::Numbers(Review().m_arrTM), (std::vector<int> { 1002, 1041, 1300 }));
    EXPECT_EQ(ReviewRows(), (std::vector<int> { 1002, 1041, 1300 }));
    std::string page = PageFile(".error.htm");
    EXPECT_NE(page.find("a&quot;b&lt;c"), std::string::npos);
    EXPECT_NE(page.find("x<BR>y&lt;/a&gt;"), std::string::npos);
    EXPECT_NE(page.find("<SPAN TITLE=\"\">"), std::string::npos); // the record without a knowledge point
    EXPECT_NE(page.find("height:500px"), std::string::npos);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ReviewTest, EmptyListRefusesToStart)
{
    StartMain();
    OnlyStarted({});
    OpenReview();
    plat::Rect before = plat::get_window_rect(main->hwnd());
    EXPECT_TRUE(ReviewRows().empty());
    ASSERT_TRUE(Review().GetPage().click_id("btnStart"));
    drv.run();
    EXPECT_EQ(Boxes(), std::vector<std::string> { "错误！没有题目！" });
    EXPECT_TRUE(Visible(main->m_pErrorDlg));
    EXPECT_FALSE(Visible(main->m_pExerPlayDlg));
    EXPECT_EQ(plat::get_window_rect(main->hwnd()), before);
}

// Start row as clicked or typed; anything outside the list starts at 1. Previous and next move
// through the whole review list; stop comes back to the rebuilt review list.
TEST_F(ReviewTest, StartRowAndReturnToTheReview)
{
    WritePacks({ 1001, 1002, 1003 });
    StartMain();
    OnlyStarted({ 1001, 1002, 1003 });
    struct Case {
        const char* seq; // null: the third row clicked
        int expected;
    };
    for (Case c : { Case { nullptr, 3 }, { "2", 2 }, { "0", 1 }, { "4", 1 }, { "abc", 1 }, { "", 1 } }) {
        SCOPED_TRACE(c.seq ? c.seq : "clicked");
        g_questions = QuestionLog {};
        OpenReview();
        ASSERT_NO_FATAL_FAILURE(StartFromRow(Review(), c.seq));
        EXPECT_TRUE(Visible(main->m_pExerPlayDlg));
        EXPECT_FALSE(Visible(main->m_pErrorDlg));
        EXPECT_EQ(Player().m_nReturnPage, 2);
        EXPECT_EQ(Player().m_nCurIndex, c.expected);
        EXPECT_EQ(g_questions.numbers, std::vector<int> { 1000 + c.expected });
        EXPECT_EQ(g_bExerStarting, 0); // the review does not use the exercise-start flag
        ASSERT_TRUE(ClickPlayer("ButtonStop"));
        EXPECT_TRUE(Visible(main->m_pErrorDlg));
        EXPECT_FALSE(Visible(main->m_pExerPlayDlg));
    }
    EXPECT_TRUE(Boxes().empty());

    // Next and previous walk the review list, not the catalogue.
    OpenReview();
    ASSERT_TRUE(Review().GetPage().click_id("btnStart"));
    drv.run();
    ClickPlayer("ButtonNext");
    ClickPlayer("ButtonNext");
    EXPECT_EQ(Player().m_pCurTM, Record(1003));
    ClickPlayer("ButtonNext");
    EXPECT_EQ(LastBox(), "已到最后一题!");
    ClickPlayer("ButtonPrev");
    EXPECT_EQ(Player().m_pCurTM, Record(1002));
    // Completing 1002 takes it out of the list at the return; 1001 stays.
    ClickFrame();
    ClickFrame();
    EXPECT_GT(Record(1002)->m_nStatus, 0);
    ClickPlayer("ButtonStop");
    EXPECT_EQ(ReviewRows(), (std::vector<int> { 1001, 1003 }));
    EXPECT_EQ(ExerTest::Numbers(Review().m_arrTM), (std::vector<int> { 1001, 1003 }));
}

// A question opened elsewhere and left unfinished enters the list at the next build.
TEST_F(ReviewTest, QuestionLeftUnfinishedInTheExerciseListEntersTheReview)
{
    WritePacks({ 1001 });
    StartMain();
    OnlyStarted({});
    Play({ 1001 });
    ClickPlayer("ButtonStop");
    EXPECT_EQ(Record(1001)->m_nStatus, -1);
    OpenReview();
    EXPECT_EQ(ReviewRows(), std::vector<int> { 1001 });
}

TEST_F(ReviewTest, LowScreenPlaysFullScreenAndRestoresAtStop)
{
    UseScreen({ 1024, 600 });
    WritePacks({ 1001 });
    StartMain();
    ASSERT_TRUE(main->IsLowScreen());
    OnlyStarted({ 1001 });
    OpenReview();
    EXPECT_NE(PageFile(".error.htm").find("height:412px"), std::string::npos);
    plat::Rect before = plat::get_window_rect(main->hwnd());
    ASSERT_TRUE(Review().GetPage().click_id("btnStart"));
    drv.run();
    EXPECT_EQ(plat::get_window_rect(main->hwnd()).left, -CStudioDlg::kFrame);
    ClickPlayer("ButtonStop");
    EXPECT_EQ(plat::get_window_rect(main->hwnd()), before);
    EXPECT_TRUE(Visible(main->m_pErrorDlg));
}

// A page that cannot be written leaves the pane's page and records as they were.
TEST_F(ReviewTest, UnwritablePageKeepsThePreviousList)
{
    StartMain();
    OnlyStarted({ 1001 });
    OpenReview();
    OnlyStarted({ 1002 });
    BlockPrivatePages();
    std::filesystem::remove(dir / "pf_blue/.error.htm");
    std::filesystem::create_directory(dir / "pf_blue/.error.htm");
    main->OnButtonErrors(nullptr);
    drv.run();
    EXPECT_EQ(Boxes(), std::vector<std::string> { "文件创建失败!\n“" + (dir / "pf_blue/.error.htm") + "”（同名的文件夹已存在）" });
    EXPECT_EQ(ExerTest::Numbers(Review().m_arrTM), std::vector<int> { 1001 });
    EXPECT_EQ(ReviewRows(), std::vector<int> { 1001 });
}

} // namespace review_test
