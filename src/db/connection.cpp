#include "db/connection.h"

#include "db/bind.h"
#include "db/disk_sync.h"
#include "db/handle.h"

#include <sys/stat.h>

#include <cstdlib>

#include <exception>
#include <iterator>

static_assert(db::rc::kError == SQLITE_ERROR && db::rc::kPerm == SQLITE_PERM && db::rc::kBusy == SQLITE_BUSY
    && db::rc::kLocked == SQLITE_LOCKED && db::rc::kReadOnly == SQLITE_READONLY && db::rc::kIoErr == SQLITE_IOERR
    && db::rc::kCorrupt == SQLITE_CORRUPT && db::rc::kFull == SQLITE_FULL && db::rc::kCantOpen == SQLITE_CANTOPEN
    && db::rc::kNotADb == SQLITE_NOTADB);

namespace db {

namespace detail {

std::string last_error(sqlite3* db)
{
    if (!db)
        return "database connection is not open";
    const char* text = sqlite3_errmsg(db);
    return text ? text : "unknown database error";
}

sqlite3_stmt* prepare(sqlite3* db, std::string_view sql)
{
    if (!db)
        throw Error("database connection is not open", SQLITE_MISUSE);
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &stmt, &tail);
    if (rc != SQLITE_OK) {
        std::string text = last_error(db);
        sqlite3_finalize(stmt);
        throw Error(text, rc);
    }
    if (!stmt)
        throw Error("empty statement", SQLITE_MISUSE);
    return stmt;
}

sqlite3_stmt* Handle::take_statement(std::string_view sql)
{
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        if (it->sql == sql) {
            sqlite3_stmt* stmt = it->stmt;
            kept.erase(std::next(it).base());
            return stmt;
        }
    return prepare(db, sql);
}

void Handle::keep_statement(std::string sql, sqlite3_stmt* stmt)
{
    // A statement of a database closed since (the connection opened again) is not kept.
    if (!db || sqlite3_db_handle(stmt) != db) {
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    kept.push_back({ std::move(sql), stmt });
    if (kept.size() > kKeptStatements) {
        sqlite3_finalize(kept.front().stmt);
        kept.erase(kept.begin());
    }
}

void Handle::drop_statements()
{
    for (auto& k : kept)
        sqlite3_finalize(k.stmt);
    kept.clear();
}

// `path` with its folders named as they really are (links in them resolved), its own name kept:
// the name SQLite may open with SQLITE_OPEN_NOFOLLOW. The path itself when its folder cannot be
// resolved (the open then fails as it would have).
std::string real_folder_path(const std::string& path)
{
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
    char* real = ::realpath(folder.c_str(), nullptr);
    if (!real)
        return path;
    std::string out = real;
    std::free(real);
    if (out.back() != '/')
        out += '/';
    return out + path.substr(slash == std::string::npos ? 0 : slash + 1);
}

} // namespace detail

Connection::Connection()
    : m_handle(std::make_shared<detail::Handle>())
{
}

Connection::~Connection()
{
    close();
}

bool Connection::open(const std::string& path, std::string* error, int* code)
{
    std::lock_guard lock(m_handle->mutex);
    if (m_handle->db)
        close();
    m_path = path;
    sqlite3* db = nullptr;
    // SQLite takes a zero-length file for an empty database; for us it is a broken copy.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0) {
        if (error)
            *error = "file is not a database";
        if (code)
            *code = SQLITE_NOTADB;
        return false;
    }
    // No SQLITE_OPEN_CREATE: a missing file must fail rather than become an empty database.
    // Every use of the connection and its statements holds the handle's own lock, so SQLite's
    // lock on each call (two per column read, a report reads millions) is not taken as well.
    // Never through a symbolic link at the file's name: a link planted in the program folder
    // would have the learner's rows written wherever it points. SQLite refuses a link anywhere
    // in the name, so the folders are named as they really are (a program folder reached
    // through a linked home folder is fine).
    int rc = sqlite3_open_v2(detail::real_folder_path(path).c_str(), &db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    auto fail = [&](std::string text, int result) {
        if (error)
            *error = std::move(text);
        if (code)
            *code = result;
        sqlite3_close_v2(db);
        return false;
    };
    if (rc != SQLITE_OK) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
            return fail("the database file is a symbolic link", SQLITE_CANTOPEN_SYMLINK);
        return db ? fail(detail::last_error(db), sqlite3_extended_errcode(db)) : fail(sqlite3_errstr(rc), rc);
    }
    // SQLite reads the file lazily; reading the schema makes a non-database file fail now.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return fail(detail::last_error(db), sqlite3_extended_errcode(db));
    sqlite3_busy_timeout(db, detail::kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 0);
    m_handle->db = db;
    return true;
}

void Connection::close()
{
    std::lock_guard lock(m_handle->mutex);
    if (!m_handle->db)
        return;
    m_handle->drop_statements();
    detail::leave_write_ahead_log(*this);
    // close_v2 waits for statements that recordsets still hold, so their handles stay valid until
    // they are finalised; they see the connection as closed from now on.
    sqlite3_close_v2(m_handle->db);
    m_handle->db = nullptr;
}

bool Connection::is_open() const
{
    std::lock_guard lock(m_handle->mutex);
    return m_handle->db != nullptr;
}

void Connection::execute(std::string_view sql, const Params& params)
{
    std::lock_guard lock(m_handle->mutex);
    sqlite3_stmt* stmt = detail::prepare(m_handle->db, sql);
    try {
        detail::bind_all(stmt, params);
    } catch (...) {
        sqlite3_finalize(stmt);
        throw;
    }
    int rc;
    do
        rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW);
    if (rc != SQLITE_DONE) {
        std::string text = detail::last_error(m_handle->db);
        sqlite3_finalize(stmt);
        throw Error(text, rc);
    }
    sqlite3_finalize(stmt);
}

int64_t Connection::changes() const
{
    std::lock_guard lock(m_handle->mutex);
    return m_handle->db ? sqlite3_changes64(m_handle->db) : 0;
}

std::recursive_mutex& Connection::mutex()
{
    return m_handle->mutex;
}

Transaction::Transaction(Connection& connection)
    : m_handle(connection.handle())
    , m_lock(m_handle->mutex)
    , m_uncaught(std::uncaught_exceptions())
{
    if (m_handle->db)
        m_begun = sqlite3_exec(m_handle->db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
}

Transaction::~Transaction()
{
    if (!m_begun || m_done)
        return;
    // Leaving by an exception (one more in flight than at the start) means the group is incomplete.
    if (std::uncaught_exceptions() > m_uncaught)
        rollback();
    else
        commit();
}

bool Transaction::commit(std::string* error, int* code)
{
    if (!m_begun || m_done || !m_handle->db) {
        if (error)
            *error = "no transaction to commit";
        return false;
    }
    m_done = true;
    // A statement that failed with a full disk or an I/O error may have ended the transaction
    // already (SQLite rolls back by itself then); committing would report success for nothing.
    if (sqlite3_get_autocommit(m_handle->db)) {
        if (error)
            *error = "the transaction was rolled back after a failed statement";
        return false;
    }
    if (sqlite3_exec(m_handle->db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    if (error)
        *error = detail::last_error(m_handle->db);
    if (code)
        *code = sqlite3_extended_errcode(m_handle->db);
    if (!sqlite3_get_autocommit(m_handle->db))
        sqlite3_exec(m_handle->db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

void Transaction::rollback()
{
    if (!m_begun || m_done)
        return;
    m_done = true;
    if (m_handle->db && !sqlite3_get_autocommit(m_handle->db))
        sqlite3_exec(m_handle->db, "ROLLBACK", nullptr, nullptr, nullptr);
}

namespace {
// A read of the schema table: there is always a row while the database has a table.
constexpr std::string_view kSnapshotSql = "SELECT 1 FROM sqlite_master";
}

ReadSnapshot::ReadSnapshot(Connection& connection)
    : m_handle(connection.handle())
{
    std::lock_guard lock(m_handle->mutex);
    if (!m_handle->db)
        return;
    try {
        m_stmt = m_handle->take_statement(kSnapshotSql);
    } catch (const Error&) {
        return;
    }
    if (sqlite3_step(m_stmt) != SQLITE_ROW) {
        m_handle->keep_statement(std::string(kSnapshotSql), m_stmt);
        m_stmt = nullptr;
    }
}

ReadSnapshot::~ReadSnapshot()
{
    if (!m_stmt)
        return;
    std::lock_guard lock(m_handle->mutex);
    m_handle->keep_statement(std::string(kSnapshotSql), m_stmt);
}

} // namespace db
