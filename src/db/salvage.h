#pragma once
// What can still be read of a damaged database: its rows that read back whole, copied into a new
// database made from the template.
#include <cstdint>
#include <string>
#include <vector>

namespace db {

// What became of one table of the schema.
struct SalvagedTable {
    std::string table;
    int64_t rows { 0 };   // rows copied
    bool whole { true };  // every row of it read back (false: a part, or all, could not be read)
};

// Copies every row of each table of the schema that reads back whole from the database at `from`
// (opened read-only, never written; a link at its name is refused) into the database at `into`,
// which holds the schema and no rows, keeping each row's row number, in one transaction. A damaged
// page loses the rows on it: the rows after it are read on. The columns the two share are copied.
// One entry per table of the schema. False with `error` set when `into` could not take the rows
// (nothing is copied then); a `from` that cannot be read at all is no failure: its tables are
// reported not whole.
bool salvage_rows(const std::string& from, const std::string& into, std::vector<SalvagedTable>& tables,
    std::string* error = nullptr);

} // namespace db
