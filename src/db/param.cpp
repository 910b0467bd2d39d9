/*
 * Hands Param values to SQLite statements and, separately, writes them into statement text for
 * reading. bind_all checks the count and passes each value to bind_one, which picks the SQLite
 * call by the type held. format_sql touches no statement: it walks the text once, tracking whether
 * it is inside quotes.
 */
#include "db/param.h"

#include "db/bind.h"
#include "db/error.h"

#include <cstdio>

namespace db {

namespace detail {

void bind_one(sqlite3_stmt* stmt, int index, const Param& param)
{
    int rc = SQLITE_OK;
    // SQLITE_TRANSIENT makes SQLite copy texts and blobs, so the params may go away while the
    // statement is still being stepped. An empty blob is given a non-null pointer because a null
    // one would bind NULL.
    const auto& v = param.value();
    if (std::holds_alternative<std::monostate>(v))
        rc = sqlite3_bind_null(stmt, index);
    else if (auto* i = std::get_if<int64_t>(&v))
        rc = sqlite3_bind_int64(stmt, index, *i);
    else if (auto* d = std::get_if<double>(&v))
        rc = sqlite3_bind_double(stmt, index, *d);
    else if (auto* s = std::get_if<std::string>(&v))
        rc = sqlite3_bind_text64(stmt, index, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    else if (auto* b = std::get_if<Blob>(&v))
        rc = sqlite3_bind_blob64(stmt, index, b->empty() ? "" : static_cast<const void*>(b->data()), b->size(),
            SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        throw Error(sqlite3_errstr(rc), rc);
}

void bind_all(sqlite3_stmt* stmt, const Params& params)
{
    // Too few values must be refused here: SQLite would read an unbound parameter as NULL without
    // an error.
    int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != int(params.size()))
        throw Error("statement expects " + std::to_string(expected) + " values, " + std::to_string(params.size())
                + " given",
            SQLITE_RANGE);
    // SQLite numbers parameters from 1, the vector from 0.
    for (size_t i = 0; i < params.size(); ++i)
        bind_one(stmt, int(i) + 1, params[i]);
}

} // namespace detail

std::string format_sql(std::string_view sql, const Params& params)
{
    std::string out;
    out.reserve(sql.size() + 16 * params.size());
    size_t next = 0;
    char quote = 0;
    for (char c : sql) {
        if (quote) {
            // A doubled quote closes and at once reopens the quoted part, so 'it''s ?' keeps its
            // question mark.
            if (c == quote)
                quote = 0;
            out += c;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            out += c;
            continue;
        }
        // Once the values run out, a '?' stays: "a=? AND b=?" with only 5 gives "a=5 AND b=?".
        if (c != '?' || next >= params.size()) {
            out += c;
            continue;
        }
        const auto& v = params[next++].value();
        if (std::holds_alternative<std::monostate>(v)) {
            out += "NULL";
        } else if (auto* i = std::get_if<int64_t>(&v)) {
            out += std::to_string(*i);
        } else if (auto* d = std::get_if<double>(&v)) {
            char buf[64];
            // Ten significant digits: 45000.123456789 is written 45000.12346.
            std::snprintf(buf, sizeof buf, "%.10g", *d);
            out += buf;
        } else if (auto* s = std::get_if<std::string>(&v)) {
            out += '\'';
            for (char ch : *s) {
                out += ch;
                if (ch == '\'')
                    out += '\'';
            }
            out += '\'';
        } else if (auto* b = std::get_if<Blob>(&v)) {
            static const char* hex = "0123456789ABCDEF";
            out += "X'";
            for (uint8_t byte : *b) {
                out += hex[byte >> 4];
                out += hex[byte & 15];
            }
            out += '\'';
        }
    }
    return out;
}

} // namespace db
