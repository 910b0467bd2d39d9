#pragma once
// Internal to the database layer: binding parameter values to a prepared statement.
#include "db/param.h"

#include <sqlite3.h>

namespace db::detail {

// Binds params to ?1..?n; throws Error when the counts differ or SQLite refuses a value.
void bind_all(sqlite3_stmt* stmt, const Params& params);
void bind_one(sqlite3_stmt* stmt, int index, const Param& param);

} // namespace db::detail
