#pragma once

#include "platform/base/codepage.h"

#include <string_view>

namespace html {

// HTML's blank characters: space, tab, line feed, carriage return, form feed.
inline bool is_html_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// An ASCII letter.
inline bool is_ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// `s` without leading and trailing HTML blanks.
inline std::string_view trim(std::string_view s)
{
    while (!s.empty() && is_html_space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && is_html_space(s.back()))
        s.remove_suffix(1);
    return s;
}

// True when `s` begins with `prefix`, ASCII letters compared without case.
inline bool starts_with_ci(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && plat::iequals_ascii(s.substr(0, prefix.size()), prefix);
}

// Where `needle` first stands in `hay` at or after `from`, ASCII letters compared without case;
// npos when nowhere (or when `needle` is empty). A needle that starts with a non-letter (a tag's
// '<') jumps from one of its first character to the next.
inline size_t find_ci(std::string_view hay, std::string_view needle, size_t from = 0)
{
    if (needle.empty() || from > hay.size() || hay.size() - from < needle.size())
        return std::string_view::npos;
    const bool jump = !is_ascii_alpha(needle[0]);
    for (size_t i = from; i + needle.size() <= hay.size(); ++i) {
        if (jump) {
            i = hay.find(needle[0], i);
            if (i == std::string_view::npos || i + needle.size() > hay.size())
                return std::string_view::npos;
        }
        if (plat::iequals_ascii(hay.substr(i, needle.size()), needle))
            return i;
    }
    return std::string_view::npos;
}

} // namespace html
