// UTF-8 helpers shared by text drawing and text input.
#include "platform/base/codepage.h"
#include "platform/base/utf8_decode.h"

namespace plat {

// Surrogates and values past U+10FFFF are replaced before encoding, so whatever comes in, the
// result is one to four bytes of valid UTF-8.
std::string codepoint_to_utf8(char32_t c)
{
    std::string out;
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Four, six and six bits go into the three bytes: U+4E2D becomes E4 B8 AD.
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

// Needs i < s.size(), because the lead byte is read without a check.
char32_t detail::next_codepoint(std::string_view s, size_t& i, bool& ok)
{
    unsigned char b = s[i];
    ok = true;
    if (b < 0x80) {
        ++i;
        return b;
    }
    int len = 0;
    char32_t c = 0;
    // The smallest value that needs this length; C0 80 decodes to 0, below 0x80, and is refused as
    // overlong.
    char32_t min = 0;
    if ((b & 0xE0) == 0xC0) {
        len = 2;
        c = b & 0x1F;
        min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3;
        c = b & 0x0F;
        min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4;
        c = b & 0x07;
        min = 0x10000;
    } else {
        ++i;
        ok = false;
        return 0xFFFD;
    }
    // Only the lead byte is skipped, so a text ending in E4 B8 gives two U+FFFD, one for each
    // byte.
    if (i + len > s.size()) {
        ++i;
        ok = false;
        return 0xFFFD;
    }
    for (int k = 1; k < len; ++k) {
        unsigned char t = s[i + k];
        if ((t & 0xC0) != 0x80) {
            ++i;
            ok = false;
            return 0xFFFD;
        }
        c = (c << 6) | (t & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        ok = false;
        return 0xFFFD;
    }
    i += len;
    return c;
}

std::u32string utf8_to_u32(std::string_view utf8)
{
    std::u32string out;
    // Each code point takes at least one byte, so this is an upper bound and the string never
    // grows again.
    out.reserve(utf8.size());
    bool ok;
    for (size_t i = 0; i < utf8.size();)
        out += detail::next_codepoint(utf8, i, ok);
    return out;
}

bool is_valid_utf8(std::string_view s)
{
    bool ok = true;
    // Stops at the first malformed sequence; empty text counts as valid.
    for (size_t i = 0; i < s.size() && ok;)
        detail::next_codepoint(s, i, ok);
    return ok;
}

std::string u32_to_utf8(std::u32string_view s)
{
    std::string out;
    // A lower bound, exact only for ASCII; longer characters may make the string grow.
    out.reserve(s.size());
    for (char32_t c : s)
        out += codepoint_to_utf8(c);
    return out;
}

} // namespace plat
