// Commits that do not wait for the disk (the write-ahead log): a process killed at any moment, also
// in the middle of a commit, leaves a whole file with every group it committed and none it did not;
// a sync puts the log into the file, and a closed file stands alone in its rollback journal mode.
#include "support/temp_dir.h"
#include "db/connection.h"
#include "db/disk_sync.h"
#include "db/handle.h"
#include "db/recordset.h"
#include "db/schema.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace disk_sync_test {

using qxvtest::TempDir;

int s_steps = 0;
int s_killAt = 0;
int KillAtStep(void*)
{
    if (++s_steps == s_killAt)
        ::raise(SIGKILL);
    return 0;
}

// In a child: two groups of two rows with the write-ahead log, killed at the kill_at-th step of
// the database engine (0: right after the second commit). Returns how the child ended.
int RunKilledChild(const std::string& path, int kill_at)
{
    pid_t pid = ::fork();
    if (pid == 0) {
        db::Connection c;
        if (!c.open(path))
            ::_exit(3);
        if (!db::use_write_ahead_log(c))
            ::_exit(6);
        s_steps = 0;
        s_killAt = kill_at;
        sqlite3_progress_handler(c.handle()->db, 1, KillAtStep, nullptr);
        for (int group = 0; group < 2; ++group) {
            db::Transaction t(c);
            c.execute("insert into tb_st_tm(f_id) values(?)", { 10 * group + 1 });
            c.execute("insert into tb_st_tm(f_id) values(?)", { 10 * group + 2 });
            if (!t.commit())
                ::_exit(4);
        }
        ::raise(SIGKILL);
        ::_exit(5);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

std::string Ids(db::Connection& c)
{
    std::string out;
    for (db::Recordset rs(c, "select f_id from tb_st_tm order by rowid"); !rs.eof(); rs.move_next())
        out += std::to_string(rs.get_int("f_id").value_or(-1)) + " ";
    return out;
}

int Level(db::Connection& c)
{
    db::Recordset rs(c, "PRAGMA synchronous");
    return rs.get_int(rs.column_name(0)).value_or(-1);
}

TEST(DbDiskSync, AKilledProcessKeepsEveryCommittedGroupWholeOrNotAtAll)
{
    TempDir dir;
    // Killed after both commits, then at steps of the engine inside the first and the second group.
    for (int kill_at : { 0, 1, 5, 12, 20, 30, 45, 60, 80, 120 }) {
        SCOPED_TRACE("killed at step " + std::to_string(kill_at));
        std::string path = dir / ("k" + std::to_string(kill_at) + ".mdb");
        ASSERT_TRUE(db::create_template_database(path));
        int status = RunKilledChild(path, kill_at);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        db::Connection c;
        ASSERT_TRUE(c.open(path));
        db::Recordset check(c, "PRAGMA integrity_check");
        EXPECT_EQ(check.get_text(check.column_name(0)).value_or(""), "ok");
        std::string ids = Ids(c);
        EXPECT_TRUE(ids == "" || ids == "1 2 " || ids == "1 2 11 12 ") << ids;
        if (kill_at == 0) {
            EXPECT_EQ(ids, "1 2 11 12 ");
        }
    }
}

std::string Mode(db::Connection& c)
{
    db::Recordset rs(c, "PRAGMA journal_mode");
    return rs.get_text(rs.column_name(0)).value_or("");
}

// The rows of the database file alone (a copy without its log).
std::string IdsOfTheFileAlone(const std::string& path, const std::string& copy)
{
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
    db::Connection c;
    if (!c.open(copy))
        return "cannot open";
    return Ids(c);
}

TEST(DbDiskSync, ASyncPutsTheLogIntoTheFileAndTheLastCloseLeavesTheLog)
{
    TempDir dir;
    std::string path = dir / "oprecord.mdb";
    ASSERT_TRUE(db::create_template_database(path));
    db::Connection c;
    ASSERT_TRUE(c.open(path));
    EXPECT_FALSE(db::uses_write_ahead_log(c));
    ASSERT_TRUE(db::use_write_ahead_log(c));
    EXPECT_TRUE(db::uses_write_ahead_log(c));
    EXPECT_EQ(Mode(c), "wal");
    EXPECT_EQ(Level(c), 1) << "commits do not wait for the disk";

    c.execute("insert into tb_st_tm(f_id) values(1)");
    EXPECT_EQ(IdsOfTheFileAlone(path, dir / "a.mdb"), "") << "the commit is in the log";
    EXPECT_TRUE(db::sync_to_disk(c));
    EXPECT_EQ(IdsOfTheFileAlone(path, dir / "b.mdb"), "1 ");
    EXPECT_TRUE(db::sync_to_disk(c)) << "nothing left to do";

    // A second connection (a second run) keeps the log when the first closes; the last one to
    // close puts everything into the file and leaves the log.
    db::Connection other;
    ASSERT_TRUE(other.open(path));
    ASSERT_TRUE(db::use_write_ahead_log(other));
    c.execute("insert into tb_st_tm(f_id) values(2)");
    c.close();
    other.execute("insert into tb_st_tm(f_id) values(3)");
    EXPECT_EQ(Ids(other), "1 2 3 ");
    other.close();
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
    EXPECT_EQ(IdsOfTheFileAlone(path, dir / "c.mdb"), "1 2 3 ");
    db::Connection again;
    ASSERT_TRUE(again.open(path));
    EXPECT_EQ(Mode(again), "delete") << "the file is left in its rollback journal mode";
    EXPECT_TRUE(db::sync_to_disk(again)) << "without the log every commit waited for the disk";
}

} // namespace disk_sync_test
