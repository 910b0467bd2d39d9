// The machine's clock set back or forward while the learner works (by the learner, or by a time
// service): the exam's time and the length of every row written follow the time that really
// passed, and the wall clock only dates the rows.
#include "exam_fixture.h"

namespace clock_change_test {

using namespace shelltest;

// The clock set an hour back or an hour forward.
class ClockChangeTest : public ExamTest, public ::testing::WithParamInterface<int64_t> {
protected:
    // The rows of tb_op_tm in the order written: their start and end, as seconds since the first
    // row's start.
    struct Row {
        double start { 0 };
        double length { 0 };
    };
    std::vector<Row> AttemptRows()
    {
        std::vector<Row> out;
        double first = 0;
        for (db::Recordset rs(*g_pConnection, "select f_start, f_end from tb_op_tm order by rowid"); !rs.eof(); rs.move_next()) {
            double start = rs.get_double("f_start").value_or(0), end = rs.get_double("f_end").value_or(0);
            if (out.empty())
                first = start;
            out.push_back({ (start - first) * 86400, (end - start) * 86400 });
        }
        return out;
    }
};

// The exam's minutes run on the time that passes: ten minutes in, the clock set an hour back
// neither gives 60 more minutes nor a negative time used, and an hour forward does not end the
// exam. The result's time used, the exam's row and the question's row are the ten minutes and
// five seconds that passed.
TEST_P(ClockChangeTest, TheExamsTimeAndItsRowsFollowTheTimeThatPassed)
{
    const int64_t shift = GetParam();
    OpenDatabase();
    CTest* t = StartExam();
    drv.advance(600000);
    drv.run();
    EXPECT_EQ(PanelText(CTest4Dlg::IDC_REMAINING), ExamRemainingText(kExamMinutes - 10));
    plat::set_virtual_wall_clock_offset(shift);
    drv.advance(5000);
    drv.run();
    ASSERT_NE(g_pExamPanel, nullptr) << "the exam ended";
    EXPECT_EQ(PanelText(CTest4Dlg::IDC_REMAINING), ExamRemainingText(kExamMinutes - 10));
    EXPECT_TRUE(Boxes().empty()) << ::testing::PrintToString(Boxes());
    AnswerBoxes(plat::IDYES);
    Command(CTest4Dlg::IDC_HANDIN);
    ASSERT_EQ(g_pExamPanel, nullptr);
    EXPECT_EQ(t->m_nTimeUsed, 605);
    EXPECT_EQ(t->m_tEnd, t->m_tStart + 605);
    {
        db::Recordset rs(*g_pConnection, "select f_start, f_end from tb_op_test");
        ASSERT_FALSE(rs.eof());
        EXPECT_NEAR((rs.get_double("f_end").value_or(0) - rs.get_double("f_start").value_or(0)) * 86400, 605, 0.01);
    }
    auto rows = AttemptRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0].length, 605, 0.01);
    EXPECT_NE(PageFile(".testresult.htm").find("用时:10分"), std::string::npos);
}

// Practice: the question open when the clock changes is as long as the time spent on it; the next
// one is dated by the run's clock (its start plus the time since), as the session's row is, and as
// long as the time spent on it. The session's row, kept current with each question's, is as long
// as the run, and every row lies within it.
TEST_P(ClockChangeTest, PracticeRowsAreAsLongAsTheTimeSpentAndDatedByTheClock)
{
    const int64_t shift = GetParam();
    OpenDatabase();
    app->m_timeStart = plat::unix_time();
    app->m_nStartMs = plat::now_ms();
    WritePacks({ 1001, 1002 });
    StartMain();
    Play({ 1001, 1002 });
    drv.advance(5000);
    plat::set_virtual_wall_clock_offset(shift);
    drv.advance(5000);
    ASSERT_TRUE(ClickPlayer("ButtonNext"));
    drv.advance(7000);
    ASSERT_TRUE(ClickPlayer("ButtonStop"));
    auto rows = AttemptRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NEAR(rows[0].length, 10, 0.01);
    EXPECT_NEAR(rows[1].start, 10, 0.01);
    EXPECT_NEAR(rows[1].length, 7, 0.01);
    db::Recordset login(*g_pConnection, "select f_start, f_end from tb_op_login");
    ASSERT_FALSE(login.eof());
    const double start = login.get_double("f_start").value_or(0), end = login.get_double("f_end").value_or(0);
    EXPECT_NEAR((end - start) * 86400, 17, 0.01);
    EXPECT_EQ(Count("select count(*) from tb_op_tm where f_start < " + std::to_string(start - 0.5 / 86400) + " or f_end > "
                  + std::to_string(end + 0.5 / 86400)),
        0) << "a row outside its session";
}

INSTANTIATE_TEST_SUITE_P(Shifts, ClockChangeTest, ::testing::Values(int64_t(-3600), int64_t(3600)),
    [](const ::testing::TestParamInfo<int64_t>& info) { return std::string(info.param < 0 ? "Back" : "Forward"); });

} // namespace clock_change_test
