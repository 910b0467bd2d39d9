#pragma once
// Internal to the database layer: the state a connection shares with its recordsets. A recordset
// may outlive the connection's open state; it then finds `db` null and fails cleanly.
#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace db::detail {

// A query's statement kept, reset, for the next recordset of the same text: a report runs the same
// few queries once for each of thousands of runs.
struct KeptStatement {
    std::string sql;
    sqlite3_stmt* stmt { nullptr };
};

// How long a statement waits for another connection's lock before it fails.
constexpr int kBusyTimeoutMs = 5000;

struct Handle {
    static constexpr size_t kKeptStatements = 16;

    sqlite3* db { nullptr };
    std::recursive_mutex mutex;
    bool wal { false };             // the connection keeps a write-ahead log
    int64_t changes_at_sync { 0 };  // sqlite3_total_changes64 at the last sync_to_disk
    std::vector<KeptStatement> kept;   // oldest first

    // With the lock held: a kept statement of this text (taken out of the list), or a new one.
    // Throws Error.
    sqlite3_stmt* take_statement(std::string_view sql);
    // With the lock held: the statement reset and kept for its text (finalised when the
    // connection is closed, or when too many are kept).
    void keep_statement(std::string sql, sqlite3_stmt* stmt);
    // With the lock held: finalises every kept statement (before the database closes).
    void drop_statements();
};

// SQLite's message for the handle's last failure, or a fixed text when there is no handle.
std::string last_error(sqlite3* db);
// `path` with its folders named as they really are, its own name kept: the name SQLite may open
// with SQLITE_OPEN_NOFOLLOW.
std::string real_folder_path(const std::string& path);
// Prepares the first statement of sql and binds params; throws Error.
sqlite3_stmt* prepare(sqlite3* db, std::string_view sql);

} // namespace db::detail
