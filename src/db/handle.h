#pragma once
// Internal to the database layer: the state a connection shares with its recordsets. A recordset
// may outlive the connection's open state; it then finds `db` null and fails cleanly.
#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <string>

namespace db::detail {

struct Handle {
    sqlite3* db { nullptr };
    std::recursive_mutex mutex;
    bool wal { false };             // the connection keeps a write-ahead log
    int64_t changes_at_sync { 0 };  // sqlite3_total_changes64 at the last sync_to_disk
};

// SQLite's message for the handle's last failure, or a fixed text when there is no handle.
std::string last_error(sqlite3* db);
// Prepares the first statement of sql and binds params; throws Error.
sqlite3_stmt* prepare(sqlite3* db, std::string_view sql);

} // namespace db::detail
