// A power cut at any write of a session (practice steps, a question in an exam, a paper's result,
// the session row, the close) leaves a database the program opens, whole, with every commit made
// before the last sync on the disk and no commit in part; each commit is on the disk before the
// learner's next input is taken; a cut during the open that follows a cut changes nothing; and a
// write that fails (a full disk, a failing one) is said once and loses no committed row.
#include "core/CTest.h"
#include "core/DurableWrite.h"
#include "core/Globals.h"
#include "db/handle.h"
#include "engine_fixture.h"
#include "platform/base/codepage.h"
#include "support/power_cut_disk.h"

#include <sqlite3.h>

#include <cstdlib>
#include <map>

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
    if (!db)
        return "no database";
    if (sqlite3_exec(db, "select name from sqlite_master where type='table' order by name",
        [](void* to, int, char** values, char**) {
            static_cast<std::vector<std::string>*>(to)->push_back(values[0]);
            return 0;
        },
        &tables, nullptr) != SQLITE_OK)
        return std::string("unreadable: ") + sqlite3_errmsg(db);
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
    bool faults { false };           // writes may fail: the log may not be kept
    std::vector<std::string> states; // the database after each commit, the start first
    std::string committed;           // the database as the run last read it (before: as it was)
    std::string log;                 // the run's session log
};

int AfterCommit(void* session, sqlite3* db, const char*, int)
{
    auto* s = static_cast<Session*>(session);
    s->states.push_back(Contents(db));
    s->committed = s->states.back();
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
        const size_t logged = qxvtest::read_bytes(Globals::LogFilePath()).size();

        Globals::OpenConnection();
        ASSERT_NE(g_pConnection, nullptr);
        if (!session.faults) {
            db::Recordset mode(*g_pConnection, "PRAGMA journal_mode");
            ASSERT_EQ(mode.get_text(mode.column_name(0)).value_or(""), "wal");
        }
        sqlite3* db = g_pConnection->handle()->db;
        // What the run has committed: what it reads outside a transaction. A connection that could
        // not roll a failed commit back (the disk still refuses writes) reads nothing until the next
        // start does: the last commit it saw is what it read before.
        auto readCommitted = [&] {
            std::string now = Contents(db);
            if (!now.starts_with("unreadable"))
                session.committed = now;
        };
        session.states.push_back(Contents(db));
        readCommitted();
        sqlite3_wal_hook(db, AfterCommit, &session);

        // The learner's input comes from the event loop, once the screen shows what the last one did.
        auto input = [&] {
            drv.run();
            session.disk->input();
            readCommitted();
        };
        DurableWrite::WriteStepRows("tb_op_login", nullptr);
        const std::pair<int, int> methods[] = { { 1, 1 }, { 2, 2 }, { 2, 1 } };
        for (int exam = 0; exam < 2; ++exam) {
            input();
            ASSERT_TRUE(OpenQuestion());
            q->m_bExam = exam;
            q->StartQuestion();
            for (int k = 0; k < 3; ++k) {
                auto [frame, method] = methods[k];
                drv.advance(1500);
                input();
                q->SaveMethod(frame, method);
                if (k != 1)
                    q->NextFrame();
            }
            input();
            CloseQuestion();
        }
        input();
        paper.m_nLastScore = 85;
        paper.m_nTimeUsed = 600;
        paper.m_tLastChange = plat::unix_time();
        paper.m_bChanged = 1;
        Globals::saveTestStatus();
        input();
        Globals::CloseConnection();
        g_pConnection = nullptr;
        session.log = plat::gbk_to_utf8(qxvtest::read_bytes(Globals::LogFilePath()).substr(logged));
    }

    static void WriteFolder(const std::string& folder, const std::map<std::string, std::string>& files)
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (auto& [name, bytes] : files)
            EXPECT_TRUE(qxvtest::write_bytes(folder + "/" + name, bytes));
    }
    // The database the program opens in `folder`; empty when it does not open or is not whole.
    std::string OpenFolder(const std::string& folder)
    {
        g_strAppDir = folder;
        Globals::OpenConnection();
        EXPECT_NE(g_pConnection, nullptr) << (Boxes().empty() ? "" : Boxes().back());
        if (!g_pConnection)
            return {};
        db::Recordset check(*g_pConnection, "PRAGMA integrity_check");
        std::string verdict = check.get_text(check.column_name(0)).value_or("");
        EXPECT_EQ(verdict, "ok");
        return verdict == "ok" ? Contents(g_pConnection->handle()->db) : std::string();
    }
    void Close()
    {
        Globals::CloseConnection();
        g_pConnection = nullptr;
    }

    // The learner's fresh database, before the record starts.
    void MakeDatabase()
    {
        OpenDatabase();
        Close();
    }

    CTest paper;
};

// Every point of the record where the learner's next input is taken has every commit made so far
// on the disk: a cut there that loses all that is not synced leaves the database after the last
// commit. A cut anywhere else leaves the database after some commit no earlier than the last synced
// one, and a cut during the open (and close) that follows changes nothing the open saw.
TEST_F(PowerCut, EveryCutLeavesAWholeDatabaseWithEverySyncedCommit)
{
    MakeDatabase();
    Session session;
    std::unique_ptr<PowerCutDisk> disk = std::make_unique<PowerCutDisk>(dir.path(), "oprecord.mdb");
    session.disk = disk.get();
    RunSession(session);
    ASSERT_FALSE(HasFatalFailure());
    disk->stop();
    std::vector<PowerCutDisk::Op> ops = disk->ops();
    std::vector<size_t> cuts;
    int inputs = 0;
    for (size_t i = 0; i < ops.size(); ++i)
        if (ops[i].kind == PowerCutDisk::Op::Write || ops[i].kind == PowerCutDisk::Op::Truncate
            || ops[i].kind == PowerCutDisk::Op::Create || ops[i].kind == PowerCutDisk::Op::Remove)
            cuts.push_back(i);
    cuts.push_back(ops.size());
    ASSERT_GE(session.states.size(), 12u) << "a commit for each step, the exam's, the paper's and the session's";

    const std::string home = g_strAppDir;
    const std::string folder = dir / "cut";
    int marks = 0;
    for (size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind == PowerCutDisk::Op::Mark)
            ++marks;
        if (ops[i].kind != PowerCutDisk::Op::Input)
            continue;
        ++inputs;
        SCOPED_TRACE("input before op " + std::to_string(i) + ", after commit " + std::to_string(marks));
        WriteFolder(folder, disk->after_cut_losing_all(i));
        std::string contents = OpenFolder(folder);
        EXPECT_EQ(contents, session.states[size_t(marks)]) << "a commit not on the disk when the learner went on";
        Close();
        if (HasFailure())
            break;
    }
    EXPECT_EQ(inputs, 12);

    // A seed of its own repeats another run's cuts (QXV_POWER_CUT_SEED).
    const char* seedText = std::getenv("QXV_POWER_CUT_SEED");
    const unsigned seed = seedText ? unsigned(std::strtoul(seedText, nullptr, 10)) : 20261213u;
    std::mt19937 rng(seed);
    const std::string again = dir / "cut-again";
    for (int run = 0; run < 300 && !HasFailure(); ++run) {
        size_t cut = cuts[rng() % cuts.size()];
        auto files = disk->after_cut(cut, rng);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", run " + std::to_string(run) + ", cut before op "
            + std::to_string(cut) + " of " + std::to_string(ops.size()));
        WriteFolder(folder, files);
        auto reopen = std::make_unique<PowerCutDisk>(folder, "oprecord.mdb");
        std::string contents = OpenFolder(folder);
        int durable = disk->durable_marks(cut);
        auto kept = std::find(session.states.begin() + durable, session.states.end(), contents);
        EXPECT_NE(kept, session.states.end()) << "not the database after commit " << durable << " or a later one:\n"
                                              << contents;
        Close();
        reopen->stop();
        // The open that followed the cut (its recovery) and its close, cut in turn.
        size_t second = rng() % (reopen->ops().size() + 1);
        auto interrupted = reopen->after_cut(second, rng);
        reopen.reset();
        SCOPED_TRACE("and the open after it cut before op " + std::to_string(second));
        WriteFolder(again, interrupted);
        EXPECT_EQ(OpenFolder(again), contents);
        Close();
    }
    g_strAppDir = home;
    disk.reset();
}

// The learner's step waits for no disk: from the input that starts a step to the step's first
// commit, nothing is synced (the sync after the last step's result was shown left the log ready
// to take the commit's pages).
TEST_F(PowerCut, AStepsCommitWaitsForNoSync)
{
    MakeDatabase();
    Session session;
    PowerCutDisk disk(dir.path(), "oprecord.mdb");
    session.disk = &disk;
    RunSession(session);
    ASSERT_FALSE(HasFatalFailure());
    disk.stop();
    std::vector<PowerCutDisk::Op> ops = disk.ops();
    int steps = 0;
    for (size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind != PowerCutDisk::Op::Input)
            continue;
        size_t end = i + 1;
        while (end < ops.size() && ops[end].kind != PowerCutDisk::Op::Mark && ops[end].kind != PowerCutDisk::Op::Input)
            ++end;
        if (end == ops.size() || ops[end].kind != PowerCutDisk::Op::Mark)
            continue; // a step without a commit
        ++steps;
        for (size_t k = i + 1; k < end; ++k)
            EXPECT_NE(ops[k].kind, PowerCutDisk::Op::Sync)
                << "the commit after input op " << i << " waited for a sync of " << ops[k].file;
    }
    EXPECT_GE(steps, 8);
}

// A write of the session fails, as on a full disk (that one and every later one) or a failing disk
// (that one), each write in turn: the learner is told once, in words that say which, whenever a commit was
// lost, and not at all when none was; the run goes on; and the next start opens the database with
// every commit the run made.
TEST_F(PowerCut, AFailedWriteIsSaidOnceAndLosesNoCommittedRow)
{
    MakeDatabase();
    const std::string home = g_strAppDir;
    const std::string clean = dir / "clean.mdb";
    std::filesystem::copy_file(dir / "oprecord.mdb", clean);
    int64_t writes = 0;
    std::string start;
    {
        Session session;
        PowerCutDisk disk(dir.path(), "oprecord.mdb");
        session.disk = &disk;
        RunSession(session);
        ASSERT_FALSE(HasFatalFailure());
        writes = disk.writes();
        start = session.states.at(0);
    }
    ASSERT_GT(writes, 20);
    struct Kind {
        const char* name;
        int rc;
        bool persistent;
        const char* said;
    } kinds[] = {
        { "disk full", SQLITE_FULL, true, "磁盘空间已满" },
        { "I/O error", SQLITE_IOERR_WRITE, false, "磁盘写入出错" },
    };
    // A session takes a while (its question's pictures): every third write of each kind, the kinds
    // on different writes, unless QXV_POWER_CUT_EVERY_WRITE=1 asks for every write of both.
    const int64_t stride = std::getenv("QXV_POWER_CUT_EVERY_WRITE") ? 1 : 3;
    for (const Kind& kind : kinds) {
        for (int64_t k = stride == 1 ? 0 : &kind - kinds; k < writes && !HasFailure(); k += stride) {
            SCOPED_TRACE(std::string(kind.name) + " at write " + std::to_string(k) + " of " + std::to_string(writes));
            Globals::ResetRun();
            plat::clear_message_box_log();
            g_strAppDir = home;
            std::filesystem::remove(dir / "oprecord.mdb-wal");
            std::filesystem::remove(dir / "oprecord.mdb-journal");
            for (const char* name : { ".tm.st", ".video.st", ".test.st" })
                std::filesystem::remove(dir / ("pf_blue/" + std::string(name)));
            std::filesystem::copy_file(clean, dir / "oprecord.mdb", std::filesystem::copy_options::overwrite_existing);
            Session session;
            session.faults = true;
            session.committed = start;
            {
                PowerCutDisk disk(dir.path(), "oprecord.mdb");
                disk.fail_writes(k, kind.rc, kind.persistent);
                session.disk = &disk;
                RunSession(session);
                ASSERT_FALSE(HasFatalFailure());
            }
            const std::string& log = session.log;
            bool lost = log.find("SQL failed") != std::string::npos;
            std::vector<std::string> boxes = Boxes();
            if (lost) {
                ASSERT_EQ(boxes.size(), 1u) << log;
                EXPECT_NE(boxes[0].find(kind.said), std::string::npos) << boxes[0];
                EXPECT_NE(boxes[0].find("oprecord.mdb"), std::string::npos) << boxes[0];
            } else {
                EXPECT_TRUE(boxes.empty()) << boxes[0];
            }
            plat::clear_message_box_log();
            Globals::OpenConnection();
            ASSERT_NE(g_pConnection, nullptr);
            {
                db::Recordset check(*g_pConnection, "PRAGMA integrity_check");
                EXPECT_EQ(check.get_text(check.column_name(0)).value_or(""), "ok");
            }
            EXPECT_EQ(Contents(g_pConnection->handle()->db), session.committed) << log;
            EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
            Close();
        }
    }
    g_strAppDir = home;
}

} // namespace power_cut_test
