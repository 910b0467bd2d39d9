#pragma once
// Profile (INI) files with the rules of the window system's profile functions, which the program's
// configuration and frame scripts are written against:
// - section and key names compare case-insensitively (ASCII), surrounding blanks ignored;
// - the first matching section and the first matching key in it win;
// - a value has its surrounding blanks removed, then one pair of matching quotes ('..' or "..");
// - lines starting with ';' are comments; CR LF, LF and CR CR LF line ends are all accepted;
// - reading a string into a buffer of n characters gives at most n-1 of them;
// - reading an integer takes the decimal prefix of the value (optional sign), else the default;
// - writing replaces the key's line in place, or appends the key to its section, or appends the
//   section at the end, creating the file when it is missing.
// Files are GBK on disk; these functions take and give UTF-8.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Profile {
public:
    // Parses profile text (GBK bytes).
    static Profile parse(std::string_view gbk_text);
    // Reads a file; a missing or unreadable file gives an empty profile.
    static Profile load(const std::string& path);

    std::optional<std::string> get(std::string_view section, std::string_view key) const;
    std::string get_string(std::string_view section, std::string_view key, std::string_view def) const;
    int get_int(std::string_view section, std::string_view key, int def) const;
    bool has_section(std::string_view section) const;

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    std::vector<Section> m_sections;
};

// The classic calls, reading the file each time.
// Copies at most buffer_chars-1 characters (counted in GBK bytes, never splitting a character)
// of the value into the result.
std::string get_private_profile_string(std::string_view section, std::string_view key, std::string_view def,
    size_t buffer_chars, const std::string& path);
int get_private_profile_int(std::string_view section, std::string_view key, int def, const std::string& path);
// Returns false when the file cannot be written.
bool write_private_profile_string(std::string_view section, std::string_view key, std::string_view value,
    const std::string& path);

// The text of a profile (GBK bytes) with key set to value in section, by the write rules above; new
// lines end in CR LF and every other byte stays as it was. Line breaks in the value become blanks.
// nullopt when the names cannot be stored (an empty key, a key with '=' or starting with '[' or ';',
// a section name with ']').
std::optional<std::string> profile_with_value(std::string_view gbk_text, std::string_view section, std::string_view key,
    std::string_view value);

// Integer parsing as the profile functions do it: optional blanks, optional sign, digits; the
// decimal prefix counts ("12abc" is 12), no digits gives def. Overflow saturates.
int parse_int_prefix(std::string_view s, int def);

} // namespace plat
