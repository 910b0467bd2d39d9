// The exam's whole life through the real windows, as CExamDlg.h maps it: the paper list starts the
// paper, the player plays it, the tool window's clock runs, and the exam ends by the hand-in button,
// by the clock running out or by a stop signal. Each ending writes the paper's row, the attempts'
// rows and the states once, with the bytes below.
#include "exam_fixture.h"

#include "db/recordset.h"
#include "shell/ShellMessages.h"

#include <cstdio>
#include <functional>

namespace exam_life_test {

using namespace shelltest;

// What an exam of paper 4 writes when it starts at 2026-01-01 00:00:00 and moves from question 1 to
// question 2 after a minute: the paper's row, an attempt row for each question played, the paper's
// state and the two questions' states. {end} is the stored date of its end, {seconds} the seconds
// from the start to the end, {unixend} the end in seconds since 1970.
constexpr const char* kWritten = R"([tb_op_test]
f_sessionid=qxv20260101-000000|f_opid=test2026-01-01 00:00:00|f_kmid=1000|f_userid=default|f_id=4|f_start=46023.0|f_end={end}|f_score=0|f_jifen=1
[tb_op_tm]
f_userid=default|f_sessionid=qxv20260101-000000|f_opid=test_4_2026-01-01 00:00:00_1001|f_kmid=1|f_zjid=1|f_zsdid=101|f_id=1001|f_start=46023.0|f_end=46023.0006944444|f_jifen=1|f_result=0
f_userid=default|f_sessionid=qxv20260101-000000|f_opid=test_4_2026-01-01 00:00:00_1002|f_kmid=1|f_zjid=1|f_zsdid=101|f_id=1002|f_start=46023.0006944444|f_end={end}|f_jifen=1|f_result=0
[tb_st_test]
f_userid=default|f_kmid=1|f_id=4|f_lastchange={unixend}|f_timeused={seconds}|f_score=0
[tb_st_tm]
f_userid=default|f_kmid=1|f_zjid=1|f_zsdid=101|f_id=1001|f_status=-1
f_userid=default|f_kmid=1|f_zjid=1|f_zsdid=101|f_id=1002|f_status=-1
)";

// kWritten for an exam that ended `seconds` after its start: the hand-in button and a stop signal
// end it after 60 s, the clock 5 s past the exam's length.
std::string WrittenAfter(int seconds)
{
    std::string out = kWritten;
    auto put = [&](const std::string& key, const std::string& value) {
        for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + value.size()))
            out.replace(at, key.size(), value);
    };
    char end[32]; // the day number as the database prints a real
    std::snprintf(end, sizeof end, "%.15g", 46023.0 + seconds / 86400.0);
    put("{end}", end);
    put("{seconds}", std::to_string(seconds));
    put("{unixend}", std::to_string(1767225600 + seconds));
    return out;
}

class ExamLifeTest : public ExamTest {
protected:
    // Every row of a table in the order written, a line per row, fields as the database gives them.
    std::string TableText(const std::string& table)
    {
        std::string out;
        db::Recordset rs(*g_pConnection, "select * from " + table + " order by rowid");
        for (; !rs.eof(); rs.move_next()) {
            for (int i = 0; i < rs.column_count(); ++i) {
                const std::string name = rs.column_name(i);
                out += (i ? "|" : "") + name + "=" + rs.get_text(name).value_or("NULL");
            }
            out += "\n";
        }
        return out;
    }
    std::string Written()
    {
        std::string out;
        for (const char* table : { "tb_op_test", "tb_op_tm", "tb_st_test", "tb_st_tm" })
            out += std::string("[") + table + "]\n" + TableText(table);
        return out;
    }
};

enum class Ending { HandInButton, Clock, StopSignal };

class ExamLifeEnding : public ExamLifeTest, public ::testing::WithParamInterface<Ending> { };

TEST_P(ExamLifeEnding, WritesTheRowsAndStatesOnce)
{
    OpenDatabase();
    // The start: the list's start button hands the paper to the player and the tool window, the
    // clock runs, and question 1 is live.
    StartExam();
    CTest4Dlg* panel = g_pExamPanel;
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsClockRunning());
    EXPECT_EQ(LiveNumber(), 1001);
    EXPECT_TRUE(main->IsInExamLayout());
    // The learner moves on to question 2; question 1's attempt is recorded as it closes.
    drv.advance(60000);
    Command(CTest4Dlg::IDC_NEXT);
    EXPECT_EQ(LiveNumber(), 1002);
    EXPECT_EQ(Count("select count(*) from tb_op_tm"), 1);
    EXPECT_EQ(Count("select count(*) from tb_op_test"), 0);

    std::vector<std::string> boxes;
    switch (GetParam()) {
    case Ending::HandInButton:
        AnswerBoxes(plat::IDYES);
        Command(CTest4Dlg::IDC_HANDIN);
        boxes = { "考试时间未到,您确定要交卷吗", "您还有题目未完成,您确定要交卷吗" };
        break;
    case Ending::Clock:
        AnswerBoxes(plat::IDOK);
        drv.advance(kExamMs - 60000);
        drv.run();
        EXPECT_NE(g_pExamPanel, nullptr) << "the deadline itself is still in time";
        drv.advance(5000);
        drv.run();
        boxes = { "考试结束时间已到，您不能再答题!" };
        break;
    case Ending::StopSignal:
        plat::post_message(CStudioDlg::GetRunningWindow(), WM_STOP_RUN);
        drv.run();
        break;
    }
    EXPECT_EQ(Boxes(), boxes);
    EXPECT_EQ(g_pExamPanel, nullptr);
    EXPECT_EQ(g_pCurrentQuestion, nullptr);
    EXPECT_FALSE(main->IsInExamLayout());
    const bool stopped = GetParam() == Ending::StopSignal;
    if (stopped) {
        EXPECT_TRUE(main->ended());
    } else {
        ASSERT_NE(Result(), nullptr);
        EXPECT_TRUE(Visible(Result()));
    }
    const std::string written = Written();
    EXPECT_EQ(written, WrittenAfter(GetParam() == Ending::Clock ? int(kExamMs / 1000) + 5 : 60));
    // Once: time passing and the result page's exit write nothing more.
    drv.advance(60000);
    drv.run();
    if (!stopped) {
        ASSERT_TRUE(Result()->GetPage().click_id("ButtonExit"));
        drv.run();
    }
    EXPECT_EQ(Written(), written);
}

std::string EndingName(const ::testing::TestParamInfo<Ending>& info)
{
    const char* const names[] = { "HandInButton", "Clock", "StopSignal" };
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Exam, ExamLifeEnding,
    ::testing::Values(Ending::HandInButton, Ending::Clock, Ending::StopSignal), EndingName);

} // namespace exam_life_test
