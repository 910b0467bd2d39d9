// The rows of a step are in the learner's file when the step returns: a run killed (kill -9) right
// after a step keeps every row of the steps before, in their order, and the status the last
// frame wrote.
#include "db/connection.h"
#include "db/recordset.h"
#include "engine_fixture.h"

#include <csignal>
#include <filesystem>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace step_rows_test {

using namespace enginetest;

// One run in a child process, made public for it.
class StepRun : public EngineTest {
public:
    void TestBody() override { }

    // Steps through a question of three frames and is killed right after the last step, having
    // told the parent where the database is.
    [[noreturn]] void RunAndDie(int fd, int steps)
    {
        SetUp();
        OpenDatabase();
        WriteFrames(3, { 1, 2, 0 });
        AddRecord(kQuestion, 7);
        if (!OpenQuestion())
            ::_exit(3);
        q->StartQuestion();
        std::string told = dir.path() + "\n" + g_pConnection->path() + "\n";
        if (::write(fd, told.data(), told.size()) != ssize_t(told.size()))
            ::_exit(4);
        ::close(fd);
        // Each step as an accepted action carries it out: the method, then the next frame.
        const std::pair<int, int> methods[] = { { 1, 1 }, { 2, 2 }, { 2, 1 } };
        for (int k = 0; k < steps; ++k) {
            auto [frame, method] = methods[k];
            q->SaveMethod(frame, method);
            if (k != 1)
                q->NextFrame();
        }
        ::raise(SIGKILL);
        ::_exit(5);
    }
};

std::string Rows(db::Connection& c, const std::string& sql)
{
    std::string out;
    for (db::Recordset rs(c, sql); !rs.eof(); rs.move_next())
        out += std::to_string(rs.get_int(rs.column_name(0)).value_or(-1)) + ":"
            + std::to_string(rs.get_int(rs.column_name(1)).value_or(-1)) + " ";
    return out;
}

TEST(StepRows, ARunKilledRightAfterAStepKeepsItsRowsInOrder)
{
    struct Case {
        int steps;
        const char* detail;  // frame:method of tb_op_tm_detail, in row order
        const char* methods; // frame:method of tb_st_tmmethod, in row order
        int status;          // the question's stored status
    };
    const Case cases[] = {
        { 1, "1:1 ", "1:1 ", -1 },
        { 2, "1:1 2:2 ", "1:1 2:2 ", -1 },
        { 3, "1:1 2:2 2:1 ", "1:1 2:2 2:1 ", 2 }, // the last frame reached with every method used
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("killed after step " + std::to_string(c.steps));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            StepRun run;
            run.RunAndDie(fds[1], c.steps);
        }
        ::close(fds[1]);
        std::string told;
        char buf[512];
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
            told.append(buf, size_t(n));
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        std::istringstream lines(told);
        std::string folder, path;
        std::getline(lines, folder);
        std::getline(lines, path);
        ASSERT_FALSE(folder.empty() || path.empty()) << told;
        {
            db::Connection conn;
            ASSERT_TRUE(conn.open(path));
            EXPECT_EQ(Rows(conn, "select f_fmindex, f_method from tb_op_tm_detail order by rowid"), c.detail);
            EXPECT_EQ(Rows(conn, "select f_fmindex, f_method from tb_st_tmmethod order by rowid"), c.methods);
            EXPECT_EQ(Rows(conn, "select f_status, f_id from tb_st_tm"), std::to_string(c.status) + ":1001 ");
        }
        // The child's folder outlived it.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
}

// The run's session row keeps its end time current with the learner's work: every method step, every
// frame, and reopening a question already started move it, so a run that is killed keeps its time.
TEST_F(EngineTest, EveryStepMovesTheSessionRowsEnd)
{
    ASSERT_TRUE(plat::clock_is_virtual());
    OpenDatabase();
    WriteFrames(3, { 1, 2, 0 });
    AddRecord(kQuestion, 7);
    CStudioApp app;
    app.m_strSessionId = "qxv-session";
    app.m_timeStart = plat::unix_time();
    ASSERT_TRUE(OpenQuestion());
    q->StartQuestion();
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const Step steps[] = {
        { "a method", [&] { q->SaveMethod(1, 1); } },
        { "the next frame", [&] { q->NextFrame(); } },
        { "a method on the frame", [&] { q->SaveMethod(2, 2); } },
        { "the same method again", [&] { q->SaveMethod(2, 2); } },
        { "reopening the started question", [&] {
             ASSERT_TRUE(OpenQuestion());
             q->StartQuestion();
         } },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        plat::clock_detail::advance_to(plat::now_ms() + 10000);
        step.act();
        db::Recordset rs(*g_pConnection, "select count(*) as n, max(f_end - f_start) as days from tb_op_login");
        EXPECT_EQ(rs.get_int("n"), 1);
        EXPECT_NEAR(rs.get_double("days").value_or(0) * 86400, double(plat::unix_time() - app.m_timeStart), 0.5);
    }
}

} // namespace step_rows_test
