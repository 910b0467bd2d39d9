#pragma once
// Inside the platform layer: the one UTF-8 decoder behind the converters of codepage.cpp and
// utf8.cpp.
#include <cstddef>
#include <string_view>

namespace plat::detail {

// Decodes the code point at s[i] and moves i past it. A malformed sequence (a bad lead or trail
// byte, one cut short, an overlong form, a surrogate, a value past U+10FFFF) gives U+FFFD, moves
// one byte and sets ok to false.
char32_t next_codepoint(std::string_view s, size_t& i, bool& ok);

} // namespace plat::detail
