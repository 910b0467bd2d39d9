/*
 * Turns the addresses met in navigation and inside pages into normalized file paths with forward
 * slashes. Both public resolvers trim the input and convert backslashes first, then take the
 * "file:" form before the general scheme test, which would otherwise refuse it. What remains is a
 * plain path, and normalize() folds it last, so dots that came from escapes are folded too. The
 * work is purely on text: no state is kept and the disk is not consulted.
 */
#include "html/location.h"

#include "html/strings.h"
#include "platform/base/codepage.h"
#include "platform/base/files.h"

#include <vector>

namespace html {

namespace {

// Returns -1 for a non-digit, which percent_decode() relies on to leave the '%' in place.
int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A '%' not followed by two hex digits stays as it is: unescaped folder names may hold one.
std::string percent_decode(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            int hi = hex_value(s[i + 1]), lo = hex_value(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                // Each escape yields one byte, so "%E4" gives 14 * 16 + 4 = 228, and a multi-byte
                // character is rebuilt from successive escapes. Output is not scanned again:
                // "%2541" becomes "%41", not "A".
                out += char(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// "scheme:" at the start, where a scheme is at least two letters (so "C:" is no scheme).
bool has_scheme(std::string_view s)
{
    size_t i = 0;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto more = [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; };
    while (i < s.size() && (i == 0 ? letter(s[i]) : more(s[i])))
        ++i;
    return i >= 2 && i < s.size() && s[i] == ':';
}

// Folds "." and ".." and repeated slashes; ".." never climbs above the root of an absolute path.
std::string normalize(std::string_view path)
{
    bool absolute = !path.empty() && path[0] == '/';
    std::vector<std::string_view> parts;
    size_t i = 0;
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string_view::npos)
            j = path.size();
        std::string_view part = path.substr(i, j - i);
        if (part.empty() || part == ".") {
        } else if (part == "..") {
            // A relative path keeps the ".." it cannot fold: "a/../../b" gives "../b", while
            // "/a/../../b" gives "/b".
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(part);
        } else {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string out = absolute ? "/" : "";
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k)
            out += '/';
        out += parts[k];
    }
    return out;
}

std::string strip_file_scheme(std::string_view s)
{
    // Callers must have checked for the "file:" prefix, in any case, since five characters are
    // dropped unseen.
    s.remove_prefix(5);   // "file:"
    if (s.substr(0, 2) == "//") {
        s.remove_prefix(2);
        if (starts_with_ci(s, "localhost/"))
            s.remove_prefix(9);
    }
    std::string path = percent_decode(s);
    if (path.empty() || path[0] != '/')
        path.insert(path.begin(), '/');
    return path;
}

} // namespace

bool is_about_blank(std::string_view location) { return plat::iequals_ascii(trim(location), "about:blank"); }

std::optional<std::string> location_to_path(std::string_view location)
{
    std::string s = plat::to_slashes(trim(location));
    if (s.empty() || is_about_blank(s))
        return std::nullopt;
    if (starts_with_ci(s, "file:"))
        return normalize(strip_file_scheme(s));
    if (has_scheme(s))
        return std::nullopt;
    // A plain path is not percent-decoded here, unlike a "file:" URL or a page reference.
    return normalize(s);
}

std::optional<std::string> resolve_reference(std::string_view base_folder, std::string_view href)
{
    std::string s = plat::to_slashes(trim(href));
    // Cut before decoding, so an escaped "%23" survives as a '#' in the file name.
    size_t cut = s.find_first_of("?#");
    if (cut != std::string::npos)
        s.resize(cut);
    if (s.empty())
        return std::nullopt;
    if (starts_with_ci(s, "file:"))
        return normalize(strip_file_scheme(s));
    if (has_scheme(s))
        return std::nullopt;
    s = percent_decode(s);
    if (s[0] == '/')
        return normalize(s);
    // Without a folder there is nothing to be relative to (never the process's working folder).
    std::string base = plat::to_slashes(base_folder);
    if (base.empty())
        return std::nullopt;
    // With base "/p/q", "../css/b.css" becomes "/p/css/b.css".
    return normalize(base + "/" + s);
}

} // namespace html
