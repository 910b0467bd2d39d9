/*
 * Small parsing helpers for script text: a number reader that saturates, a comma splitter and a
 * name comparison that ignores ASCII case.
 */
#include "engine/ScriptText.h"

#include "platform/base/codepage.h"

#include <climits>
#include <cstdint>

int ScriptAtoi(std::string_view s)
{
    size_t i = 0;
    // The C library's white space: blank, tab, line feed, vertical tab, form feed, carriage return.
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    int64_t value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        value = value * 10 + (s[i] - '0');
        // Capped at 2147483648 after each digit, so long input cannot overflow; negated, that is
        // exactly INT_MIN, while a positive value drops to INT_MAX.
        if (value > int64_t(INT_MAX) + 1)
            value = int64_t(INT_MAX) + 1;
    }
    if (negative)
        return int(-value);
    return value > INT_MAX ? INT_MAX : int(value);
}

// Keeps empty fields: "a,,b" gives three parts and empty input gives one. The parts point into the
// caller's text, which must outlive them.
std::vector<std::string_view> SplitCommas(std::string_view s)
{
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t comma = s.find(',', start);
        if (comma == std::string_view::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, comma - start));
        start = comma + 1;
    }
}

bool ScriptNameEquals(std::string_view a, std::string_view b)
{
    return plat::iequals_ascii(a, b);
}
