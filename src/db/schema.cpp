/*
 * Holds the schema as SQL text and derives the rest from it: the table and column lists parsed out
 * of that text drive the read-only check, the search for gaps and the repair. The gaps found in an
 * open database are turned into CREATE and ALTER statements, worded as the template has them where
 * it can be read. Because the text is cut up by plain string searches, its layout is part of the
 * contract between these functions. Failures come back as false or nullopt, with the first problem
 * found in the error string.
 */
#include "db/schema.h"

#include "db/connection.h"
#include "db/error.h"
#include "db/recordset.h"

#include <sqlite3.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

namespace db {

// SchemaTables and RepairStatements cut this text up, so its layout must hold: one statement per
// line, a table name followed by one space and "(", columns written "name TYPE" and separated by
// ", ". No parenthesis may stand inside a column list: a type such as DECIMAL(5,2) would end the
// list at its first ")".
const char* schema_ddl()
{
    // No keys or unique constraints: nothing relies on them, and a constraint would make a
    // duplicate question number's insert fail quietly.
    return "CREATE TABLE tb_op_login (f_sessionid TEXT, f_kmid INTEGER, f_userid TEXT, f_start REAL, f_end REAL, "
           "f_jifen INTEGER);\n"
           "CREATE TABLE tb_op_tm (f_userid TEXT, f_sessionid TEXT, f_opid TEXT, f_kmid INTEGER, f_zjid INTEGER, "
           "f_zsdid INTEGER, f_id INTEGER, f_start REAL, f_end REAL, f_jifen INTEGER, f_result INTEGER);\n"
           "CREATE TABLE tb_op_tm_detail (f_userid TEXT, f_sessionid TEXT, f_opid TEXT, f_id INTEGER, "
           "f_fmindex INTEGER, f_method INTEGER);\n"
           "CREATE TABLE tb_op_test (f_sessionid TEXT, f_opid TEXT, f_kmid INTEGER, f_userid TEXT, f_id INTEGER, "
           "f_start REAL, f_end REAL, f_score INTEGER, f_jifen INTEGER);\n"
           "CREATE TABLE tb_op_video (f_userid TEXT, f_sessionid TEXT, f_opid TEXT, f_kmid INTEGER, f_zjid INTEGER, "
           "f_zsdid INTEGER, f_filename TEXT, f_startpos INTEGER, f_endpos INTEGER, f_start REAL, f_end REAL, "
           "f_jifen INTEGER, f_result INTEGER, f_desc TEXT);\n"
           "CREATE TABLE tb_st_tm (f_userid TEXT, f_kmid INTEGER, f_zjid INTEGER, f_zsdid INTEGER, f_id INTEGER, "
           "f_status INTEGER);\n"
           "CREATE TABLE tb_st_tmmethod (f_userid TEXT, f_kmid INTEGER, f_id INTEGER, f_fmindex INTEGER, "
           "f_method INTEGER);\n"
           "CREATE TABLE tb_st_test (f_userid TEXT, f_kmid INTEGER, f_id INTEGER, f_lastchange INTEGER, "
           "f_timeused INTEGER, f_score INTEGER);\n"
           "CREATE TABLE tb_st_video (f_userid TEXT, f_kmid INTEGER, f_zjid INTEGER, f_zsdid INTEGER, "
           "f_filename TEXT, f_lastchange INTEGER, f_timeused INTEGER, f_startpos INTEGER, f_endpos INTEGER, "
           "f_status INTEGER);\n"
           "CREATE TABLE tb_randomtest (f_kmid INTEGER, f_testid INTEGER, f_tmindex INTEGER, f_tmid INTEGER, "
           "f_jifen INTEGER);\n"
           "CREATE TABLE tb_localversion (f_filename TEXT, f_path TEXT, f_version INTEGER);\n"
           "CREATE TABLE tb_rawdata (f_id INTEGER, f_data BLOB);\n"
           "CREATE TABLE tb_image (f_id INTEGER, f_filename TEXT, f_image BLOB);\n"
           "CREATE TABLE tb_video (f_kmid INTEGER, f_zjid INTEGER, f_length INTEGER, f_jifen INTEGER, "
           "f_filename TEXT, f_desc TEXT);\n"
           "CREATE TABLE tb_videodata (f_filename TEXT, f_video BLOB);\n"
           "CREATE INDEX ix_st_tm ON tb_st_tm(f_kmid, f_id);\n"
           "CREATE INDEX ix_st_tmmethod ON tb_st_tmmethod(f_id);\n";
}

// create_query_indexes splits this text at the line ends and takes the index name from between
// "EXISTS " and the next space, so a new index needs its own line and the same wording.
const char* query_index_ddl()
{
    return "CREATE INDEX IF NOT EXISTS ix_op_login_start ON tb_op_login(f_start);\n"
           "CREATE INDEX IF NOT EXISTS ix_op_tm_session ON tb_op_tm(f_sessionid, f_start);\n"
           "CREATE INDEX IF NOT EXISTS ix_op_video_session ON tb_op_video(f_sessionid, f_start);\n"
           "CREATE INDEX IF NOT EXISTS ix_op_test_session ON tb_op_test(f_sessionid, f_start);\n";
}

// Looks each index up by name first and opens a transaction only when one is missing. An index
// that fails does not undo the others: they are still committed, and the result is false with the
// first problem reported.
bool create_query_indexes(Connection& connection, std::string* error)
{
    // Keeps the first problem; later ones are often its consequences and are dropped by note.
    std::string problem;
    auto note = [&](const std::string& what, const std::exception& e) {
        // One that cannot be made (a read-only file, a table missing) keeps the others.
        if (problem.empty())
            problem = what + ": " + e.what();
    };
    // "CREATE INDEX IF NOT EXISTS <name> ON ...": a database that has them all is left untouched.
    std::vector<std::pair<std::string, std::string>> missing; // name, statement
    std::string ddl = query_index_ddl();
    // One statement per line; the search for the next starts one past the line end, and a last
    // line without one runs to the end of the text.
    for (size_t at = 0; at < ddl.size();) {
        size_t end = ddl.find('\n', at);
        if (end == std::string::npos)
            end = ddl.size();
        std::string statement = ddl.substr(at, end - at);
        at = end + 1;
        // 7 is the length of "EXISTS ", so the name starts right behind it: "... EXISTS
        // ix_op_tm_session ON tb_op_tm(...)" gives "ix_op_tm_session".
        size_t name = statement.find("EXISTS ") + 7;
        std::string index = statement.substr(name, statement.find(' ', name) - name);
        try {
            Recordset rs(connection, "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?", { index });
            if (rs.eof())
                missing.emplace_back(index, statement);
        } catch (const std::exception& e) {
            note(index, e);
        }
    }
    if (!missing.empty()) {
        // All in one commit: a database in its rollback journal waits for the disk at each commit
        // (the journal, its folder, the file), and the first start makes them all.
        Transaction transaction(connection);
        // Each statement has its own catch, so a missing table costs its index and the loop goes
        // on to the next. The statements run even if the transaction did not begin; then no commit
        // is tried below.
        for (const auto& [index, statement] : missing) {
            try {
                connection.execute(statement);
            } catch (const std::exception& e) {
                note(index, e);
            }
        }
        std::string why;
        // A failed commit is reported only if no statement failed before it, which keeps the
        // earlier and more telling message.
        if (transaction.begun() && !transaction.commit(&why) && problem.empty())
            problem = "commit: " + why;
    }
    if (!problem.empty() && error)
        *error = problem;
    return problem.empty();
}

namespace {
// Every "CREATE TABLE name (column type, ...)" of the schema: the table and its columns.
std::vector<std::pair<std::string, std::vector<std::string>>> SchemaTables()
{
    // Parsed anew from the DDL on each call, so the text stays the single place where a table or
    // column is added.
    std::vector<std::pair<std::string, std::vector<std::string>>> tables;
    std::string ddl = schema_ddl();
    // The CREATE INDEX lines never match this search. The 13 added below is the length of "CREATE
    // TABLE ", which puts `at` on the table's name.
    for (size_t at = 0; (at = ddl.find("CREATE TABLE ", at)) != std::string::npos;) {
        at += 13;
        size_t open = ddl.find('(', at);
        size_t close = ddl.find(')', open);
        if (open == std::string::npos || close == std::string::npos)
            break;
        std::string table = ddl.substr(at, open - at);
        // The name was cut up to the "(", so the space before it is still on the end.
        while (!table.empty() && table.back() == ' ')
            table.pop_back();
        std::vector<std::string> columns;
        // For "(f_id INTEGER, f_data BLOB)" the first pass takes "f_id" up to its space and jumps
        // to the comma; the second skips ", " and takes "f_data".
        for (size_t c = open + 1; c < close;) {
            while (c < close && (ddl[c] == ' ' || ddl[c] == ','))
                ++c;
            size_t end = ddl.find(' ', c);
            // The name ends at the space before its type. A space beyond the closing parenthesis
            // belongs to a later statement, so the list ends there.
            if (end == std::string::npos || end > close)
                break;
            columns.push_back(ddl.substr(c, end - c));
            c = ddl.find(',', end);
            // After the last column the next comma, if there is one, lies in another statement,
            // past `close`.
            if (c == std::string::npos || c > close)
                break;
        }
        tables.emplace_back(table, std::move(columns));
        at = close;
    }
    return tables;
}

// Each table of the schema as a query of its columns: the query prepares only when the table and
// each column exist.
std::vector<std::pair<std::string, std::string>> SchemaProbes()
{
    std::vector<std::pair<std::string, std::string>> probes;
    for (const auto& [table, columns] : SchemaTables()) {
        std::string list;
        for (const std::string& column : columns)
            list += (list.empty() ? "" : ",") + column;
        // For tb_rawdata this gives "SELECT f_id,f_data FROM tb_rawdata LIMIT 0". LIMIT 0 keeps it
        // free of rows even if someone steps it.
        probes.emplace_back(table, "SELECT " + list + " FROM " + table + " LIMIT 0");
    }
    return probes;
}
} // namespace

// Gives other units the same list that the check and the gap search work from, as a fresh copy the
// caller owns.
std::vector<std::pair<std::string, std::vector<std::string>>> schema_tables()
{
    return SchemaTables();
}

// Prepares one probe per table and never steps it, so no row is read and the cost does not grow
// with the data. Extra tables and columns pass, and column types are not compared.
bool check_schema(const std::string& path, std::string* error)
{
    auto fail = [&](std::string text) {
        if (error)
            *error = std::move(text);
        return false;
    };
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error here instead of a new empty database.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a handle even when the open fails; it holds the fuller message
        // and must still be closed. The handle is null when there was no memory for it, and then
        // the code's general text is used.
        std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return fail(text);
    }
    std::string problem;
    // SQLite reads the file lazily, so a file that is no database can open without complaint and
    // fail at the first probe; the message then carries the first table's name.
    for (const auto& [table, sql] : SchemaProbes()) {
        sqlite3_stmt* stmt = nullptr;
        // The message is copied before the finalize and the close, since the text belongs to the
        // handle.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            problem = table + ": " + sqlite3_errmsg(db);
        // Finalizing the null statement of a failed prepare does nothing, so both outcomes can
        // share this line.
        sqlite3_finalize(stmt);
        if (!problem.empty())
            break;
    }
    sqlite3_close_v2(db);
    return problem.empty() ? true : fail(problem);
}

std::optional<SchemaGaps> find_schema_gaps(Connection& connection, std::string* error)
{
    SchemaGaps gaps;
    try {
        for (const auto& [table, columns] : SchemaTables()) {
            std::vector<std::string> have;
            for (Recordset rs(connection, "SELECT name FROM pragma_table_info(?)", { table }); !rs.eof(); rs.move_next())
                have.push_back(rs.get_text("name").value_or(""));
            if (have.empty()) {
                gaps.tables.push_back(table);
                continue;
            }
            // Stays false for a database with none of the schema's tables, which lets a caller
            // tell a foreign or empty file from a learner's database with a few gaps.
            gaps.any_table = true;
            for (const std::string& column : columns) {
                bool there = false;
                // SQLite takes column names without regard to ASCII case. An exact comparison
                // would report f_id missing beside an existing F_ID, and the ALTER TABLE made for
                // it would fail as a duplicate.
                for (const std::string& h : have)
                    there = there || sqlite3_stricmp(h.c_str(), column.c_str()) == 0;
                if (!there)
                    gaps.columns.emplace_back(table, column);
            }
        }
    } catch (const std::exception& e) {
        // A busy or unreadable file is no verdict on its tables.
        if (error)
            *error = e.what();
        // What was gathered so far is thrown away: a half-finished list would look like a verdict
        // on the whole schema.
        return std::nullopt;
    }
    return gaps;
}

namespace {
// The statements that make what `gaps` names as the template at `templ` has it: its CREATE TABLE
// and CREATE INDEX texts, and each missing column with the template's type. The schema's own text
// stands in for a template that cannot be read.
std::vector<std::string> RepairStatements(const SchemaGaps& gaps, const std::string& templ)
{
    // From here on a null `t` means that the template did not open, and the schema's own text is
    // used.
    sqlite3* t = nullptr;
    if (sqlite3_open_v2(templ.c_str(), &t, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // The handle of a failed open still has to be released.
        sqlite3_close_v2(t);
        t = nullptr;
    }
    // Runs a query with one bound text and returns the first column of its rows, nulls left out.
    // The result is empty when the template did not open or the query does not prepare, so callers
    // read "empty" as "the template has no answer".
    auto texts = [&](const std::string& sql, const std::string& bind) {
        std::vector<std::string> out;
        sqlite3_stmt* stmt = nullptr;
        if (t && sqlite3_prepare_v2(t, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, bind.c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                if (const unsigned char* text = sqlite3_column_text(stmt, 0))
                    out.emplace_back(reinterpret_cast<const char*>(text));
        }
        sqlite3_finalize(stmt);
        return out;
    };
    // The schema's own statements, split at the line ends.
    std::vector<std::string> own;
    std::string ddl = schema_ddl();
    for (size_t at = 0; at < ddl.size();) {
        size_t end = ddl.find('\n', at);
        if (end == std::string::npos)
            end = ddl.size();
        own.push_back(ddl.substr(at, end - at));
        at = end + 1;
    }
    std::vector<std::string> statements;
    for (const std::string& table : gaps.tables) {
        // The template's own CREATE text comes first, so a repaired table matches one copied from
        // the template even where that differs from the DDL here.
        auto made = texts("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", table);
        if (made.empty()) {
            // rfind with position 0 tests for a prefix. The space after the name matters: without
            // it tb_op_tm would also match the statement of tb_op_tm_detail.
            for (const std::string& s : own)
                if (s.rfind("CREATE TABLE " + table + " ", 0) == 0)
                    made.push_back(s);
        }
        // The table goes in ahead of its indexes, because the statements run in this order.
        statements.insert(statements.end(), made.begin(), made.end());
        // The indexes SQLite makes by itself for a constraint have a null sql; they come with the
        // table and cannot be created by statement.
        auto indexes = texts("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL", table);
        // The schema's own indexes serve only when the template did not open. A template that
        // opened and lists no index for this table is followed, and none is added.
        if (!t) {
            for (const std::string& s : own)
                if (s.rfind("CREATE INDEX ", 0) == 0 && s.find(" ON " + table + "(") != std::string::npos)
                    indexes.push_back(s);
        }
        statements.insert(statements.end(), indexes.begin(), indexes.end());
    }
    for (const auto& [table, column] : gaps.columns) {
        std::string type;
        // The table name stands in the statement as text and the column name is bound, because
        // `texts` has a single parameter to fill.
        auto found = texts("SELECT type FROM pragma_table_info('" + table + "') WHERE name = ?", column);
        if (!found.empty())
            type = found[0];
        // Reached with an empty type when the template gave none; the loop then looks for the
        // table's own CREATE line, and once a type is known it skips the rest.
        for (const std::string& s : own) {
            if (!type.empty() || s.rfind("CREATE TABLE " + table + " ", 0) != 0)
                continue;
            // A column follows "(" if it is the first and ", " otherwise. Searching with that lead
            // and a trailing space keeps a name from matching inside a longer one.
            for (const char* before : { "(", ", " }) {
                size_t at = s.find(before + column + " ");
                if (at == std::string::npos)
                    continue;
                // Steps over the lead, the name and one space. For ", f_data BLOB)" that is 2 + 6
                // + 1 = 9, the "B" of BLOB, and the type runs up to the next "," or ")".
                at += std::string(before).size() + column.size() + 1;
                type = s.substr(at, s.find_first_of(",)", at) - at);
                break;
            }
        }
        // Only the type is carried over, with no default, so rows already in the table read null
        // in the new column. With no type found the column is added untyped, which SQLite allows.
        statements.push_back("ALTER TABLE " + table + " ADD COLUMN " + column + (type.empty() ? "" : " " + type));
    }
    sqlite3_close_v2(t);
    return statements;
}
} // namespace

// `gaps` should come fresh from find_schema_gaps on this same connection. If a listed table or
// column has been made since, its statement fails and the repair returns false without a commit.
bool repair_schema(Connection& connection, const SchemaGaps& gaps, const std::string& templ, std::string* error)
{
    try {
        Transaction transaction(connection);
        // Without a transaction each statement would commit by itself, and a failure midway would
        // leave half a repair, so nothing runs.
        if (!transaction.begun())
            throw Error("cannot begin a transaction", rc::kBusy);
        // A statement that fails throws, which skips the remaining ones and the commit.
        for (const std::string& statement : RepairStatements(gaps, templ))
            connection.execute(statement);
        std::string why;
        if (!transaction.commit(&why))
            throw Error("commit: " + why, rc::kIoErr);
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        return false;
    }
    return true;
}

// The leftover of an interrupted run is removed first: its tables would make the CREATE TABLE
// statements fail. Each failure path closes the database and removes the temporary file, leaving
// whatever stood at `path` as it was.
bool create_template_database(const std::string& path, std::string* error)
{
    // Build beside the target and rename, so a half-made template never stands under its name.
    std::string temp = path + ".tmp";
    ::unlink(temp.c_str());
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Runs the whole text in one call and stops at the first statement that fails.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, schema_ddl(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Read before the close, which would take the message with it.
        if (error)
            *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        ::unlink(temp.c_str());
        return false;
    }
    // Closed before the rename, so no open handle is left on the file when it appears under its
    // final name.
    sqlite3_close_v2(db);
    // The temporary file is in the target's own folder, hence on the same file system, where
    // rename replaces an existing file in one step.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        if (error)
            *error = "cannot rename " + temp + " to " + path;
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

} // namespace db
