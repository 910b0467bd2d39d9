#pragma once
// A temporary folder that removes itself, and whole-file reads and writes for tests.
#include <filesystem>
#include <string>
#include <string_view>

namespace qxvtest {

class TempDir {
public:
    // A fresh folder under the system's temporary folder, named "<stem>-XXXXXX".
    explicit TempDir(std::string_view stem = "qxv-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& rel) const { return m_path + "/" + rel; }

private:
    std::string m_path;
};

// Writes bytes to path, making its folders; true when every byte was written.
bool write_bytes(const std::string& path, const std::string& bytes);
// The whole file, or an empty string when it cannot be read.
std::string read_bytes(const std::string& path);
bool exists(const std::string& path);

} // namespace qxvtest
