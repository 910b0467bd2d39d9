/*
 * Runs a query on a statement taken from the connection's Handle and reads its current row. The
 * constructor binds the values and makes the first step, move_next makes the later ones, and close
 * gives the statement back for reuse. Reads by name pass through check_row and then column_index,
 * under the Handle's mutex. A new row is gathered in m_newFields between add_new and update, which
 * writes it with an INSERT statement of its own.
 */
#include "db/recordset.h"

#include "db/bind.h"
#include "db/handle.h"

#include <strings.h>

namespace db {

namespace {

// Wraps a name so that SQLite takes it as an identifier even with spaces or quotes in it: a"b
// becomes "a""b".
std::string quote_identifier(std::string_view name)
{
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + '"';
}

} // namespace

Recordset::Recordset(Connection& connection, std::string_view sql, const Params& params)
    : m_handle(connection.handle())
{
    // Held to the end of the constructor, because take_statement and step both need the lock.
    std::lock_guard lock(m_handle->mutex);
    if (!m_handle->db)
        throw Error("database connection is not open", SQLITE_MISUSE);
    m_stmt = m_handle->take_statement(sql);
    m_sql = sql;
    try {
        detail::bind_all(m_stmt, params);
        // Must precede step, which sets m_eof at the end of the rows but does not clear it.
        m_eof = false;
        step();
    } catch (...) {
        // The destructor does not run when a constructor throws, so the statement is released
        // here. It is finalised, not kept for reuse.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw;
    }
}

Recordset::~Recordset()
{
    close();
}

// The statement goes to keep_statement under its own text, so the next recordset of the same query
// can take it. The null m_stmt makes a second call, or the destructor after an explicit close,
// return at once.
void Recordset::close()
{
    if (!m_stmt)
        return;
    std::lock_guard lock(m_handle->mutex);
    m_handle->keep_statement(std::move(m_sql), m_stmt);
    m_stmt = nullptr;
    m_eof = true;
}

void Recordset::step()
{
    // Called with the lock held.
    if (!m_handle->db)
        throw Error("database connection is not open", SQLITE_MISUSE);
    int rc = sqlite3_step(m_stmt);
    // Chunk positions belong to the row just left; the next row's fields are read from their first
    // byte again.
    m_chunkPos.clear();
    if (rc == SQLITE_ROW) {
        ++m_rowsSeen;
        return;
    }
    // Set on failure as well as at the end, so after a failed step reads throw rather than return
    // stale fields.
    m_eof = true;
    if (rc != SQLITE_DONE)
        throw Error(detail::last_error(m_handle->db), rc);
}

void Recordset::move_next()
{
    std::lock_guard lock(m_handle->mutex);
    if (!m_stmt)
        throw Error("recordset is closed", SQLITE_MISUSE);
    // Stepping a finished statement again would make SQLite restart the query from its first row.
    if (m_eof)
        throw Error("no current row", SQLITE_MISUSE);
    step();
}

int Recordset::column_count() const
{
    std::lock_guard lock(m_handle->mutex);
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

std::string Recordset::column_name(int index) const
{
    std::lock_guard lock(m_handle->mutex);
    const char* n = m_stmt ? sqlite3_column_name(m_stmt, index) : nullptr;
    // SQLite gives null for an index out of range, and a std::string must not be built from null.
    return n ? n : "";
}

// The caller holds the lock: although const, this fills the cached names and moves m_lastColumn.
// Returns -1 for an unknown name and then leaves m_lastColumn as it was.
int Recordset::column_index(std::string_view name) const
{
    if (!m_stmt)
        throw Error("recordset is closed", SQLITE_MISUSE);
    // The names are read once: a report reads a few fields of thousands of rows.
    int count = sqlite3_column_count(m_stmt);
    // Ignores case for ASCII letters only. Setting bit 0x20 also makes '@' equal to '`', hence the
    // test that the result lies between a and z; other bytes must match exactly.
    auto same = [](const std::string& n, std::string_view name) {
        if (n.size() != name.size())
            return false;
        for (size_t k = 0; k < n.size(); ++k) {
            const char a = n[k], b = name[k], lower = char(a | 0x20);
            if (a != b && (lower != char(b | 0x20) || lower < 'a' || lower > 'z'))
                return false;
        }
        return true;
    };
    if (int(m_columns.size()) != count) {
        m_columns.clear();
        m_firstOfName.clear();
        for (int i = 0; i < count; ++i) {
            const char* n = sqlite3_column_name(m_stmt, i);
            m_columns.emplace_back(n ? n : "");
            bool first = true;
            // Compares with each earlier name: for id, name, ID the flags become true, true,
            // false.
            for (int j = 0; j < i && first; ++j)
                first = !same(m_columns[size_t(j)], m_columns[size_t(i)]);
            m_firstOfName.push_back(first);
        }
        m_lastColumn = -1;
    }
    // A row's fields are read in the same order on every row: the column after the last one found
    // is tried first. The first column of a name is the one meant.
    const int next = m_lastColumn + 1;
    // After column 2 was found, column 3 is tried before the scan. A repeated name fails the flag
    // test and goes to the scan, which finds its first column.
    if (next < count && m_firstOfName[size_t(next)] && same(m_columns[size_t(next)], name))
        return m_lastColumn = next;
    for (int i = 0; i < count; ++i)
        if (same(m_columns[size_t(i)], name))
            return m_lastColumn = i;
    return -1;
}

bool Recordset::has_column(std::string_view name) const
{
    std::lock_guard lock(m_handle->mutex);
    // m_stmt is tested first because column_index throws on a closed recordset, where this answers
    // false.
    return m_stmt && column_index(name) >= 0;
}

// The caller holds the lock, so the state checked here cannot change before the field is read.
void Recordset::check_row() const
{
    if (!m_stmt)
        throw Error("recordset is closed", SQLITE_MISUSE);
    if (!m_handle->db)
        throw Error("database connection is not open", SQLITE_MISUSE);
    if (m_eof)
        throw Error("no current row", SQLITE_MISUSE);
}

// Declares the lock and the index in the method's own scope, so the lock lasts until the method
// returns, past the SQLite reads that follow. It can therefore stand only once in a method, and
// not as the body of an unbraced if.
#define QXV_FIELD(index_var, name)                                                                       \
    std::lock_guard lock(m_handle->mutex);                                                               \
    check_row();                                                                                         \
    int index_var = column_index(name);                                                                  \
    if (index_var < 0)                                                                                   \
        throw Error("no column named " + std::string(name), SQLITE_RANGE);

// The type is asked first because sqlite3_column_int gives 0 for NULL, which would look like a
// stored 0. A stored 4294967297 reads as 1.
std::optional<int> Recordset::get_int(std::string_view name) const
{
    QXV_FIELD(i, name)
    if (sqlite3_column_type(m_stmt, i) == SQLITE_NULL)
        return std::nullopt;
    // sqlite3_column_int keeps the low 32 bits, as a long field was read before.
    return sqlite3_column_int(m_stmt, i);
}

std::optional<int64_t> Recordset::get_int64(std::string_view name) const
{
    QXV_FIELD(i, name)
    if (sqlite3_column_type(m_stmt, i) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(m_stmt, i);
}

std::optional<double> Recordset::get_double(std::string_view name) const
{
    QXV_FIELD(i, name)
    if (sqlite3_column_type(m_stmt, i) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_double(m_stmt, i);
}

std::optional<std::string> Recordset::get_text(std::string_view name) const
{
    QXV_FIELD(i, name)
    if (sqlite3_column_type(m_stmt, i) == SQLITE_NULL)
        return std::nullopt;
    // The text is fetched before its length: the fetch may convert the value, and the length must
    // be that of the converted text. Using the length keeps zero bytes inside the text.
    const unsigned char* text = sqlite3_column_text(m_stmt, i);
    int n = sqlite3_column_bytes(m_stmt, i);
    return std::string(reinterpret_cast<const char*>(text ? text : reinterpret_cast<const unsigned char*>("")),
        size_t(n));
}

std::optional<Blob> Recordset::get_blob(std::string_view name) const
{
    QXV_FIELD(i, name)
    if (sqlite3_column_type(m_stmt, i) == SQLITE_NULL)
        return std::nullopt;
    const uint8_t* p = static_cast<const uint8_t*>(sqlite3_column_blob(m_stmt, i));
    int n = sqlite3_column_bytes(m_stmt, i);
    // SQLite returns a null pointer for a blob of no bytes; this becomes an empty Blob, distinct
    // from the nullopt of a NULL field.
    return p ? Blob(p, p + n) : Blob();
}

void Recordset::read_numbers(std::span<NumberField> out) const
{
    std::lock_guard lock(m_handle->mutex);
    check_row();
    if (out.size() > size_t(sqlite3_column_count(m_stmt)))
        throw Error("the query has fewer columns than asked for", SQLITE_RANGE);
    // Each case assigns the whole struct, so a span reused from row to row keeps nothing of the
    // row before. Text and blobs report only their type.
    for (size_t i = 0; i < out.size(); ++i) {
        NumberField& f = out[i];
        const int c = int(i);
        switch (sqlite3_column_type(m_stmt, c)) {
        case SQLITE_INTEGER:
            f = { FieldType::Integer, sqlite3_column_int64(m_stmt, c), 0 };
            break;
        case SQLITE_FLOAT:
            f = { FieldType::Real, 0, sqlite3_column_double(m_stmt, c) };
            break;
        case SQLITE_TEXT: f = { FieldType::Text, 0, 0 }; break;
        case SQLITE_BLOB: f = { FieldType::Blob, 0, 0 }; break;
        default: f = {}; break;
        }
    }
}

size_t Recordset::actual_size(std::string_view name) const
{
    QXV_FIELD(i, name)
    if (sqlite3_column_type(m_stmt, i) == SQLITE_NULL)
        return 0;
    // Called for its effect, not its result: a number is converted to text, so 1234 measures 4
    // bytes, as get_blob would return it.
    sqlite3_column_blob(m_stmt, i);
    return size_t(sqlite3_column_bytes(m_stmt, i));
}

Blob Recordset::get_chunk(std::string_view name, size_t n)
{
    QXV_FIELD(i, name)
    if (sqlite3_column_type(m_stmt, i) == SQLITE_NULL)
        return {};
    const uint8_t* p = static_cast<const uint8_t*>(sqlite3_column_blob(m_stmt, i));
    size_t total = size_t(sqlite3_column_bytes(m_stmt, i));
    // A field not yet read on this row gets position 0 from the map. With n = 4, a field of 10
    // bytes yields 4, 4 and 2 bytes, then empty blobs.
    size_t& pos = m_chunkPos[i];
    size_t take = pos < total ? std::min(n, total - pos) : 0;
    Blob out;
    if (p && take)
        out.assign(p + pos, p + pos + take);
    pos += take;
    return out;
}

#undef QXV_FIELD

void Recordset::add_new()
{
    std::lock_guard lock(m_handle->mutex);
    if (!m_stmt)
        throw Error("recordset is closed", SQLITE_MISUSE);
    if (!m_handle->db)
        throw Error("database connection is not open", SQLITE_MISUSE);
    // The first column decides the table. SQLite gives null when that column is an expression, and
    // then there is nothing to insert into.
    const char* table = sqlite3_column_count(m_stmt) > 0 ? sqlite3_column_table_name(m_stmt, 0) : nullptr;
    if (!table)
        throw Error("the recordset cannot add rows", SQLITE_MISUSE);
    m_adding = true;
    // A second add_new before update drops the fields set so far.
    m_newFields.clear();
}

// The added row's value of column `name` (case-insensitive), made empty on first use. The caller
// holds the lock.
Param& Recordset::new_field(std::string_view name)
{
    if (!m_adding)
        throw Error("no row is being added", SQLITE_MISUSE);
    // Only columns the query returns can be set, even if its table has more.
    if (column_index(name) < 0)
        throw Error("no column named " + std::string(name), SQLITE_RANGE);
    // A name set again in another case finds its first entry, so the INSERT does not list the
    // column twice.
    for (auto& f : m_newFields)
        if (strcasecmp(f.first.c_str(), std::string(name).c_str()) == 0)
            return f.second;
    // The reference holds only until another field is added, as the vector may then move its
    // entries.
    return m_newFields.emplace_back(std::string(name), Param()).second;
}

void Recordset::set_field(std::string_view name, Param value)
{
    std::lock_guard lock(m_handle->mutex);
    new_field(name) = std::move(value);
}

void Recordset::append_chunk(std::string_view name, const Blob& bytes)
{
    std::lock_guard lock(m_handle->mutex);
    Param& field = new_field(name);
    Blob joined;
    // A field that holds no Blob, whether new or set to a text, starts from nothing; chunks of 3
    // and 2 bytes then make one of 5.
    if (auto* b = std::get_if<Blob>(&field.value()))
        joined = *b;
    joined.insert(joined.end(), bytes.begin(), bytes.end());
    field = Param(std::move(joined));
}

void Recordset::update()
{
    std::lock_guard lock(m_handle->mutex);
    if (!m_adding)
        throw Error("no row is being added", SQLITE_MISUSE);
    if (!m_stmt || !m_handle->db)
        throw Error("database connection is not open", SQLITE_MISUSE);
    const char* table = sqlite3_column_table_name(m_stmt, 0);
    if (!table)
        throw Error("the recordset cannot add rows", SQLITE_MISUSE);
    std::string sql = "INSERT INTO " + quote_identifier(table);
    Params values;
    if (m_newFields.empty()) {
        // SQLite has no INSERT with an empty column list, so a row without fields needs this form.
        sql += " DEFAULT VALUES";
    } else {
        std::string cols, marks;
        for (auto& f : m_newFields) {
            // Columns, marks and values grow in step: fields a and b give ("a","b") VALUES(?,?),
            // with the values in the same order.
            cols += (cols.empty() ? "" : ",") + quote_identifier(f.first);
            marks += marks.empty() ? "?" : ",?";
            values.push_back(f.second);
        }
        sql += "(" + cols + ") VALUES(" + marks + ")";
    }
    // Adding ends before the INSERT runs. If it fails, the fields are gone and the caller must
    // begin again with add_new.
    m_adding = false;
    m_newFields.clear();
    sqlite3_stmt* insert = detail::prepare(m_handle->db, sql);
    try {
        detail::bind_all(insert, values);
    } catch (...) {
        sqlite3_finalize(insert);
        throw;
    }
    int rc = sqlite3_step(insert);
    // The message is copied while this failure is still the connection's last one; the statement
    // is then finalised on both paths before any throw.
    std::string text = rc == SQLITE_DONE ? std::string() : detail::last_error(m_handle->db);
    sqlite3_finalize(insert);
    if (rc != SQLITE_DONE)
        throw Error(text, rc);
}

} // namespace db
