#include "db/disk_sync.h"

#include "db/handle.h"


namespace db {

namespace {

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

bool sync_to_disk(Connection& connection)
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
    return true;
}

namespace detail {

void leave_write_ahead_log(Connection& connection)
{
    std::lock_guard lock(connection.mutex());
    Handle& h = *connection.handle();
    if (!h.db || !h.wal)
        return;
    sync_to_disk(connection);
    // Another connection on the file (a second run) keeps the log; it leaves it when it closes. The
    // closing run does not wait for it.
    sqlite3_busy_timeout(h.db, 0);
    JournalModeAfter(h.db, "PRAGMA journal_mode=DELETE");
    h.wal = false;
}

} // namespace detail

} // namespace db
