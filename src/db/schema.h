#pragma once
// The learner's database schema. The program never creates tables: it copies an empty template
// (dat/tmdb/0001.dat) into place. The template is made here, for the content generator and tests.
#include <string>

namespace db {

// Every CREATE TABLE statement of the schema, one statement per entry's text ending in ';'.
const char* schema_ddl();

// Writes a new database file with every table of the schema and no rows. An existing file at
// `path` is replaced. Returns false with `error` set when the file cannot be made.
bool create_template_database(const std::string& path, std::string* error = nullptr);

// True when the database at `path` opens and holds every table of the schema with at least its
// columns. Opens the file read-only and changes nothing. False with `error` naming what is wrong.
bool check_schema(const std::string& path, std::string* error = nullptr);

} // namespace db
