// A power cut at any write of a session (practice steps, a question in an exam, a paper's result,
// the session row, the close) leaves a database the program opens, whole, with every commit made
// before the last sync on the disk and no commit in part.
#include "core/CTest.h"
#include "db/handle.h"
#include "engine_fixture.h"
#include "support/power_cut_disk.h"

#include <sqlite3.h>

#include <cstdlib>

namespace power_cut_test {

using namespace enginetest;
using qxvtest::PowerCutDisk;

// Every row of every table, in table and row order.
std::string Contents(sqlite3* db)
{
    std::string out;
    auto add = [](void* to, int n, char** values, char**) {
        auto* text = static_cast<std::string*>(to);
        for (int i = 0; i < n; ++i)
            *text += std::string(values[i] ? values[i] : "NULL") + "|";
        *text += "\n";
        return 0;
    };
    std::vector<std::string> tables;
    sqlite3_exec(db, "select name from sqlite_master where type='table' order by name",
        [](void* to, int, char** values, char**) {
            static_cast<std::vector<std::string>*>(to)->push_back(values[0]);
            return 0;
        },
        &tables, nullptr);
    for (const std::string& table : tables) {
        out += table + ":\n";
        std::string sql = "select * from \"" + table + "\" order by rowid";
        if (sqlite3_exec(db, sql.c_str(), add, &out, nullptr) != SQLITE_OK)
            out += "unreadable\n";
    }
    return out;
}

struct Session {
    PowerCutDisk* disk;
    std::vector<std::string> states; // the database after each commit, the start first
};

int AfterCommit(void* session, sqlite3* db, const char*, int)
{
    auto* s = static_cast<Session*>(session);
    s->states.push_back(Contents(db));
    s->disk->mark();
    return SQLITE_OK;
}

class PowerCut : public EngineTest {
protected:
    void TearDown() override
    {
        std::erase(subject.m_arrTests, &paper);
        std::erase(g_subjectList, &subject);
        EngineTest::TearDown();
    }

    // One learner's session, recorded: the session row, a question practised step by step, the same
    // question in an exam, and the paper's result; then the run closes.
    void RunSession(Session& session)
    {
        WriteFrames(3, { 1, 2, 0 });
        AddRecord(kQuestion, 7);
        paper.m_nKmId = 1;
        paper.m_nTestId = 3;
        subject.m_arrTests.push_back(&paper);
        g_subjectList.push_back(&subject);
        CStudioApp app;
        app.m_strSessionId = "qxv-power-cut";

        Globals::OpenConnection();
        ASSERT_NE(g_pConnection, nullptr);
        {
            db::Recordset mode(*g_pConnection, "PRAGMA journal_mode");
            ASSERT_EQ(mode.get_text(mode.column_name(0)).value_or(""), "wal");
        }
        sqlite3* db = g_pConnection->handle()->db;
        session.states.push_back(Contents(db));
        sqlite3_wal_hook(db, AfterCommit, &session);

        Globals::WriteStepRows("tb_op_login", nullptr);
        const std::pair<int, int> methods[] = { { 1, 1 }, { 2, 2 }, { 2, 1 } };
        for (int exam = 0; exam < 2; ++exam) {
            ASSERT_TRUE(OpenQuestion());
            q->m_bExam = exam;
            q->StartQuestion();
            for (int k = 0; k < 3; ++k) {
                auto [frame, method] = methods[k];
                drv.advance(1500);
                q->SaveMethod(frame, method);
                if (k != 1)
                    q->NextFrame();
            }
            CloseQuestion();
        }
        paper.m_nLastScore = 85;
        paper.m_nTimeUsed = 600;
        paper.m_tLastChange = plat::unix_time();
        paper.m_bChanged = 1;
        Globals::saveTestStatus();
        Globals::CloseConnection();
        g_pConnection = nullptr;
    }

    CTest paper;
};

TEST_F(PowerCut, EveryCutLeavesAWholeDatabaseWithEverySyncedCommit)
{
    // The template copy comes first: the record starts from the learner's fresh database.
    OpenDatabase();
    Globals::CloseConnection();
    g_pConnection = nullptr;

    Session session;
    std::vector<PowerCutDisk::Op> ops;
    std::unique_ptr<PowerCutDisk> disk = std::make_unique<PowerCutDisk>(dir.path(), "oprecord.mdb");
    session.disk = disk.get();
    RunSession(session);
    ASSERT_FALSE(HasFatalFailure());
    disk->stop();
    ops = disk->ops();
    std::vector<size_t> cuts;
    for (size_t i = 0; i < ops.size(); ++i)
        if (ops[i].kind == PowerCutDisk::Op::Write || ops[i].kind == PowerCutDisk::Op::Truncate)
            cuts.push_back(i);
    cuts.push_back(ops.size());
    ASSERT_GE(session.states.size(), 12u) << "a commit for each step, the exam's, the paper's and the session's";

    // A seed of its own repeats another run's cuts (QXV_POWER_CUT_SEED).
    const char* seedText = std::getenv("QXV_POWER_CUT_SEED");
    const unsigned seed = seedText ? unsigned(std::strtoul(seedText, nullptr, 10)) : 20261213u;
    std::mt19937 rng(seed);
    const std::string folder = dir / "cut";
    const std::string home = g_strAppDir;
    for (int run = 0; run < 300; ++run) {
        size_t cut = cuts[rng() % cuts.size()];
        auto files = disk->after_cut(cut, rng);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (auto& [name, bytes] : files)
            ASSERT_TRUE(qxvtest::write_bytes(folder + "/" + name, bytes));
        SCOPED_TRACE("seed " + std::to_string(seed) + ", run " + std::to_string(run) + ", cut before op "
            + std::to_string(cut) + " of " + std::to_string(ops.size()));

        g_strAppDir = folder;
        Globals::OpenConnection();
        ASSERT_NE(g_pConnection, nullptr) << (Boxes().empty() ? "" : Boxes().back());
        {
            db::Recordset check(*g_pConnection, "PRAGMA integrity_check");
            EXPECT_EQ(check.get_text(check.column_name(0)).value_or(""), "ok");
        }
        std::string contents = Contents(g_pConnection->handle()->db);
        int durable = disk->durable_marks(cut);
        auto kept = std::find(session.states.begin() + durable, session.states.end(), contents);
        EXPECT_NE(kept, session.states.end()) << "not the database after commit " << durable << " or a later one:\n"
                                              << contents;
        Globals::CloseConnection();
        g_pConnection = nullptr;
        if (HasFailure())
            break;
    }
    g_strAppDir = home;
    disk.reset();
}

} // namespace power_cut_test
