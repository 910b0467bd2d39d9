#include "db/salvage.h"

#include "db/handle.h"
#include "db/schema.h"

#include <sqlite3.h>

#include <limits>
#include <memory>

namespace db {

namespace salvage_detail {

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, Closer>;
using Stmt = std::unique_ptr<sqlite3_stmt, Finalizer>;

Stmt Prepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return Stmt(stmt);
}

// The columns of `table` in the damaged database that the schema names; empty when it has none
// or its schema cannot be read.
std::vector<std::string> SharedColumns(sqlite3* from, const std::string& table, const std::vector<std::string>& wanted)
{
    std::vector<std::string> shared;
    Stmt info = Prepare(from, "SELECT name FROM pragma_table_info(?)");
    if (!info)
        return shared;
    sqlite3_bind_text(info.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<std::string> have;
    while (sqlite3_step(info.get()) == SQLITE_ROW)
        if (const unsigned char* name = sqlite3_column_text(info.get(), 0))
            have.emplace_back(reinterpret_cast<const char*>(name));
    for (const std::string& column : wanted)
        for (const std::string& h : have)
            if (sqlite3_stricmp(h.c_str(), column.c_str()) == 0) {
                shared.push_back(column);
                break;
            }
    return shared;
}

// Past a damaged page the row numbers are tried at distances up to 2^61.
constexpr int kJumps = 62;
// A table damaged in more places than this is left at what was read so far.
constexpr int kMaxDamagedStretches = 4096;

// Copies the rows of one table; false when `into` refused a row.
bool CopyTable(sqlite3* from, sqlite3* into, const std::string& table, const std::vector<std::string>& columns,
    SalvagedTable& result, std::string& error)
{
    std::string list;
    std::string marks;
    for (const std::string& column : columns) {
        list += "," + column;
        marks += ",?";
    }
    Stmt insert = Prepare(into, "INSERT INTO " + table + "(rowid" + list + ") VALUES(?" + marks + ")");
    if (!insert) {
        error = table + ": " + sqlite3_errmsg(into);
        return false;
    }
    Stmt read = Prepare(from, "SELECT rowid" + list + " FROM " + table + " WHERE rowid > ? ORDER BY rowid");
    if (!read) {
        result.whole = false;
        return true;
    }
    const int n = int(columns.size()) + 1;
    int64_t after = std::numeric_limits<int64_t>::min();
    int stretches = 0;
    while (true) {
        sqlite3_reset(read.get());
        sqlite3_bind_int64(read.get(), 1, after);
        int rc;
        while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
            // A row stepped to is whole: every column of it was read by the step.
            for (int i = 0; i < n; ++i)
                sqlite3_bind_value(insert.get(), i + 1, sqlite3_column_value(read.get(), i));
            after = sqlite3_column_int64(read.get(), 0);
            if (sqlite3_step(insert.get()) != SQLITE_DONE) {
                error = table + ": " + sqlite3_errmsg(into);
                return false;
            }
            sqlite3_reset(insert.get());
            ++result.rows;
        }
        if (rc == SQLITE_DONE)
            return true;
        // A damaged stretch: read on from the first row number beyond it that reads.
        result.whole = false;
        if (++stretches > kMaxDamagedStretches || after == std::numeric_limits<int64_t>::max())
            return true;
        // A probe "beyond `x`" reads when the first row after x lies past the damage: growing
        // jumps find one such x, halving then finds the least, so no row past the damage is lost.
        auto probe = [&](int64_t x) {
            sqlite3_reset(read.get());
            sqlite3_bind_int64(read.get(), 1, x);
            return sqlite3_step(read.get());
        };
        int64_t failed = after == std::numeric_limits<int64_t>::min() ? 0 : after;
        int64_t reads = 0;
        bool found = false;
        for (int k = 0; k < kJumps && !found; ++k) {
            int64_t x = failed + (int64_t(1) << k);
            rc = probe(x);
            if (rc == SQLITE_DONE)
                return true;
            if (rc == SQLITE_ROW) {
                reads = x;
                found = true;
            } else {
                failed = x;
            }
        }
        if (!found)
            return true;
        while (reads - failed > 1) {
            int64_t mid = failed + (reads - failed) / 2;
            rc = probe(mid);
            if (rc == SQLITE_ROW || rc == SQLITE_DONE)
                reads = mid;
            else
                failed = mid;
        }
        after = reads;
    }
}

} // namespace salvage_detail

bool salvage_rows(const std::string& from, const std::string& into, std::vector<SalvagedTable>& tables, std::string* error)
{
    using namespace salvage_detail;
    tables.clear();
    auto tablesOfSchema = schema_tables();
    for (const auto& entry : tablesOfSchema)
        tables.push_back({ entry.first, 0, true });
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(into.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Db target(raw);
    if (rc != SQLITE_OK) {
        if (error)
            *error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return false;
    }
    raw = nullptr;
    rc = sqlite3_open_v2(detail::real_folder_path(from).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
    Db source(raw);
    if (rc == SQLITE_OK) {
        // A damaged cell is found at its page rather than read past its end; a file cut short of
        // the size its header gives is read as far as it goes (the connection is read-only: the
        // pragma only loosens what is read).
        sqlite3_exec(source.get(), "PRAGMA cell_size_check = ON; PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
    }
    if (sqlite3_exec(target.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        if (error)
            *error = sqlite3_errmsg(target.get());
        return false;
    }
    std::string problem;
    for (size_t i = 0; i < tablesOfSchema.size() && problem.empty(); ++i) {
        const auto& [table, wanted] = tablesOfSchema[i];
        std::vector<std::string> columns = rc == SQLITE_OK ? SharedColumns(source.get(), table, wanted) : std::vector<std::string>();
        if (columns.empty()) {
            tables[i].whole = false;
            continue;
        }
        // A column the old table lacks is lost from each of its rows.
        if (columns.size() != wanted.size())
            tables[i].whole = false;
        CopyTable(source.get(), target.get(), table, columns, tables[i], problem);
    }
    if (problem.empty() && sqlite3_exec(target.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        problem = std::string("commit: ") + sqlite3_errmsg(target.get());
    if (!problem.empty()) {
        sqlite3_exec(target.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        for (auto& t : tables)
            t.rows = 0;
        if (error)
            *error = problem;
        return false;
    }
    return true;
}

} // namespace db
