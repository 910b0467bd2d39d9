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
    // SQLite's result code, primary or extended (rc::primary gives the primary one); 1 when the
    // failure is the layer's own.
    int code() const { return m_code; }

private:
    int m_code { 1 };
};

// SQLite's primary result codes that the program tells apart (the values are SQLite's own, so
// that layers above need not include its header). An extended code (SQLITE_IOERR_WRITE, ...)
// keeps its primary code in its low byte.
namespace rc {
inline constexpr int primary(int code)
{
    return code & 0xFF;
}

inline constexpr int kError = 1;
inline constexpr int kPerm = 3;
inline constexpr int kBusy = 5;
inline constexpr int kLocked = 6;
inline constexpr int kReadOnly = 8;
inline constexpr int kIoErr = 10;
inline constexpr int kCorrupt = 11;
inline constexpr int kFull = 13;
inline constexpr int kCantOpen = 14;
inline constexpr int kNotADb = 26;
} // namespace rc

} // namespace db
