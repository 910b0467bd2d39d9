#pragma once

#include "platform/codepage.h"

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

} // namespace html
