#include "shell_fixture.h"

#include "core/CTest.h"
#include "core/CVideo.h"
#include "db/ole_date.h"
#include "shell/StudyReports.h"
#include "html/loader.h"
#include "html/page_scripts.h"
#include "shell/CPageFile.h"
#include "platform/base/codepage.h"
#include "platform/base/files.h"

#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace report_test {

using namespace shelltest;

constexpr double kSecond = 1.0 / 86400.0;

class ReportTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        OpenDatabase();
        StartMain();
        ASSERT_TRUE(main->GetPage().click_id("ButtonKSDG"));
        drv.run();
        plat::clear_message_box_log();
        // The run's own session row is there from its start; the reports leave it out.
        ASSERT_EQ(qxvtest::count_of("SELECT count(*) FROM tb_op_login WHERE f_sessionid = 'qxv20260101-000000'"), 1);
    }
    // A click on the report link of that id in the left menu; the page it wrote.
    std::string Open(int id)
    {
        EXPECT_TRUE(main->m_pLeftHtmlDlg->GetPage().click_id(std::to_string(id)));
        drv.run();
        return PageFile(".analysis.htm");
    }
    bool RightShowsReport() const
    {
        const std::string& url = main->m_pRightHtmlDlg->GetCurrentUrl();
        return url.size() >= 13 && url.compare(url.size() - 13, 13, ".analysis.htm") == 0;
    }
    static void Exec(const std::string& sql, const db::Params& p = {}) { g_pConnection->execute(sql, p); }
    static double At(int d, int h, int m = 0, int s = 0) { return db::ole_date(2026, 3, d, h, m, s); }
    static std::string Cell(const std::string& text) { return "<td align=\"center\" width=\"100\">" + text + "</td>"; }
    // The text of the activity block k.
    static std::string Block(const std::string& page, int k)
    {
        size_t from = page.find("<div id=\"action" + std::to_string(k) + "\"");
        size_t to = page.find("<table><tr>", from);
        return from == std::string::npos ? std::string() : page.substr(from, to - from);
    }
};

TEST(ReportText, SpansDurationsAndSectionNumbers)
{
    struct Case {
        double days;
        SpanTextStyle style;
        const char* text;
    } cases[] = {
        { 3725 * kSecond, {}, "1小时2分5秒" },
        { 1.0, {}, "1天" },
        { 59.6 * kSecond, {}, "1分" },
        { 0.4 * kSecond, {}, "&nbsp;" },
        { 0.4 * kSecond, { .bNbspWhenEmpty = false }, "" },
        { 3725 * kSecond, { .bLongMinutes = true }, "1小时2分钟5秒" },
        { 90 * kSecond, { .bSeconds = false }, "1分" },
        { -3725 * kSecond, {}, "&nbsp;" },
        // Whatever a table holds, the text stays a text.
        { 1e300, {}, "100000000天" },
        { std::numeric_limits<double>::quiet_NaN(), {}, "&nbsp;" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpanText(c.days, c.style), c.text) << c.days;
    EXPECT_EQ(SpanDays(1.5), 1);
    EXPECT_EQ(SpanDays(1.0 - 0.4 * kSecond), 1);

    EXPECT_EQ(DurationText(3600), "1小时");
    EXPECT_EQ(DurationText(3660), "1小时1分钟");
    EXPECT_EQ(DurationText(360), "6分钟");
    EXPECT_EQ(DurationText(59), "&nbsp;");
    EXPECT_EQ(DurationText(-5), "&nbsp;");

    EXPECT_EQ(VideoSectionNumber("lesson.01.02.mp4"), "01.02");
    EXPECT_EQ(VideoSectionNumber("lesson.mp4"), "");
    EXPECT_EQ(VideoSectionNumber("nodot"), "");
    EXPECT_EQ(ReportDay(1e300), "9999-12-31");
}

// A page goes out as GBK whatever its pieces hold: the same bytes as the whole text converted at
// once, with ASCII, Chinese, a character GBK lacks and broken UTF-8 side by side, across blocks.
TEST(ReportText, PageFilesAreTheirTextInGbk)
{
    qxvtest::TempDir dir;
    std::string text;
    std::string path = dir / "page.htm";
    {
        CPageFile file(path);
        ASSERT_TRUE(file.IsOpen());
        for (int k = 0; k < 40000; ++k) {
            std::string line = "<td>第" + std::to_string(k) + "次\xF0\x9F\x98\x80 \xE4\xB8 x\x80\xE5</td>\r\n";
            file.Write(line);
            text += line;
        }
        ASSERT_TRUE(file.Close());
    }
    std::optional<std::string> bytes = plat::read_file(path, 1 << 26);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(*bytes == plat::utf8_to_gbk(text));
}

// A page's text is moved to larger room a bounded number of times whatever its size, when its
// size is expected as a report expects it (above: what the history's database holds): into the
// heap at the first piece, and once more when it grows past what the heap takes. A text that
// doubled its way there instead was copied into fresh pages at every doubling.
TEST(ReportText, ALargePageIsMovedToLargerRoomABoundedNumberOfTimes)
{
    qxvtest::TempDir dir;
    const std::string line = "<tr><td align=\"center\">2026-03-01 08:00:00</td><td>第一章 第1节</td></tr>\r\n";
    for (size_t megabytes : { 8, 48, 120 }) {
        const size_t size = megabytes << 20;
        CPageFile file(dir / "page.htm");
        ASSERT_TRUE(file.IsOpen());
        file.ExpectSize(size + size / 2);
        for (size_t written = 0; written < size; written += line.size())
            file.Write(line);
        EXPECT_LE(file.Moves(), 2) << megabytes << " MB";
        ASSERT_TRUE(file.Close());
    }
}

// A large page whose file stops taking bytes partway (a file size limit, in a child process), past
// the size from which its blocks go out on a thread of their own: the close fails, with the error.
TEST(ReportText, ALargePageThatStopsReachingItsFileFailsItsClose)
{
    qxvtest::TempDir dir;
    const std::string path = dir / "page.htm";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit { 3u << 20, RLIM_INFINITY };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        bool closed = true;
        int error = 0;
        {
            CPageFile file(path);
            const std::string line = std::string(100, 'x') + "表\r\n";
            for (int k = 0; k < 60000; ++k)
                file.Write(line);
            closed = file.Close();
            error = file.GetError();
        }
        ::_exit(!closed && error == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// The page layer shows a written page as its file reads: from the text as it was written when
// every character of it comes back from GBK unchanged, else from the file (a character GBK lacks
// is a '?' there, broken UTF-8 is gone). The second load of the same file always reads it. A page
// with characters the parser drops or reports (a NUL, a control), written by the writer thread or
// not, is parsed as the file's text is.
TEST(ReportText, WrittenPagesShowAsTheirFileReads)
{
    qxvtest::TempDir dir;
    std::string path = dir / "page.htm";
    constexpr char kControls[] = "第3次 a\0b\x01" "c\x7F";
    const std::string controls(kControls, sizeof kControls - 1);
    for (auto [cell, rows] : { std::pair { std::string("第1次 共计：&nbsp;<u>3小时</u>"), 3000 },
             std::pair { std::string("第2次\xF0\x9F\x98\x80 x\x80\xE5 表"), 3000 }, std::pair { controls, 3000 },
             std::pair { controls, 40000 } }) {
        {
            CPageFile file(path);
            ASSERT_TRUE(file.IsOpen());
            file.Write("<html><body>\r\n");
            for (int k = 0; k < rows; ++k)
                file.Write("<table id=\"t\" title=\"" + cell + "\"><tr><td>" + cell + "</td></tr></table>\r\n");
            file.Write("</body></html>");
            ASSERT_TRUE(file.Close());
        }
        html::LoadResult first = html::load_page_file(path);
        html::LoadResult again = html::load_page_file(path);
        ASSERT_TRUE(first && again) << first.error << again.error;
        ASSERT_TRUE(first.document->body() && again.document->body());
        EXPECT_EQ(first.document->body()->text_content(), again.document->body()->text_content()) << cell;
        html::Element* t1 = first.document->find_by_id("t");
        html::Element* t2 = again.document->find_by_id("t");
        ASSERT_TRUE(t1 && t2);
        EXPECT_EQ(t1->attr_or("title"), t2->attr_or("title")) << cell;
        EXPECT_EQ(first.document->charset, again.document->charset);
    }
}

// Times per chapter, per paper and per run; exam rows of tb_op_tm and rows naming no chapter
// position count nowhere.
TEST_F(ReportTest, StudyTimeFromTheOperationRows)
{
    CKM* km = g_pCurrentSubject;
    ASSERT_FALSE(km->m_arrChapters.empty());
    ASSERT_FALSE(km->m_arrTests.empty());
    int firstId = km->m_arrChapters[0]->m_nZjId;
    int paperId = km->m_arrTests[0]->m_nTestId;
    Exec("insert into tb_op_login(f_sessionid,f_start,f_end) values('s1',?,?),('s2',?,?)",
        { At(1, 8), At(1, 9), At(2, 20), At(2, 22, 5, 30) });
    Exec("insert into tb_op_video(f_zjid,f_start,f_end) values(1,?,?)", { At(1, 8), At(1, 9) });
    Exec("insert into tb_op_tm(f_opid,f_zjid,f_start,f_end) values('op1',1,?,?),('test_1',1,?,?),('op2',0,?,?),"
         "('op3',99999,?,?),('op4',-3,?,?)",
        { At(1, 8), At(1, 9, 2, 5), At(1, 8), At(2, 8), At(1, 8), At(2, 8), At(1, 8), At(2, 8), At(1, 8), At(2, 8) });
    Exec("insert into tb_op_test(f_id,f_start,f_end) values(?,?,?),(-77,?,?)",
        { paperId, At(1, 8), At(1, 8, 1, 59), At(1, 8), At(2, 8) });

    std::string page = Open(1);
    EXPECT_TRUE(RightShowsReport());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_NE(page.find("学习用时分析报告"), std::string::npos);
    EXPECT_NE(page.find("首次学习：<u>2026-03-01</u>"), std::string::npos);
    EXPECT_NE(page.find("最近学习：<u>2026-03-02</u>"), std::string::npos);
    EXPECT_NE(page.find("时间跨度：<u>2</u>天"), std::string::npos); // 36 hours apart
    EXPECT_NE(page.find("累计：<u>2</u>次"), std::string::npos);
    EXPECT_NE(page.find("运行时长：<u>3小时5分</u>"), std::string::npos);
    std::string firstRow = Cell("第" + std::to_string(firstId) + "章") + Cell("1小时") + Cell("1小时2分5秒")
        + Cell("2小时2分5秒") + Cell("考卷" + std::to_string(paperId)) + Cell("1分59秒") + "</tr>";
    EXPECT_NE(page.find(firstRow), std::string::npos) << page.substr(0, 3000);
    EXPECT_NE(page.find(Cell("合计") + Cell("1小时") + Cell("1小时2分钟5秒") + Cell("2小时2分5秒")), std::string::npos);
    EXPECT_NEAR(km->m_arrChapters[0]->m_spanExercise.GetTotalSeconds(), 3725, 0.01);
}

// Each chapter's exercise and video times are what the grouping query gives, bit for bit, with the
// report's rule for its rows (a row naming a chapter as the query reads it sets that chapter's
// time, the later row winning): times whose sum depends on the order they are added, rows with a
// NULL chapter or time, and rows of other shapes (a chapter id in text, a fraction or beyond 32
// bits, a time in text).
TEST_F(ReportTest, StudyTimeChapterTimesAreTheGroupingQuerys)
{
    CKM* km = g_pCurrentSubject;
    ASSERT_GE(km->m_arrChapters.size(), 2u);
    const double base = At(1, 8);
    std::vector<std::pair<std::string, double>> ordered;   // chapter, length: the sum depends on the order
    for (int k = 0; k < 60; ++k)
        ordered.push_back({ k % 2 ? "1" : "2", (k % 3 == 0 ? 1e3 : k % 3 == 1 ? 1e-9 : 0.37) * (1 + k * 0.013) });
    struct Case {
        const char* name;
        std::vector<std::string> rows;   // "(f_zjid, f_start, f_end)" with b standing for the base date
    } cases[] = {
        { "plain", {} },
        { "nulls", { "(1, b, NULL)", "(NULL, b, b + 1)", "(2, NULL, NULL)", "(1, b, b + 0.25)" } },
        { "only null times", { "(2, b, NULL)" } },
        { "text chapter", { "(1, b, b + 0.5)", "('1', b, b + 0.125)", "('x', b, b + 1)" } },
        { "fraction", { "(1, b, b + 0.5)", "(1.5, b, b + 0.125)" } },
        { "beyond 32 bits", { "(2, b, b + 0.5)", "(4294967298, b, b + 0.125)" } },
        { "text time", { "(1, b, 'later')", "(1, b, b + 0.5)" } },
    };
    const std::string query = "select f_zjid, sum(f_end - f_start) as diff from %s group by f_zjid";
    for (const Case& c : cases) {
        for (const char* table : { "tb_op_tm", "tb_op_video" }) {
            Exec(std::string("delete from ") + table);
            const char* opid = std::string(table) == "tb_op_tm" ? "op1" : "video";
            for (const auto& [chapter, length] : ordered)
                Exec(std::string("insert into ") + table + "(f_opid,f_zjid,f_start,f_end) values(?," + chapter + ",?,?)",
                    { opid, base, base + length });
            for (std::string row : c.rows) {
                for (size_t at = row.find('b'); at != std::string::npos; at = row.find('b', at + 1))
                    row.replace(at, 1, "?");
                db::Params p { opid };
                for (char ch : row)
                    if (ch == '?')
                        p.push_back(base);
                Exec(std::string("insert into ") + table + "(f_opid,f_zjid,f_start,f_end) values(?," + row.substr(1), p);
            }
            // An exam's question rows are no exercise.
            Exec("insert into tb_op_tm(f_opid,f_zjid,f_start,f_end) values('test_1',1,?,?)", { base, base + 3 });
        }
        for (CZhangjie* ch : km->m_arrChapters)
            ch->m_spanExercise = ch->m_spanVideo = COleDateTimeSpan(-1);
        Open(1);
        EXPECT_TRUE(Boxes().empty()) << c.name;
        for (auto [from, field] : { std::pair { "tb_op_tm where f_opid like 'op%'", &CZhangjie::m_spanExercise },
                 std::pair { "tb_op_video", &CZhangjie::m_spanVideo } }) {
            std::vector<double> expected(km->m_arrChapters.size(), -1);
            int zj = 0;
            char sql[160];
            std::snprintf(sql, sizeof sql, query.c_str(), from);
            for (db::Recordset rs(*g_pConnection, sql); !rs.eof(); rs.move_next()) {
                if (auto v = rs.get_int("f_zjid"))
                    zj = *v;
                if (zj >= 1 && size_t(zj) <= expected.size())
                    expected[size_t(zj - 1)] = rs.get_double("diff").value_or(0);
            }
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_EQ((km->m_arrChapters[i]->*field).GetTotalDays(), expected[i]) << c.name << ", " << from << ", " << i + 1;
        }
    }
}

// A fresh folder: the only run is the running program's own, which is recorded when it exits, so
// neither report counts or lists it.
TEST_F(ReportTest, EmptyTablesAndNoVideoFolder)
{
    g_bNoVideoFolder = 1;
    std::string page = Open(1);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_NE(page.find("首次学习：<u></u>"), std::string::npos);
    EXPECT_NE(page.find("时间跨度：<u></u>天"), std::string::npos);
    EXPECT_NE(page.find("累计：<u>0</u>次&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;运行时长：<u></u>"), std::string::npos);
    EXPECT_EQ(page.find("听课"), std::string::npos);
    EXPECT_NE(page.find(Cell("合计") + Cell("&nbsp;") + Cell("&nbsp;") + Cell("&nbsp;") + "</tr>"), std::string::npos);
    page = Open(2);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_NE(page.find("累计：<u>0</u>次"), std::string::npos);
    EXPECT_EQ(page.find("第1次"), std::string::npos);
}

// A statement that fails is said once a report, in Chinese, with the database; the engine's text
// goes to the session log, and the rest of the page is still written and shown. Without a database
// every statement fails, and the report still says it once.
TEST_F(ReportTest, DatabaseErrorsAreSaidOnceAReportAndThePageStillWritten)
{
    const std::string database = g_pConnection->path();
    Exec("drop table tb_op_video");
    std::string page = Open(1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("“" + database + "”"), std::string::npos) << Boxes()[0];
    EXPECT_EQ(Boxes()[0].find("tb_op_video"), std::string::npos) << Boxes()[0];
    EXPECT_NE(PageFile(app->m_strSessionId + ".txt").find("no such table: tb_op_video"), std::string::npos);
    EXPECT_NE(page.find("</body></html>"), std::string::npos);

    plat::clear_message_box_log();
    Globals::CloseConnection();
    g_pConnection = nullptr;
    page = Open(2);
    ASSERT_EQ(Boxes().size(), 1u); // the two summary statements and the run list, said once
    EXPECT_NE(Boxes()[0].find("数据库没有打开"), std::string::npos) << Boxes()[0];
    EXPECT_TRUE(RightShowsReport());
    EXPECT_NE(page.find("学习活动记录"), std::string::npos);
    EXPECT_NE(page.find("</html>"), std::string::npos);
}

// A run's statement that fails for every run (a value it reads overflows) gives one box for the
// whole report, however many runs and threads make it, and every run's other rows are shown.
TEST_F(ReportTest, AStatementFailingForEveryRunIsSaidOnce)
{
    const std::string database = g_pConnection->path();
    Exec("WITH RECURSIVE d(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM d WHERE n < 60) "
         "INSERT INTO tb_op_login(f_sessionid,f_start,f_end) SELECT 's' || n, ? + n, ? + n + 0.1 FROM d",
        { At(1, 8), At(1, 8) });
    Exec("INSERT INTO tb_op_tm(f_sessionid,f_opid,f_zjid,f_zsdid,f_id,f_start,f_end,f_result) "
         "SELECT f_sessionid, 'op1', 1, 1, 1001, f_start, f_start + 0.001, 1 FROM tb_op_login WHERE f_sessionid LIKE 's%'");
    Exec("drop table tb_op_video");
    Exec("CREATE VIEW tb_op_video AS SELECT f_sessionid, f_start, f_end, abs(-9223372036854775807 - 1) AS f_result, "
         "'x.mp4' AS f_filename FROM tb_op_login");
    for (std::optional<unsigned> makers : { std::optional<unsigned>(0), std::optional<unsigned>(3) }) {
        SCOPED_TRACE(makers ? *makers : 99);
        plat::clear_message_box_log();
        SetActivityReportMakers(makers);
        const std::string page = Open(2);
        SetActivityReportMakers(std::nullopt);
        ASSERT_EQ(Boxes().size(), 1u) << ::testing::PrintToString(Boxes());
        EXPECT_NE(Boxes()[0].find("“" + database + "”"), std::string::npos) << Boxes()[0];
        EXPECT_NE(Boxes()[0].find("其余内容照常显示"), std::string::npos) << Boxes()[0];
        EXPECT_EQ(Boxes()[0].find("overflow"), std::string::npos) << Boxes()[0];
        for (int k : { 1, 30, 60 })
            EXPECT_NE(Block(page, k).find("练习(1.1.1001)（正确）"), std::string::npos) << k << Block(page, k);
        EXPECT_TRUE(RightShowsReport());
    }
    const std::string log = PageFile(app->m_strSessionId + ".txt");
    EXPECT_NE(log.find("integer overflow"), std::string::npos);
}

// Runs in start order with their detail rows. A session id read back from the table goes to the
// detail queries as a value: one that reads as SQL still selects only its own rows.
TEST_F(ReportTest, ActivityRunsAndTheirDetails)
{
    const std::string evil = "x' or '1'='1";
    Exec("insert into tb_op_login(f_sessionid,f_start,f_end) values(?,?,?),('s1',?,?),('s3',?,?)",
        { evil, At(2, 20), At(2, 22, 5, 30), At(1, 8), At(1, 9), At(3, 8), At(3, 8) });
    Exec("insert into tb_op_video(f_sessionid,f_filename,f_start,f_end,f_result) values('s1','v<1>.01.mp4',?,?,-1)",
        { At(1, 8), At(1, 8, 10) });
    Exec("insert into tb_op_tm(f_sessionid,f_opid,f_zjid,f_zsdid,f_id,f_start,f_end,f_result) values"
         "(?,'op1',2,3,1005,?,?,2),(?,'op2',2,3,1006,?,?,-1),(?,'test_1',9,9,1009,?,?,2)",
        { evil, At(2, 20), At(2, 20, 1, 35), evil, At(2, 21), At(2, 21, 0, 0), evil, At(2, 21), At(2, 21) });
    Exec("insert into tb_op_test(f_sessionid,f_id,f_score,f_start,f_end) values(?,7,85,?,?)",
        { evil, At(2, 21), At(2, 22) });

    std::string page = Open(2);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_NE(page.find("第1次</td><td width = 300px><u>03-01 08:00</u>"), std::string::npos);
    EXPECT_NE(page.find("第2次</td><td width = 300px><u>03-02 20:00</u>&nbsp;至 &nbsp;<u>03-02 22:05</u>&nbsp; "
                        "</td><td width = 100px>共计：&nbsp;<u>2小时5分钟</u>"),
        std::string::npos);
    std::string run1 = Block(page, 1), run2 = Block(page, 2), run3 = Block(page, 3);
    EXPECT_NE(run1.find("听课v&lt;1&gt;.01.mp4（部分）</td><td align=\"center\" width=\"150\">2026-03-01 08:00:00"),
        std::string::npos);
    EXPECT_EQ(run1.find("练习"), std::string::npos);
    EXPECT_EQ(run2.find("听课"), std::string::npos);
    EXPECT_NE(run2.find("练习(2.3.1005)（正确）"), std::string::npos);
    EXPECT_NE(run2.find("1分35秒"), std::string::npos);
    EXPECT_NE(run2.find("练习(2.3.1006)（错误）"), std::string::npos);
    EXPECT_EQ(run2.find("1009"), std::string::npos); // exam questions are not exercises
    EXPECT_NE(run2.find("考试7（得分:85）"), std::string::npos);
    EXPECT_LT(run2.find("练习"), run2.find("考试"));
    // A run without any detail row has an empty block without a table.
    EXPECT_NE(run3.find("display:none\">\r\n</div>"), std::string::npos);
    EXPECT_EQ(run3.find("<table"), std::string::npos);
}

// A detail row's fields read as their kind of value reads: a result is the whole number its text
// starts with, held within an int; a chapter in a fraction is its whole part; a NULL time keeps the
// previous row's.
TEST_F(ReportTest, ActivityDetailFieldsOfEveryKind)
{
    Exec("insert into tb_op_login(f_sessionid,f_start,f_end) values('s1',?,?)", { At(1, 8), At(1, 9) });
    struct Case {
        const char* zj;
        const char* result;
        const char* text;
    } cases[] = {
        { "1", "5000000000", "练习(1.1.1)（正确）" },
        { "2", "-5000000000", "练习(2.1.2)（错误）" },
        { "3", "'7 days'", "练习(3.1.3)（正确）" },
        { "4", "0.5", "练习(4.1.4)（错误）" },
        { "5", "2.5", "练习(5.1.5)（正确）" },
        { "6.7", "x'31'", "练习(6.1.6)（正确）" },
        { "NULL", "NULL", "练习(6.1.7)（错误）" },
    };
    int k = 0;
    for (const Case& c : cases) {
        ++k;
        Exec(std::string("insert into tb_op_tm(f_sessionid,f_opid,f_zjid,f_zsdid,f_id,f_start,f_end,f_result) values"
                         "('s1','op',") + c.zj + ",1," + std::to_string(k) + ",?," + (k == 7 ? "NULL" : "?") + ","
                + c.result + ")",
            k == 7 ? db::Params { At(1, 8, k) } : db::Params { At(1, 8, k), At(1, 8, k, 30) });
    }
    std::string run = Block(Open(2), 1);
    EXPECT_TRUE(Boxes().empty());
    for (const Case& c : cases)
        EXPECT_NE(run.find(c.text), std::string::npos) << c.text;
    // The last row's end is the row before's: 08:06:30 less 08:07:00.
    EXPECT_NE(run.find("练习(6.1.7)（错误）</td><td align=\"center\" width=\"150\">2026-03-01 08:07:00</td>"
                       "<td align=\"center\" width=\"150\">2026-03-01 08:06:30</td><td align=\"center\" "
                       "width=\"120\">&nbsp;</td></tr>"),
        std::string::npos)
        << run;
}

// Progress from the records in memory: videos and questions per chapter, papers by their last
// result. A record without a knowledge point is listed with an empty tool tip.
TEST_F(ReportTest, ProgressByChapterFromTheRecords)
{
    CKM* km = main->m_pCurKM;
    ASSERT_NE(km, nullptr);
    CZhangjie* first = km->m_arrChapters.at(0);
    for (CTM* tm : g_questionList)
        tm->m_nStatus = 0;
    CTM* q = nullptr;
    for (CTM* tm : g_questionList)
        if (tm->m_nZjId == first->m_nZjId && tm->m_pZSD) {
            q = tm;
            break;
        }
    ASSERT_NE(q, nullptr);
    q->m_nStatus = -1;
    q->m_pZSD = nullptr;
    q->m_strTmDesc = "a<b";
    auto video = [&](const char* name, int length, int status, int endPos) {
        auto* v = new CVideo;
        v->m_nZjId = first->m_nZjId;
        v->m_strFileName = name;
        v->m_nLength = length;
        v->m_nStatus = status;
        v->m_nEndPos = endPos;
        v->m_strDesc = "说明";
        km->m_arrVideos.push_back(v);
    };
    for (CVideo* v : km->m_arrVideos)
        delete v;
    km->m_arrVideos.clear();
    video("c1.01.mp4", 1800, 1, 1800);
    video("c1.02.mp4", 1800, 0, 0);
    CTest* paper = km->m_arrTests.at(0);
    paper->m_tLastChange = 1767225600; // handed in
    paper->m_nLastScore = 59;
    paper->m_nTimeUsed = 119;

    std::string page = Open(3);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(RightShowsReport());
    EXPECT_NE(page.find("学习进度分析"), std::string::npos);
    EXPECT_NE(page.find("<td width=\"150\">2/1小时</td><td width=\"150\">1/30分钟</td><td width=\"150\">1/30分钟</td>"),
        std::string::npos);
    EXPECT_NE(page.find("<td align=center width=\"150\">01</td>"), std::string::npos);
    EXPECT_NE(page.find("alt = \"未正确完成\"></th><td align=\"center\" width=\"50\">" + q->m_strNumber
                  + "</td><td align=\"center\" width=\"100\"><SPAN TITLE=\"\">"),
        std::string::npos);
    EXPECT_NE(page.find("a&lt;b"), std::string::npos);
    EXPECT_NE(page.find("<img src=\"img/img_w.png\"></th><td  align=\"center\"  width=\"100\">试卷"
                  + std::to_string(paper->m_nTestId) + "</td><td  align=\"center\" width=\"100\">59分"),
        std::string::npos);
    EXPECT_NE(page.find("1分钟</td></tr>"), std::string::npos);

    // A partly watched section counts what is left of it.
    km->m_arrVideos.back()->m_nStatus = -1;
    km->m_arrVideos.back()->m_nLength = 600;
    km->m_arrVideos.back()->m_nEndPos = 240;
    page = Open(3);
    EXPECT_NE(page.find("<td width=\"150\">1/6分钟</td>"), std::string::npos);

    // Without a subject the sections are empty and nothing fails.
    main->m_pCurKM = nullptr;
    page = Open(3);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(page.find("详情"), std::string::npos);
    EXPECT_NE(page.find("</html>"), std::string::npos);
}

// Tab down the progress report: every link it reaches shows whole in the report's scrolling
// block, which scrolls down with the links, and Shift+Tab brings the block back up.
TEST_F(ReportTest, TabScrollsTheReportToEachLinkItReaches)
{
    Open(3);
    CDHtmlBrowser& browser = main->m_pRightHtmlDlg->GetBrowser();
    html::View& view = browser.GetView();
    auto scrolled = [&] {
        int most = 0;
        for (const html::ScrollBlock& b : view.scroll_blocks())
            most = std::max(most, b.scroll);
        return most;
    };
    ASSERT_EQ(scrolled(), 0);
    plat::set_focus(browser.hwnd());
    auto check = [&](bool back) {
        if (back)
            drv.chord({ plat::VK_SHIFT, plat::VK_TAB });
        else
            drv.key(plat::VK_TAB);
        drv.run();
        html::Element* el = browser.FocusedElement();
        if (!el)
            return false;
        auto box = view.element_box(*el);
        auto sight = view.sight_of(*el);
        EXPECT_TRUE(box && sight);
        if (box && sight) {
            EXPECT_GE(box->top, sight->top) << el->text_content();
            EXPECT_LE(box->bottom, sight->bottom) << el->text_content();
        }
        return true;
    };
    int links = 0;
    while (links < 200 && check(false))
        ++links;
    EXPECT_GT(links, 10);
    const int down = scrolled();
    EXPECT_GT(down, 0);
    plat::set_focus(browser.hwnd());
    for (int i = 0; i < links && check(true); ++i) { }
    EXPECT_LT(scrolled(), down);
}

// Enter on a 详情 near the bottom of the report's block opens its detail and brings it into sight
// below the link, which stays in sight (a sliver of the detail's first row showed).
TEST_F(ReportTest, EnterOnADetailLinkBringsTheDetailIntoSight)
{
    Open(3);
    CDHtmlBrowser& browser = main->m_pRightHtmlDlg->GetBrowser();
    html::View& view = browser.GetView();
    plat::set_focus(browser.hwnd());
    html::Element* link = nullptr;
    for (int i = 0; i < 200 && !link; ++i) {
        drv.key(plat::VK_TAB);
        drv.run();
        html::Element* el = browser.FocusedElement();
        ASSERT_NE(el, nullptr);
        auto box = view.element_box(*el);
        auto sight = view.sight_of(*el);
        ASSERT_TRUE(box && sight);
        if (el->attr_or("href").starts_with("javascript:hideaction(") && box->bottom > sight->bottom - 40)
            link = el;
    }
    ASSERT_NE(link, nullptr);
    drv.key(plat::VK_RETURN);
    drv.run();
    auto id = html::parse_hideaction_href(link->attr_or("href"));
    ASSERT_TRUE(id.has_value());
    html::Element* block = main->m_pRightHtmlDlg->GetPage().document().find_by_id(*id);
    ASSERT_NE(block, nullptr);
    auto shown = view.element_box(*block);
    auto box = view.element_box(*link);
    auto sight = view.sight_of(*link);
    ASSERT_TRUE(shown && box && sight);
    EXPECT_GE(box->top, sight->top);
    EXPECT_LE(box->bottom, sight->bottom);
    EXPECT_GE(std::min(shown->bottom, sight->bottom) - std::max(shown->top, sight->top),
        std::min(shown->height(), sight->height() / 2)) << "too little of the detail shows";
}

// The loader's size and element limits are for pages from elsewhere: a report of a long history,
// larger than both, is shown, and its hidden blocks open; the same bytes under another name are
// refused, in Chinese, with the detail in the log.
TEST_F(ReportTest, AReportLargerThanTheLimitsForOtherPagesIsShown)
{
    html::Page& right = main->m_pRightHtmlDlg->GetPage();
    right.limits.max_bytes = 64 * 1024;
    right.limits.max_elements = 2000;
    Exec("WITH RECURSIVE d(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM d WHERE n < 60) "
         "INSERT INTO tb_op_login(f_sessionid,f_start,f_end) SELECT 's' || n, ? + n, ? + n + 0.1 FROM d",
        { At(1, 8), At(1, 8) });
    Exec("WITH RECURSIVE d(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM d WHERE n < 60), "
         "k(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM k WHERE k < 20) "
         "INSERT INTO tb_op_tm(f_sessionid,f_opid,f_zjid,f_zsdid,f_id,f_start,f_end,f_result) "
         "SELECT 's' || n, 'op' || k, 1, 1, 1000 + k, ? + n + k / 1440.0, ? + n + k / 1440.0 + 0.0005, 1 FROM d, k",
        { At(1, 8), At(1, 8) });

    std::string page = Open(2);
    ASSERT_GT(page.size(), right.limits.max_bytes);
    EXPECT_TRUE(RightShowsReport());
    EXPECT_TRUE(right.error().empty()) << right.error();
    html::Element* last = right.document().find_by_id("action60");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->style_property("display"), "none");
    std::vector<html::Element*> links = right.document().find_by_tag("a");
    ASSERT_EQ(links.size(), 60u);
    right.click(*links.back());
    EXPECT_EQ(last->style_property("display"), "");
    EXPECT_NE(last->inner_text().find("练习(1.1.1020)（正确）"), std::string::npos) << last->inner_text();

    const std::string copy = dir / "pf_blue/big.htm";
    std::filesystem::copy_file(dir / "pf_blue/.analysis.htm", copy);
    EXPECT_FALSE(main->m_pRightHtmlDlg->Navigate(copy));
    EXPECT_NE(right.error().find("larger than"), std::string::npos);
    std::string shown = right.document().body()->inner_text();
    EXPECT_NE(shown.find("无法显示该网页"), std::string::npos) << shown;
    EXPECT_NE(shown.find("该网页文件太大，为安全起见不予显示。"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("larger"), std::string::npos) << shown;
    EXPECT_NE(PageFile(app->m_strSessionId + ".txt").find("page not shown: " + copy), std::string::npos);
}

// A long history's runs are made by several threads: the page is the same as one thread makes it,
// with the video, exercise and exam rows of every run, and a run without rows.
TEST_F(ReportTest, ALongHistoryIsTheSameWhicheverThreadsMakeIt)
{
    Exec("WITH RECURSIVE d(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM d WHERE n < 150) "
         "INSERT INTO tb_op_login(f_sessionid,f_start,f_end) SELECT 's' || n, ? + n, ? + n + 0.1 FROM d",
        { At(1, 8), At(1, 8) });
    Exec("WITH RECURSIVE d(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM d WHERE n < 150), "
         "k(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM k WHERE k < 12) "
         "INSERT INTO tb_op_tm(f_sessionid,f_opid,f_zjid,f_zsdid,f_id,f_start,f_end,f_result) "
         "SELECT 's' || n, CASE WHEN k % 5 = 0 THEN 'test_1' ELSE 'op' || k END, n % 7, k % 3, 1000 + k, "
         "? + n + k / 1440.0, CASE WHEN k = 7 THEN NULL ELSE ? + n + k / 1440.0 + 0.0005 END, k % 2 FROM d, k "
         "WHERE n % 37 <> 0",
        { At(1, 8), At(1, 8) });
    Exec("WITH RECURSIVE d(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM d WHERE n < 150) "
         "INSERT INTO tb_op_video(f_sessionid,f_filename,f_start,f_end,f_result) "
         "SELECT 's' || n, 'lesson<' || n || '>.01.mp4', ? + n + 0.05, ? + n + 0.06, n % 3 - 1 FROM d WHERE n % 4 = 0",
        { At(1, 8), At(1, 8) });
    Exec("WITH RECURSIVE d(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM d WHERE n < 150) "
         "INSERT INTO tb_op_test(f_sessionid,f_id,f_score,f_start,f_end) SELECT 's' || n, n % 3, n, ? + n + 0.07, "
         "? + n + 0.08 FROM d WHERE n % 5 = 0",
        { At(1, 8), At(1, 8) });

    SetActivityReportMakers(0);
    const std::string alone = Open(2);
    SetActivityReportMakers(std::nullopt);
    ASSERT_NE(Block(alone, 150).find("练习(3.1.1004)（错误）"), std::string::npos) << Block(alone, 150);
    ASSERT_EQ(Block(alone, 37).find("<table"), std::string::npos);
    for (unsigned makers : { 1u, 3u, 7u }) {
        SetActivityReportMakers(makers);
        EXPECT_EQ(Open(2), alone) << makers << " threads";
    }
    SetActivityReportMakers(std::nullopt);
    EXPECT_EQ(Open(2), alone);
    EXPECT_TRUE(Boxes().empty());
}

// A statement that fails part way through a long history (a damaged page of the file) is said as
// a one-thread report says it, once for the report, and the page is the same.
TEST_F(ReportTest, AFailureInALongHistoryIsShownAsOneThreadShowsIt)
{
    Exec("WITH RECURSIVE d(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM d WHERE n < 120) "
         "INSERT INTO tb_op_login(f_sessionid,f_start,f_end) SELECT 's' || n, ? + n, ? + n + 0.1 FROM d",
        { At(1, 8), At(1, 8) });
    Exec("WITH RECURSIVE d(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM d WHERE n < 120), "
         "k(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM k WHERE k < 10) "
         "INSERT INTO tb_op_tm(f_sessionid,f_opid,f_zjid,f_zsdid,f_id,f_start,f_end,f_result) "
         "SELECT 's' || n, 'op' || printf('%0200d', k), 1, 1, 1000 + k, ? + n + k / 1440.0, "
         "? + n + k / 1440.0 + 0.0005, 1 FROM d, k",
        { At(1, 8), At(1, 8) });
    // A leaf of the exercise rows' table halfway through it, its page type made one SQLite refuses.
    const int page = Count("SELECT pageno FROM dbstat WHERE name = 'tb_op_tm' AND pagetype = 'leaf' "
                           "ORDER BY pageno LIMIT 1 OFFSET 20");
    const int pageSize = Count("SELECT page_size FROM pragma_page_size");
    ASSERT_GT(page, 0);
    const std::string path = g_pConnection->path();
    Globals::CloseConnection();
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(std::streamoff(page - 1) * pageSize);
        f.put(char(0x7F));
        ASSERT_TRUE(f.good());
    }
    // Opened as it is: the program's own open checks the file and would refuse it.
    db::Connection damaged;
    ASSERT_TRUE(damaged.open(path));
    g_pConnection = &damaged;
    // The connection goes with this test, whichever way it ends.
    struct Detach {
        ~Detach() { g_pConnection = nullptr; }
    } detach;

    SetActivityReportMakers(0);
    const std::string alone = Open(2);
    const std::vector<std::string> boxes = Boxes();
    SetActivityReportMakers(std::nullopt);
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_NE(boxes[0].find("“" + path + "”"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("（文件已损坏）"), std::string::npos) << boxes[0];
    EXPECT_NE(PageFile(app->m_strSessionId + ".txt").find("malformed"), std::string::npos);
    EXPECT_NE(Block(alone, 120).find("练习(1.1.1010)（正确）"), std::string::npos);
    for (unsigned makers : { 2u, 5u }) {
        plat::clear_message_box_log();
        SetActivityReportMakers(makers);
        EXPECT_EQ(Open(2), alone) << makers << " threads";
        EXPECT_EQ(Boxes(), boxes) << makers << " threads";
    }
    SetActivityReportMakers(std::nullopt);
    g_pConnection = nullptr;
}

} // namespace report_test
