#pragma once
// The learner's database schema. The program makes a database by copying an empty template
// (dat/tmdb/0001.dat) into place, and makes a table or column only where its own database lacks
// one (repair_schema). The template is made here, for the content generator and tests.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace db {

class Connection;

// Every CREATE TABLE statement of the schema, one statement per entry's text ending in ';'.
const char* schema_ddl();

// Writes a new database file with every table of the schema and no rows. An existing file at
// `path` is replaced. Returns false with `error` set when the file cannot be made.
bool create_template_database(const std::string& path, std::string* error = nullptr);

// Indexes of the queries whose cost would otherwise grow with the learner's history (the
// reports read a run's rows by session, in start order). Each is "CREATE INDEX IF NOT EXISTS".
const char* query_index_ddl();

// Makes those of the indexes the open database lacks; one that has them all is not written to.
// False with `error` set when they could not be made (a read-only file): the database works
// without them, only slower.
bool create_query_indexes(Connection& connection, std::string* error = nullptr);

// True when the database at `path` opens and holds every table of the schema with at least its
// columns. Opens the file read-only and changes nothing. False with `error` naming what is wrong.
bool check_schema(const std::string& path, std::string* error = nullptr);
// Every table of the schema with its columns, in the schema's order.
std::vector<std::pair<std::string, std::vector<std::string>>> schema_tables();

// What of the schema an open database lacks.
struct SchemaGaps {
    std::vector<std::string> tables;                          // tables missing whole
    std::vector<std::pair<std::string, std::string>> columns; // (table, column) missing from a table it has
    bool any_table { false };                                 // it holds a table of the schema by name
    bool complete() const { return tables.empty() && columns.empty(); }
};
// The tables and columns of the schema the open database lacks; nothing when it cannot tell (a busy
// or unreadable file), with `error` saying why.
std::optional<SchemaGaps> find_schema_gaps(Connection& connection, std::string* error = nullptr);
// Makes what `gaps` names, in one transaction, as the template database at `templ` has it (its
// statements, its indexes of a table made, its column types); the schema's own text where the
// template cannot be read. False with `error` set when they could not be made.
bool repair_schema(Connection& connection, const SchemaGaps& gaps, const std::string& templ, std::string* error = nullptr);

} // namespace db
