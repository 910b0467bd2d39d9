#pragma once
// Rows of one query, read forwards: the recordset stands on the first row after opening (or at
// the end when there is none), move_next() steps, and fields are found by column name. A NULL
// field reads as "absent". Binary fields can be read whole or in chunks.
//
// A recordset opened on a single-table query can also add a row: add_new(), set fields (or
// append chunks to a binary field), update(). Every call takes the connection's lock; after the
// connection is closed every call fails with an Error.
#include "db/connection.h"
#include "db/error.h"
#include "db/param.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace db {

// The storage class of a field's value.
enum class FieldType { Null, Integer, Real, Text, Blob };

// A field read by position: its storage class and, for a number, its value.
struct NumberField {
    FieldType type { FieldType::Null };
    int64_t integer { 0 };   // when type is Integer
    double real { 0 };       // when type is Real
};

class Recordset {
public:
    // Runs the query's first statement and stands on its first row. Throws Error.
    Recordset(Connection& connection, std::string_view sql, const Params& params = {});
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool eof() const { return m_eof; }
    // True when the query returned no row at all.
    bool empty() const { return m_rowsSeen == 0 && m_eof; }
    void move_next();
    // Finalises the statement; later reads fail. Safe to call twice.
    void close();

    int column_count() const;
    std::string column_name(int index) const;
    bool has_column(std::string_view name) const;

    // Field values of the current row by column name (case-insensitive, as the original layer
    // found them). Absent when NULL; throws Error at the end of the rows or for an unknown name.
    std::optional<int> get_int(std::string_view name) const;          // 32-bit, as whole numbers are read
    std::optional<int64_t> get_int64(std::string_view name) const;
    std::optional<double> get_double(std::string_view name) const;
    std::optional<std::string> get_text(std::string_view name) const;
    std::optional<Blob> get_blob(std::string_view name) const;
    // The current row's first out.size() fields by position, at once: what a pass over many rows
    // reads (one lock a row, no look-up by name). Throws Error at the end of the rows or when the
    // query has fewer columns.
    void read_numbers(std::span<NumberField> out) const;
    // The stored size in bytes of a field (0 for NULL).
    size_t actual_size(std::string_view name) const;
    // The next up to n bytes of a binary field; each call continues where the last one of that
    // field stopped on this row.
    Blob get_chunk(std::string_view name, size_t n);

    // Adding a row to the query's table.
    void add_new();
    void set_field(std::string_view name, Param value);
    void append_chunk(std::string_view name, const Blob& bytes);
    void update();

private:
    int column_index(std::string_view name) const;
    Param& new_field(std::string_view name);
    void check_row() const;
    void step();

    std::shared_ptr<detail::Handle> m_handle;
    sqlite3_stmt* m_stmt { nullptr };
    std::string m_sql;   // the statement's text, under which it is kept for reuse when closed
    bool m_eof { true };
    int64_t m_rowsSeen { 0 };
    std::map<int, size_t> m_chunkPos;
    mutable std::vector<std::string> m_columns;   // the statement's column names, read once
    mutable std::vector<bool> m_firstOfName;      // no column before has the same name
    mutable int m_lastColumn { -1 };              // the column column_index found last
    bool m_adding { false };
    std::vector<std::pair<std::string, Param>> m_newFields;
};

} // namespace db
