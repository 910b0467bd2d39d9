// Commits that do not wait for the disk: a process killed at any moment, also in the middle of
// such a commit, leaves a whole file with every group it committed and none it did not; the
// connection's own level comes back when the deferral ends.
#include "support/temp_dir.h"
#include "db/connection.h"
#include "db/disk_sync.h"
#include "db/handle.h"
#include "db/recordset.h"
#include "db/schema.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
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

// In a child: two groups of two rows with the commit deferred, killed at the kill_at-th step of
// the database engine (0: right after the second commit). Returns how the child ended.
int RunKilledChild(const std::string& path, int kill_at)
{
    pid_t pid = ::fork();
    if (pid == 0) {
        db::Connection c;
        if (!c.open(path))
            ::_exit(3);
        db::set_disk_sync_deferred(c, true);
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

TEST(DbDiskSync, AKilledProcessKeepsEveryDeferredGroupWholeOrNotAtAll)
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

TEST(DbDiskSync, TheConnectionsOwnLevelComesBackAndCloseSyncs)
{
    TempDir dir;
    std::string path = dir / "oprecord.mdb";
    ASSERT_TRUE(db::create_template_database(path));
    db::Connection c;
    ASSERT_TRUE(c.open(path));
    const int fresh = Level(c);
    const int levels[] = { 2, 1, 3 };
    for (int level : levels) {
        c.execute("PRAGMA synchronous=" + std::to_string(level));
        db::set_disk_sync_deferred(c, true);
        EXPECT_EQ(Level(c), 0);
        db::set_disk_sync_deferred(c, true); // a second call changes nothing
        c.execute("insert into tb_st_tm(f_id) values(?)", { level });
        db::set_disk_sync_deferred(c, false);
        EXPECT_EQ(Level(c), level);
        EXPECT_TRUE(db::sync_to_disk(c));
    }
    db::set_disk_sync_deferred(c, true);
    c.execute("insert into tb_st_tm(f_id) values(7)");
    c.close(); // ends the deferral and puts the row on the disk
    EXPECT_TRUE(db::sync_to_disk(c)) << "nothing is left to put on the disk";
    db::Connection again;
    ASSERT_TRUE(again.open(path));
    EXPECT_EQ(Ids(again), "2 1 3 7 ");
    EXPECT_EQ(Level(again), fresh) << "the level is the connection's, never the file's";
}

} // namespace disk_sync_test
