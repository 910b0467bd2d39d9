#pragma once
// The database layer's error object: every failure carries SQLite's own message text, which the
// program's readers show to the learner as it is.
#include <stdexcept>
#include <string>

namespace db {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, int code = 1)
        : std::runtime_error(message)
        , m_code(code)
    {
    }
    // SQLite's primary result code (1 when the failure is the layer's own).
    int code() const { return m_code; }

private:
    int m_code { 1 };
};

} // namespace db
