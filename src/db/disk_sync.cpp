#include "db/disk_sync.h"

#include "db/handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace db {

namespace {

// Room kept free on the disk past the end of the log file, in pages: the log's early start (below)
// puts one page ahead of the learner's next commit, which then needs that much more of the file.
constexpr int64_t kLogRoomPages = 8;
// What the log adds to each page it holds.
constexpr int64_t kLogFrameHeader = 24;

// The number a PRAGMA reads, or -1.
int64_t PragmaNumber(sqlite3* db, const char* sql)
{
    int64_t value = -1;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

// Takes room for `bytes` more past the end of the log file from the disk now; the file's size and
// what it holds stay as they are, and the room is what the file takes when it grows. False when
// the disk has no such room or its file system cannot set it aside.
bool ReserveLogRoom(sqlite3* db, int64_t bytes)
{
    const char* file = sqlite3_db_filename(db, "main");
    if (!file || !*file)
        return false;
    const char* log = sqlite3_filename_wal(file);
    if (!log || !*log)
        return false;
    int fd = ::open(log, O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, st.st_size, bytes) == 0;
    ::close(fd);
    return ok;
}

// Once a checkpoint has copied the whole log into the file, the next commit starts the log over,
// and a new log's header goes to the disk before any page may follow it: a wait on the disk in the
// middle of the learner's next step (1 to 10 ms). A commit that writes the file's header page back
// as it is starts the log here instead, where nobody waits. That page then stands in the log ahead
// of the learner's next commit, which needs that much more of the file: the commit is made only
// when the disk has set the room aside. On a full disk the next commit starts the log itself, in
// the room the last one left, as it would without this. Nothing here is said or lost on failure:
// the learner's commit still starts the log.
void StartLogAhead(detail::Handle& h)
{
    if (!sqlite3_get_autocommit(h.db))
        return; // a transaction of this connection is open
    int64_t page = PragmaNumber(h.db, "PRAGMA page_size");
    if (page <= 0 || !ReserveLogRoom(h.db, kLogRoomPages * (page + kLogFrameHeader)))
        return;
    // Another connection's write under way starts the log itself: no waiting for it.
    sqlite3_busy_timeout(h.db, 0);
    if (sqlite3_exec(h.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        int64_t version = PragmaNumber(h.db, "PRAGMA user_version");
        std::string again = "PRAGMA user_version=" + std::to_string(version);
        if (version < 0 || sqlite3_exec(h.db, again.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK
            || sqlite3_exec(h.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            if (!sqlite3_get_autocommit(h.db))
                sqlite3_exec(h.db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_busy_timeout(h.db, detail::kBusyTimeoutMs);
}

// The journal mode the connection reports after `sql` (a PRAGMA journal_mode), or "" on failure.
std::string JournalModeAfter(sqlite3* db, const char* sql)
{
    std::string mode;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        if (const unsigned char* text = sqlite3_column_text(stmt, 0))
            mode = reinterpret_cast<const char*>(text);
    sqlite3_finalize(stmt);
    return mode;
}

} // namespace

bool use_write_ahead_log(Connection& connection)
{
    std::lock_guard lock(connection.mutex());
    detail::Handle& h = *connection.handle();
    if (!h.db)
        return false;
    if (h.wal)
        return true;
    // A read-only file or folder cannot hold the log's side files (-wal, -shm): asking would fail
    // anyway, and the rollback journal reads such a file as before.
    if (sqlite3_db_readonly(h.db, "main") != 0)
        return false;
    if (JournalModeAfter(h.db, "PRAGMA journal_mode=WAL") != "wal")
        return false;
    if (sqlite3_exec(h.db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        JournalModeAfter(h.db, "PRAGMA journal_mode=DELETE");
        return false;
    }
    h.wal = true;
    h.changes_at_sync = sqlite3_total_changes64(h.db);
    return true;
}

bool uses_write_ahead_log(Connection& connection)
{
    std::lock_guard lock(connection.mutex());
    return connection.handle()->db && connection.handle()->wal;
}

namespace {

// The sync; `ahead`: the log is started over for the next commit (not when the log is left next).
bool Sync(Connection& connection, bool ahead)
{
    std::lock_guard lock(connection.mutex());
    detail::Handle& h = *connection.handle();
    // Without the log every commit waited for the disk already.
    if (!h.db || !h.wal)
        return true;
    int64_t changes = sqlite3_total_changes64(h.db);
    if (changes == h.changes_at_sync)
        return true;
    // A passive checkpoint waits for no reader or writer: it syncs the log, copies what it can into
    // the file and syncs the file.
    int logged = 0, copied = 0;
    int rc = sqlite3_wal_checkpoint_v2(h.db, "main", SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
    if (rc != SQLITE_OK)
        return false;
    h.changes_at_sync = changes;
    // With a page left to copy a reader still holds the log: it cannot start over.
    if (ahead && logged > 0 && copied == logged)
        StartLogAhead(h);
    return true;
}

} // namespace

bool sync_to_disk(Connection& connection)
{
    return Sync(connection, true);
}

namespace detail {

void leave_write_ahead_log(Connection& connection)
{
    std::lock_guard lock(connection.mutex());
    Handle& h = *connection.handle();
    if (!h.db || !h.wal)
        return;
    Sync(connection, false);
    // Another connection on the file (a second run) keeps the log; it leaves it when it closes. The
    // closing run does not wait for it.
    sqlite3_busy_timeout(h.db, 0);
    JournalModeAfter(h.db, "PRAGMA journal_mode=DELETE");
    h.wal = false;
}

} // namespace detail

} // namespace db
