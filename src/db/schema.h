#pragma once
// The learner's database schema. The program never creates tables: it copies an empty template
// (dat/tmdb/0001.dat) into place. The template is made here, for the content generator and tests.
#include <string>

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
// True when the open database surely lacks a table or column of the schema (`what` names it); false
// when it has them all or cannot tell (a busy or unreadable file).
bool lacks_schema(Connection& connection, std::string* what = nullptr);

} // namespace db
