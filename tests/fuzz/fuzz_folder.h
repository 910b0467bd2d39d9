#pragma once
// Files for the targets that read from a program folder: one folder per fuzzing process (with its
// page folder), removed at exit, and inputs written into it as new files.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

// "<temp>/qxv-fuzz-<stem>-<pid>", made on the first call.
inline const std::string& program_folder(const char* stem)
{
    static const std::string folder = [stem] {
        auto p = std::filesystem::temp_directory_path() / ("qxv-fuzz-" + std::string(stem) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p / "pf_blue");
        static const std::filesystem::path removeAtExit = p;
        std::atexit([] { std::error_code ec; std::filesystem::remove_all(removeAtExit, ec); });
        return p.string();
    }();
    return folder;
}

// The bytes as a new file at path: rewriting a file in place makes the file system flush.
inline void write_new_file(const std::string& path, std::string_view bytes)
{
    ::unlink(path.c_str());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

} // namespace fuzz
