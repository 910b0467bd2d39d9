#include "html/charset.h"

#include "html/strings.h"
#include "platform/base/codepage.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include <sys/mman.h>

namespace html {

namespace {

// Blanks between a meta tag's attributes ('/' included, as in <meta/charset=...>).
bool is_attr_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '/'; }

struct MetaAttr {
    std::string name;
    std::string value;
};

// Reads one attribute of a tag starting at `i` (after blanks); returns false at the tag's end.
bool next_attribute(std::string_view s, size_t& i, MetaAttr& out)
{
    while (i < s.size() && is_attr_blank(s[i]))
        ++i;
    if (i >= s.size() || s[i] == '>')
        return false;
    out.name.clear();
    out.value.clear();
    while (i < s.size() && !is_attr_blank(s[i]) && s[i] != '=' && s[i] != '>')
        out.name += char(s[i] >= 'A' && s[i] <= 'Z' ? s[i] + 32 : s[i]), ++i;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '\f'))
        ++i;
    if (i >= s.size() || s[i] != '=')
        return true;
    ++i;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '\f'))
        ++i;
    if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
        char q = s[i++];
        while (i < s.size() && s[i] != q)
            out.value += s[i++];
        if (i < s.size())
            ++i;
    } else {
        while (i < s.size() && !(s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '\f')
            && s[i] != '>')
            out.value += s[i++];
    }
    return true;
}

void append_utf8(std::string& out, uint32_t cp)
{
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    out += plat::codepoint_to_utf8(char32_t(cp));
}

// Well-formed UTF-8 passes through; anything else becomes U+FFFD, one per bad byte.
std::string sanitize_utf8(std::string_view s)
{
    if (plat::is_valid_utf8(s))
        return std::string(s);
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = s[i];
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len > 0 && i + len <= s.size() && plat::is_valid_utf8(s.substr(i, len))) {
            out.append(s.substr(i, len));
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

std::string decode_utf16(std::string_view s, bool little)
{
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    auto unit = [&](size_t at) -> uint32_t {
        uint8_t a = uint8_t(s[at]), b = uint8_t(s[at + 1]);
        return little ? (uint32_t(b) << 8 | a) : (uint32_t(a) << 8 | b);
    };
    while (i + 1 < s.size()) {
        uint32_t u = unit(i);
        i += 2;
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size()) {
            uint32_t lo = unit(i);
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                i += 2;
                append_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
                continue;
            }
        }
        append_utf8(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
    }
    if (i < s.size())
        append_utf8(out, 0xFFFD);
    return out;
}

std::string decode_windows1252(std::string_view s)
{
    // 0x80..0x9F differ from Latin-1; 0 marks the five unassigned bytes.
    static const uint16_t high[32] = { 0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
        0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
        0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178 };
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        if (c < 0x80)
            out += char(c);
        else if (c < 0xA0)
            append_utf8(out, high[c - 0x80] ? high[c - 0x80] : 0xFFFD);
        else
            append_utf8(out, c);
    }
    return out;
}

// GBK as the platform's converter reads it, without a converter call per page: the two-byte
// codes come from a table that the converter fills once, a lead at a time; four-byte codes (rare
// on our pages) still go to the converter one by one. Bytes that start no character become U+FFFD
// one at a time (0x80 alone the euro sign), exactly as plat::gbk_to_utf8 has them.
class GbkTable {
public:
    // The table, built now when `build` is set; null when it is not built yet. Filling it costs
    // about as much as decoding 100 KB through the converter, so small pages (the home page at
    // start-up) do not build it.
    static const GbkTable* get(bool build)
    {
        static std::once_flag once;
        static std::unique_ptr<GbkTable> table;
        static std::atomic<bool> ready { false };
        if (!ready.load(std::memory_order_acquire)) {
            if (!build)
                return nullptr;
            std::call_once(once, [] {
                table.reset(new GbkTable);
                ready.store(true, std::memory_order_release);
            });
        }
        return table.get();
    }

    // False when the platform has no converter: only ASCII would be known, and the platform's own
    // reading of the other bytes is the one to follow.
    bool usable() const { return m_usable; }

    // The character of lead/trail, kAskConverter, or 0 when the pair is no character.
    uint16_t pair(unsigned char lead, unsigned char trail) const
    {
        return m_pairs[size_t(lead - kFirstLead) * kTrails + size_t(trail - kFirstTrail)];
    }

    static constexpr uint16_t kAskConverter = 0xFFFF;   // a noncharacter: no code maps to it
    static bool is_lead(unsigned char b) { return b >= kFirstLead && b <= kLastLead; }
    static bool is_trail(unsigned char b) { return b >= kFirstTrail && b <= kLastLead && b != 0x7F; }

private:
    static constexpr unsigned kFirstLead = 0x81, kLastLead = 0xFE, kFirstTrail = 0x40;
    static constexpr size_t kTrails = kLastLead - kFirstTrail + 1;

    GbkTable()
    {
        std::string codes;
        for (unsigned lead = kFirstLead; lead <= kLastLead; ++lead) {
            // All of a lead's codes in one call: when none of them fails (no U+FFFD comes out) and
            // one character comes out per code, they map in order.
            codes.clear();
            for (unsigned trail = kFirstTrail; trail <= kLastLead; ++trail)
                if (trail != 0x7F)
                    codes += {char(lead), char(trail)};
            std::u32string chars = plat::utf8_to_u32(plat::gbk_to_utf8(codes));
            bool whole = chars.size() == codes.size() / 2 && chars.find(U'\xFFFD') == std::u32string::npos;
            size_t k = 0;
            for (unsigned trail = kFirstTrail; trail <= kLastLead; ++trail) {
                if (trail == 0x7F)
                    continue;
                char32_t c = 0;
                if (whole) {
                    c = chars[k++];
                } else {
                    // One code alone: a code that is no character comes out as U+FFFD followed by
                    // its trail byte read again, never as a single character.
                    const char pair[2] = { char(lead), char(trail) };
                    std::u32string one = plat::utf8_to_u32(plat::gbk_to_utf8(std::string_view(pair, 2)));
                    if (one.size() == 1)
                        c = one[0];
                }
                uint16_t& slot = m_pairs[size_t(lead - kFirstLead) * kTrails + (trail - kFirstTrail)];
                slot = c == 0 ? 0 : (c >= 0xFFFF ? kAskConverter : uint16_t(c));
                m_usable = m_usable || slot != 0;
            }
        }
    }

    std::array<uint16_t, (kLastLead - kFirstLead + 1) * kTrails> m_pairs {};
    bool m_usable { false };
};

// A buffer of many megabytes (a page of years of history) is asked to be backed by large pages:
// first touching it a small page at a time costs more than decoding into it.
void advise_large_buffer(std::string& buffer)
{
    constexpr uintptr_t kLarge = uintptr_t(2) << 20;
    if (buffer.capacity() < 4 * kLarge)
        return;
    uintptr_t from = (reinterpret_cast<uintptr_t>(buffer.data()) + kLarge - 1) & ~(kLarge - 1);
    uintptr_t to = (reinterpret_cast<uintptr_t>(buffer.data()) + buffer.capacity()) & ~(kLarge - 1);
    if (to > from)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

// Writes the character at `w` (room for three bytes); returns the end of what it wrote.
char* put_bmp_utf8(char* w, uint16_t c)
{
    if (c < 0x80) {
        *w++ = char(c);
    } else if (c < 0x800) {
        *w++ = char(0xC0 | (c >> 6));
        *w++ = char(0x80 | (c & 0x3F));
    } else {
        *w++ = char(0xE0 | (c >> 12));
        *w++ = char(0x80 | ((c >> 6) & 0x3F));
        *w++ = char(0x80 | (c & 0x3F));
    }
    return w;
}

// A string written through a pointer: room is made before each write, the string is cut to what
// was written at the end.
class Utf8Out {
public:
    explicit Utf8Out(size_t expected)
    {
        m_out.reserve(expected);
        advise_large_buffer(m_out);
        m_out.resize(expected);
        m_w = m_out.data();
    }
    // Room for `n` more bytes at the returned pointer; `done` says where the writing ended.
    char* room(size_t n)
    {
        size_t at = size_t(m_w - m_out.data());
        if (m_out.size() - at < n) {
            m_out.resize(std::max(m_out.size() * 2, at + n));
            m_w = m_out.data() + at;
        }
        return m_w;
    }
    void done(char* w) { m_w = w; }
    void put(std::string_view v)
    {
        char* w = room(v.size());
        std::memcpy(w, v.data(), v.size());
        m_w = w + v.size();
    }
    std::string take()
    {
        m_out.resize(size_t(m_w - m_out.data()));
        return std::move(m_out);
    }

private:
    std::string m_out;
    char* m_w { nullptr };
};

// Lead, digit, lead, digit: the form of a four-byte code.
bool is_four_byte_form(std::string_view s, size_t i)
{
    return i + 3 < s.size() && GbkTable::is_lead(static_cast<unsigned char>(s[i])) && s[i + 1] >= '0'
        && s[i + 1] <= '9' && GbkTable::is_lead(static_cast<unsigned char>(s[i + 2])) && s[i + 3] >= '0'
        && s[i + 3] <= '9';
}

constexpr size_t kMaxFourByteRun = 4096;

std::string decode_gbk(std::string_view s)
{
    constexpr size_t kWorthTheTable = 32 * 1024;
    const GbkTable* found = GbkTable::get(s.size() >= kWorthTheTable);
    if (!found || !found->usable())
        return plat::gbk_to_utf8(s);
    const GbkTable& table = *found;
    // Two bytes make at most three of UTF-8: room for a page of Chinese text.
    Utf8Out out(s.size() + s.size() / 2 + 16);
    size_t i = 0;
    const size_t n = s.size();
    // The input a stretch at a time. No byte read through the table makes more than three bytes of
    // UTF-8, so room for three times the rest of the stretch (and a code running past its end) is
    // made once, and again only after the converter's output.
    constexpr size_t kStretch = 1024;
    constexpr size_t kPastTheEnd = 12;
    while (i < n) {
        const size_t stop = std::min(n, i + kStretch);
        char* w = out.room(3 * (stop - i) + kPastTheEnd);
        auto put_converted = [&](std::string_view utf8) {
            out.done(w);
            out.put(utf8);
            w = out.room(3 * (stop > i ? stop - i : 0) + kPastTheEnd);
        };
        while (i < stop) {
            auto b = static_cast<unsigned char>(s[i]);
            if (b < 0x80) {
                size_t end = i + 1;
                // Eight bytes at a time while none has its top bit set.
                while (end + 8 <= stop) {
                    uint64_t word;
                    std::memcpy(&word, s.data() + end, 8);
                    if (word & 0x8080808080808080ull)
                        break;
                    end += 8;
                }
                while (end < stop && static_cast<unsigned char>(s[end]) < 0x80)
                    ++end;
                std::memcpy(w, s.data() + i, end - i);
                w += end - i;
                i = end;
                continue;
            }
            if (GbkTable::is_lead(b) && i + 1 < n) {
                auto t = static_cast<unsigned char>(s[i + 1]);
                if (GbkTable::is_trail(t)) {
                    uint16_t c = table.pair(b, t);
                    if (c == GbkTable::kAskConverter) {
                        std::string one = plat::gbk_to_utf8(s.substr(i, 2));
                        i += 2;
                        put_converted(one);
                        continue;
                    }
                    if (c != 0) {
                        w = put_bmp_utf8(w, c);
                        i += 2;
                        continue;
                    }
                } else if (is_four_byte_form(s, i)) {
                    // A run of four-byte codes goes to the converter in one call when each of them
                    // reads as one character (none comes out as U+FFFD); else the first alone, which
                    // reads as one character or not at all.
                    size_t end = i + 4;
                    while (end - i < kMaxFourByteRun && is_four_byte_form(s, end))
                        end += 4;
                    if (end - i > 4) {
                        std::string run = plat::gbk_to_utf8(s.substr(i, end - i));
                        std::u32string chars = plat::utf8_to_u32(run);
                        if (chars.size() == (end - i) / 4 && chars.find(U'\xFFFD') == std::u32string::npos) {
                            i = end;
                            put_converted(run);
                            continue;
                        }
                    }
                    std::string one = plat::gbk_to_utf8(s.substr(i, 4));
                    if (plat::utf8_to_u32(one).size() == 1) {
                        i += 4;
                        put_converted(one);
                        continue;
                    }
                }
            }
            // Bytes that start no character: U+FFFD each, 0x80 alone the euro sign.
            const char* bad = b == 0x80 ? "\xE2\x82\xAC" : "\xEF\xBF\xBD";
            std::memcpy(w, bad, 3);
            w += 3;
            ++i;
        }
        out.done(w);
    }
    return out.take();
}

} // namespace

const char* charset_name(Charset cs)
{
    switch (cs) {
    case Charset::Gbk: return "gbk";
    case Charset::Utf8: return "utf-8";
    case Charset::Utf16Le: return "utf-16le";
    case Charset::Utf16Be: return "utf-16be";
    case Charset::Windows1252: return "windows-1252";
    }
    return "gbk";
}

bool charset_from_label(std::string_view label, Charset& out)
{
    std::string l = plat::ascii_lower(trim(label));
    static const char* const utf8[] = { "utf-8", "utf8", "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8",
        "x-unicode20utf8" };
    static const char* const gbk[] = { "gbk", "gb2312", "gb_2312", "gb_2312-80", "chinese", "csgb2312",
        "csiso58gb231280", "iso-ir-58", "x-gbk", "gb18030", "cp936", "windows-936", "ms936", "euc-cn" };
    static const char* const latin[] = { "windows-1252", "iso-8859-1", "latin1", "l1", "us-ascii", "ascii",
        "iso8859-1", "iso_8859-1", "cp1252", "x-cp1252", "ansi_x3.4-1968" };
    for (const char* k : utf8)
        if (l == k)
            return out = Charset::Utf8, true;
    for (const char* k : gbk)
        if (l == k)
            return out = Charset::Gbk, true;
    for (const char* k : latin)
        if (l == k)
            return out = Charset::Windows1252, true;
    // A page that declares UTF-16 in its own (ASCII-readable) bytes cannot really be UTF-16.
    if (l == "utf-16" || l == "utf-16le" || l == "utf-16be")
        return out = Charset::Utf8, true;
    return false;
}

std::string charset_from_content_type(std::string_view content)
{
    size_t i = 0;
    while (true) {
        size_t at = std::string_view::npos;
        for (size_t k = i; k + 7 <= content.size(); ++k) {
            if (plat::iequals_ascii(content.substr(k, 7), "charset")) {
                at = k;
                break;
            }
        }
        if (at == std::string_view::npos)
            return {};
        size_t j = at + 7;
        while (j < content.size() && (content[j] == ' ' || content[j] == '\t'))
            ++j;
        if (j >= content.size() || content[j] != '=') {
            i = at + 7;
            continue;
        }
        ++j;
        while (j < content.size() && (content[j] == ' ' || content[j] == '\t'))
            ++j;
        char q = 0;
        if (j < content.size() && (content[j] == '"' || content[j] == '\''))
            q = content[j++];
        size_t end = j;
        while (end < content.size() && (q ? content[end] != q : (content[end] != ';' && content[end] != ' ')))
            ++end;
        return std::string(content.substr(j, end - j));
    }
}

Charset detect_charset(std::string_view bytes)
{
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return Charset::Utf8;
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE")
        return Charset::Utf16Le;
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF")
        return Charset::Utf16Be;

    std::string_view head = bytes.substr(0, std::min<size_t>(bytes.size(), 4096));
    size_t i = 0;
    while (i < head.size()) {
        size_t lt = head.find('<', i);
        if (lt == std::string_view::npos)
            break;
        std::string_view rest = head.substr(lt);
        if (starts_with_ci(rest, "<!--")) {
            size_t end = head.find("-->", lt + 4);
            if (end == std::string_view::npos)
                break;
            i = end + 3;
            continue;
        }
        if (starts_with_ci(rest, "<meta") && rest.size() > 5 && is_attr_blank(rest[5])) {
            size_t k = lt + 5;
            MetaAttr a;
            bool http_equiv = false;
            std::string charset;
            std::string content;
            while (next_attribute(head, k, a)) {
                if (a.name == "charset" && charset.empty())
                    charset = a.value;
                else if (a.name == "http-equiv" && plat::iequals_ascii(trim(a.value), "content-type"))
                    http_equiv = true;
                else if (a.name == "content" && content.empty())
                    content = a.value;
            }
            if (charset.empty() && http_equiv)
                charset = charset_from_content_type(content);
            Charset cs;
            if (!charset.empty() && charset_from_label(charset, cs))
                return cs;
            i = k;
            continue;
        }
        i = lt + 1;
    }
    return Charset::Gbk;
}

std::string decode_to_utf8(std::string_view bytes, Charset cs)
{
    switch (cs) {
    case Charset::Utf8:
        if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
            bytes.remove_prefix(3);
        return sanitize_utf8(bytes);
    case Charset::Utf16Le:
    case Charset::Utf16Be:
        if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF"))
            bytes.remove_prefix(2);
        return decode_utf16(bytes, cs == Charset::Utf16Le);
    case Charset::Windows1252:
        return decode_windows1252(bytes);
    case Charset::Gbk:
        break;
    }
    return decode_gbk(bytes);
}

} // namespace html
