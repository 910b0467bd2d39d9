#pragma once
// One connection to a database file. Opening never creates a file, and a file that is not a
// database fails at once. Every call is serialised by the connection's own lock, so the update
// thread may write through the same connection as the user-interface thread. Closing keeps the
// object: later calls fail with an error instead of touching a released handle.
#include "db/error.h"
#include "db/param.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace db {

namespace detail {
struct Handle;
}

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing database file for reading and writing, then reads its header so that a
    // missing, unreadable or non-database file fails here. On failure the connection stays closed,
    // `error` (when given) receives SQLite's text and `code` SQLite's extended result code.
    bool open(const std::string& path, std::string* error = nullptr, int* code = nullptr);
    // Closes the database; the object stays usable as a closed connection. Never throws.
    void close();
    bool is_open() const;
    const std::string& path() const { return m_path; }

    // Runs the first statement of `sql` with the bound values; any text after it is ignored, so a
    // value can never smuggle in a second statement. Throws Error with SQLite's text on failure,
    // and when the connection is closed.
    void execute(std::string_view sql, const Params& params = {});
    // Rows changed by the last statement of this connection.
    int64_t changes() const;

    // The connection's lock, for callers that group several statements.
    std::recursive_mutex& mutex();

    // Shared with the recordsets opened on this connection.
    const std::shared_ptr<detail::Handle>& handle() const { return m_handle; }

private:
    std::shared_ptr<detail::Handle> m_handle;
    std::string m_path;
};

// Runs a group of statements in one transaction: BEGIN on construction. Holds the connection's
// lock throughout, so another thread's statements wait rather than interleave. On a closed
// connection it does nothing.
//
// commit() ends it and says whether the rows reached the file. Without commit() the destructor
// commits when the scope is left normally (the older writers rely on that), but rolls back when it
// is left by an exception, or when a statement inside already failed and SQLite rolled back by
// itself: a half-written group never becomes the learner's data.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // True when BEGIN succeeded (false on a closed connection or a locked or unreadable file).
    bool begun() const { return m_begun; }
    // Commits; false with `error` and `code` (SQLite's extended result; when given) set when the
    // commit failed, in which case the transaction has been rolled back. A second call, or a call
    // after rollback(), returns false.
    bool commit(std::string* error = nullptr, int* code = nullptr);
    void rollback();

private:
    std::shared_ptr<detail::Handle> m_handle;
    std::unique_lock<std::recursive_mutex> m_lock;
    bool m_begun { false };
    bool m_done { false };
    int m_uncaught { 0 }; // exceptions in flight when the transaction began
};

// Keeps one read transaction open on the connection while it lives, so that a run of statements
// reads one state of the database without each taking and dropping the file's locks (a report
// runs thousands). It takes the connection's lock only while it starts and ends: statements of
// this or another thread go on meanwhile, and a write commits by itself as before. A checkpoint
// (sync_to_disk) cannot finish on the connection while one lives: end it before anything that
// lets the learner act (a message box). On a closed connection it does nothing.
class ReadSnapshot {
public:
    explicit ReadSnapshot(Connection& connection);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

    // True while the read transaction is held.
    bool held() const { return m_stmt != nullptr; }

private:
    std::shared_ptr<detail::Handle> m_handle;
    sqlite3_stmt* m_stmt { nullptr };   // a statement stepped to its first row and left there
};

} // namespace db
