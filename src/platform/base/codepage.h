#pragma once
// Text is UTF-8 inside the program; files the program shares with the outside world hold GBK
// (code page 936). These convert at that boundary.
#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

// GBK (read as GB18030, its superset) to UTF-8. Bytes that do not decode become U+FFFD, one per
// bad byte; a lone 0x80 is the euro sign, as in code page 936. Never fails.
std::string gbk_to_utf8(std::string_view gbk);
// UTF-8 to GBK. Characters GBK lacks become '?' (those GB18030 gives a two-byte code in the GBK
// range keep it, so that whatever gbk_to_utf8 read from two bytes is written back the same);
// malformed UTF-8 bytes become '?', one per byte.
std::string utf8_to_gbk(std::string_view utf8);
// True when the bytes are well-formed UTF-8.
bool is_valid_utf8(std::string_view s);

// Lower-cases ASCII letters of GBK text, leaving both bytes of every double-byte character alone
// (a trail byte can be 0x41..0x5A).
std::string gbk_ascii_lower(std::string_view gbk);
// Bytes of the GBK (or GB18030 four-byte) character starting at gbk[i]: 1, 2 or 4; 0 past the end.
// A lead byte without a valid trail counts as one byte.
size_t gbk_char_length(std::string_view gbk, size_t i);
// The longest prefix of at most max_bytes bytes that does not split a character.
size_t gbk_cut(std::string_view gbk, size_t max_bytes);
// The same for UTF-8 text (non-ASCII bytes are never ASCII letters there).
std::string ascii_lower(std::string_view s);
// Case-insensitive comparison of ASCII letters only.
bool iequals_ascii(std::string_view a, std::string_view b);

// Decoding helpers for text input and drawing.
std::u32string utf8_to_u32(std::string_view utf8);
std::string u32_to_utf8(std::u32string_view s);
std::string codepoint_to_utf8(char32_t c);

} // namespace plat
