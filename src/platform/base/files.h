#pragma once
// File helpers. Paths inside the program are UTF-8 and joined with '/'. Names that come from data
// written for a case-insensitive file system are found through resolve_path().
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Joins path pieces with single '/' separators; backslashes in the pieces become '/'.
std::string join_path(std::initializer_list<std::string_view> parts);
// Turns every '\' into '/'.
std::string to_slashes(std::string_view path);

// The existing path that matches `path` case-insensitively (ASCII) component by component, or the
// path itself when it exists as written; nullopt when nothing matches.
std::optional<std::string> resolve_path(const std::string& path);

bool file_exists(const std::string& path);      // a regular file (after resolving)
bool folder_exists(const std::string& path);    // a directory (after resolving)
bool make_folders(const std::string& path);     // like mkdir -p; true when it exists afterwards
bool copy_file(const std::string& from, const std::string& to, bool fail_if_exists);
bool remove_file(const std::string& path);

// Reads a whole file, refusing anything over max_bytes. nullopt when missing, unreadable or too big.
std::optional<std::string> read_file(const std::string& path, size_t max_bytes = 256u << 20);
// Writes a whole file through a temporary file and a rename, so a crash leaves old or new.
bool write_file_atomic(const std::string& path, std::string_view bytes);
// Plain writes and appends (binary).
bool write_file(const std::string& path, std::string_view bytes);
bool append_file(const std::string& path, std::string_view bytes);
// Text written "in text mode": every lone '\n' becomes CR LF.
std::string to_crlf(std::string_view text);
// Splits bytes into lines, dropping the CR of CR LF; the last line may lack an end.
std::vector<std::string> split_lines(std::string_view bytes);

// The folder holding the running executable.
std::string executable_folder();

} // namespace plat
