/*
 * Ties a folder's life to an object, and moves whole files as raw bytes with no newline
 * conversion.
 */
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace qxvtest {

TempDir::TempDir(std::string_view stem)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    // mkdtemp fills in the X's inside `pattern` itself and returns that buffer, or null on
    // failure, which leaves the path empty.
    char* made = ::mkdtemp(pattern.data());
    m_path = made ? made : "";
}

TempDir::~TempDir()
{
    if (m_path.empty())
        return;
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ec);
}

bool write_bytes(const std::string& path, const std::string& bytes)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Flushing first brings out errors of bytes still buffered; a failed open gives false as well.
    return bool(out.flush());
}

std::string read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool exists(const std::string& path)
{
    return std::filesystem::exists(path);
}

} // namespace qxvtest
