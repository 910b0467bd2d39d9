#pragma once
// A value bound to a statement parameter. Statements never have values spliced into their text.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace db {

using Blob = std::vector<uint8_t>;

class Param {
public:
    using Value = std::variant<std::monostate, int64_t, double, std::string, Blob>;

    Param() = default;
    Param(std::nullptr_t) { }
    Param(int v) : m_value(int64_t(v)) { }
    Param(unsigned v) : m_value(int64_t(v)) { }
    Param(long v) : m_value(int64_t(v)) { }
    Param(long long v) : m_value(int64_t(v)) { }
    Param(double v) : m_value(v) { }
    Param(const char* v) : m_value(v ? Value(std::string(v)) : Value()) { }
    Param(std::string_view v) : m_value(std::string(v)) { }
    Param(const std::string& v) : m_value(v) { }
    Param(std::string&& v) : m_value(std::move(v)) { }
    Param(Blob v) : m_value(std::move(v)) { }

    const Value& value() const { return m_value; }
    bool is_null() const { return std::holds_alternative<std::monostate>(m_value); }

private:
    Value m_value;
};

using Params = std::vector<Param>;

// The statement text with each '?' outside quotes replaced by its value written as an SQL literal
// (texts quoted with inner quotes doubled). Only for the session log, which keeps the statement as
// the learner's operation would have read; never executed.
std::string format_sql(std::string_view sql, const Params& params);

} // namespace db
