#include "db/disk_sync.h"

#include "db/handle.h"

#include <algorithm>

namespace db {

void set_disk_sync_deferred(Connection& connection, bool deferred)
{
    std::lock_guard lock(connection.mutex());
    detail::Handle& h = *connection.handle();
    if (!h.db || deferred == h.sync_deferred)
        return;
    if (deferred) {
        int level = 2;
        if (sqlite3_stmt* stmt = nullptr; sqlite3_prepare_v2(h.db, "PRAGMA synchronous", -1, &stmt, nullptr) == SQLITE_OK) {
            if (sqlite3_step(stmt) == SQLITE_ROW)
                level = sqlite3_column_int(stmt, 0);
            sqlite3_finalize(stmt);
        }
        if (sqlite3_exec(h.db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) != SQLITE_OK)
            return;
        h.sync_level = std::clamp(level, 0, 3);
        h.changes_at_defer = sqlite3_total_changes64(h.db);
    } else {
        static const char* const kLevels[] = { "PRAGMA synchronous=OFF", "PRAGMA synchronous=NORMAL",
            "PRAGMA synchronous=FULL", "PRAGMA synchronous=EXTRA" };
        sqlite3_exec(h.db, kLevels[h.sync_level], nullptr, nullptr, nullptr);
        if (sqlite3_total_changes64(h.db) != h.changes_at_defer)
            h.unsynced = true;
    }
    h.sync_deferred = deferred;
}

bool sync_to_disk(Connection& connection)
{
    std::lock_guard lock(connection.mutex());
    detail::Handle& h = *connection.handle();
    if (!h.db)
        return !h.unsynced;
    // Rows committed in a deferral still open count as well.
    if (h.sync_deferred && sqlite3_total_changes64(h.db) != h.changes_at_defer) {
        h.unsynced = true;
        h.changes_at_defer = sqlite3_total_changes64(h.db);
    }
    if (!h.unsynced)
        return true;
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(h.db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return false;
    if (file->pMethods->xSync(file, SQLITE_SYNC_NORMAL) != SQLITE_OK)
        return false;
    h.unsynced = false;
    return true;
}

} // namespace db
