#pragma once
// Small readers shared by the frame script and the demonstration script. Both files were read with
// the C library's number conversion, so numbers follow its rules here too: leading white space
// skipped, an optional sign, then decimal digits up to the first other character; no digits give 0.
// Out-of-range values saturate instead of overflowing.
#include <string_view>
#include <vector>

// The number at the start of s, by the rules above.
int ScriptAtoi(std::string_view s);

// The pieces of s between commas (n commas give n + 1 pieces).
std::vector<std::string_view> SplitCommas(std::string_view s);

// Lower-case ASCII comparison of a keyword or key name.
bool ScriptNameEquals(std::string_view a, std::string_view b);
