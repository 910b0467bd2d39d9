// GBK <-> UTF-8 through iconv, and ASCII-only case folding that respects double-byte characters.
#include "platform/base/codepage.h"
#include "platform/base/utf8_decode.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace plat {

namespace {

// One iconv descriptor per direction and thread: iconv_t keeps shift state and is not thread-safe,
// and opening one costs far more than a short conversion.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) { }
    ~Converter()
    {
        if (ok())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return m_cd != iconv_t(-1); }

    // Converts as much of [in, in+left) as it can, appending to out. Returns 0 when all input was
    // consumed, else the errno that stopped it (EILSEQ or EINVAL) with in/left at the bad byte.
    int run(const char*& in, size_t& left, std::string& out)
    {
        char buf[4096];
        while (left > 0) {
            char* src = const_cast<char*>(in);
            char* dst = buf;
            size_t room = sizeof buf;
            size_t r = iconv(m_cd, &src, &left, &dst, &room);
            int err = r == size_t(-1) ? errno : 0;
            in = src;
            out.append(buf, size_t(dst - buf));
            if (err == E2BIG)
                continue;
            if (err != 0) {
                iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
                return err;
            }
        }
        // Flush any pending shift state (none for these encodings, but cheap and correct).
        char* dst = buf;
        size_t room = sizeof buf;
        iconv(m_cd, nullptr, nullptr, &dst, &room);
        out.append(buf, size_t(dst - buf));
        return 0;
    }

    void reset() { iconv(m_cd, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t m_cd;
};

Converter& gbk_decoder()
{
    thread_local Converter c("UTF-8", "GB18030");
    return c;
}

Converter& gbk_encoder()
{
    thread_local Converter c("GBK", "UTF-8");
    return c;
}

// For the few characters that GB18030 gives two-byte codes inside the GBK range but the GBK table
// lacks (user-defined area, vertical forms, radicals): without it they would not survive a
// round trip through a file.
Converter& gb18030_encoder()
{
    thread_local Converter c("GB18030", "UTF-8");
    return c;
}

constexpr const char* kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at s[i], or 0 when the bytes there are malformed.
size_t utf8_sequence_length(std::string_view s, size_t i)
{
    size_t next = i;
    bool ok = true;
    detail::next_codepoint(s, next, ok);
    return ok ? next - i : 0;
}

bool is_gbk_lead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool is_gbk_trail(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

} // namespace

std::string gbk_to_utf8(std::string_view gbk)
{
    std::string out;
    out.reserve(gbk.size() + gbk.size() / 2);
    Converter& c = gbk_decoder();
    if (!c.ok()) {
        // Without the converter only ASCII is known.
        for (unsigned char b : gbk) {
            if (b < 0x80)
                out += char(b);
            else
                out += kReplacement;
        }
        return out;
    }
    c.reset();
    const char* in = gbk.data();
    size_t left = gbk.size();
    while (left > 0) {
        if (c.run(in, left, out) == 0)
            break;
        // A byte that starts no valid character: replace it alone, so that an ASCII byte after a
        // stray lead byte survives. 0x80 alone is the euro sign in code page 936 (and what the
        // GBK encoder writes for it), though GB18030 has no single-byte meaning for it.
        out += static_cast<unsigned char>(*in) == 0x80 ? "\xE2\x82\xAC" : kReplacement;
        ++in;
        --left;
    }
    return out;
}

std::string utf8_to_gbk(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    Converter& c = gbk_encoder();
    if (!c.ok()) {
        for (unsigned char b : utf8)
            out += b < 0x80 ? char(b) : '?';
        return out;
    }
    c.reset();
    const char* in = utf8.data();
    size_t left = utf8.size();
    while (left > 0) {
        if (c.run(in, left, out) == 0)
            break;
        // Either a character GBK lacks (skip the whole character) or a malformed byte (skip it).
        size_t pos = size_t(in - utf8.data());
        size_t len = utf8_sequence_length(utf8, pos);
        if (len == 0)
            len = 1;
        len = std::min(len, left);
        std::string two;
        if (len > 1 && gb18030_encoder().ok()) {
            const char* one = in;
            size_t one_left = len;
            gb18030_encoder().reset();
            if (gb18030_encoder().run(one, one_left, two) != 0 || two.size() != 2)
                two.clear();
        }
        out += two.empty() ? std::string("?") : two;
        in += len;
        left -= len;
    }
    return out;
}

size_t gbk_char_length(std::string_view gbk, size_t i)
{
    if (i >= gbk.size())
        return 0;
    unsigned char b = gbk[i];
    if (!is_gbk_lead(b) || i + 1 >= gbk.size())
        return 1;
    unsigned char t = gbk[i + 1];
    if (is_gbk_trail(t))
        return 2;
    // GB18030 four-byte form: lead, digit, lead, digit.
    if (t >= 0x30 && t <= 0x39 && i + 3 < gbk.size() && is_gbk_lead(gbk[i + 2])
        && static_cast<unsigned char>(gbk[i + 3]) >= 0x30 && static_cast<unsigned char>(gbk[i + 3]) <= 0x39)
        return 4;
    return 1;
}

size_t gbk_cut(std::string_view gbk, size_t max_bytes)
{
    if (max_bytes >= gbk.size())
        return gbk.size();
    size_t i = 0;
    while (i < gbk.size()) {
        size_t n = gbk_char_length(gbk, i);
        if (i + n > max_bytes)
            break;
        i += n;
    }
    return i;
}

std::string gbk_ascii_lower(std::string_view gbk)
{
    std::string out(gbk);
    size_t i = 0;
    while (i < out.size()) {
        size_t n = gbk_char_length(out, i);
        if (n == 1) {
            char ch = out[i];
            if (ch >= 'A' && ch <= 'Z')
                out[i] = char(ch - 'A' + 'a');
        }
        i += n;
    }
    return out;
}

std::string ascii_lower(std::string_view s)
{
    std::string out(s);
    for (char& ch : out) {
        if (ch >= 'A' && ch <= 'Z')
            ch = char(ch - 'A' + 'a');
    }
    return out;
}

bool iequals_ascii(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace plat
