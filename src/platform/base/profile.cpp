// Profile (INI) files with the window system's rules. Parsing works on the GBK bytes and is aware
// of double-byte characters, because a trail byte can be ']' or an ASCII letter.
#include "platform/base/profile.h"

#include "platform/base/codepage.h"
#include "platform/base/files.h"

#include <climits>

namespace plat {

namespace {

// Anything bigger is not a profile this program wrote; it reads as empty and is never rewritten.
constexpr size_t kMaxProfileBytes = 16u << 20;

struct Line {
    size_t begin { 0 };   // first byte of the line
    size_t end { 0 };     // end of the content, where the line end starts
    size_t next { 0 };    // first byte after the line end
};

// Calls f(line) for each line. A line ends at CR or LF; the line end is any run of CRs followed by
// an optional LF, which covers CR LF, LF, CR and the CR CR LF that text-mode writes of CR LF give.
template<class F>
void for_each_line(std::string_view text, F&& f)
{
    size_t i = 0;
    while (i < text.size()) {
        Line line;
        line.begin = i;
        size_t e = text.find_first_of("\r\n", i);
        if (e == std::string_view::npos)
            e = text.size();
        line.end = e;
        while (e < text.size() && text[e] == '\r')
            ++e;
        if (e < text.size() && text[e] == '\n')
            ++e;
        line.next = e;
        if (!f(line))
            return;
        i = e;
    }
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s)
{
    while (!s.empty() && is_blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Position of the single-byte character c, skipping double-byte characters.
size_t find_gbk(std::string_view s, char c)
{
    for (size_t i = 0; i < s.size();) {
        size_t n = gbk_char_length(s, i);
        if (n == 1 && s[i] == c)
            return i;
        i += n;
    }
    return std::string_view::npos;
}

std::string_view unquote(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

enum class Kind { Other, Section, Key };

struct Parsed {
    Kind kind { Kind::Other };
    std::string_view name;    // section name or key, trimmed
    std::string_view value;   // trimmed and unquoted
};

Parsed classify(std::string_view line)
{
    Parsed p;
    std::string_view s = trim(line);
    if (s.empty() || s.front() == ';')
        return p;
    if (s.front() == '[') {
        // A header without its ']' still opens a section named by the rest of the line, so that
        // its keys do not leak into the section before it.
        size_t close = find_gbk(s, ']');
        p.kind = Kind::Section;
        p.name = trim(s.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        return p;
    }
    size_t eq = find_gbk(s, '=');
    if (eq == std::string_view::npos)
        return p;
    p.name = trim(s.substr(0, eq));
    if (p.name.empty())
        return p;
    p.kind = Kind::Key;
    p.value = unquote(trim(s.substr(eq + 1)));
    return p;
}

bool same_name(std::string_view a_gbk, std::string_view b_gbk) { return gbk_ascii_lower(a_gbk) == gbk_ascii_lower(b_gbk); }

// The raw GBK value of key in the first section named `section`.
std::optional<std::string_view> find_raw(std::string_view text, std::string_view section, std::string_view key)
{
    std::string want_section = gbk_ascii_lower(trim(section));
    std::string want_key = gbk_ascii_lower(trim(key));
    std::optional<std::string_view> found;
    bool in_section = false;
    bool seen_section = false;
    for_each_line(text, [&](const Line& line) {
        Parsed p = classify(text.substr(line.begin, line.end - line.begin));
        if (p.kind == Kind::Section) {
            if (in_section)
                return false;
            if (!seen_section && gbk_ascii_lower(p.name) == want_section)
                in_section = seen_section = true;
            return true;
        }
        if (in_section && p.kind == Kind::Key && gbk_ascii_lower(p.name) == want_key) {
            found = p.value;
            return false;
        }
        return true;
    });
    return found;
}

std::string read_profile_bytes(const std::string& path)
{
    return read_file(path, kMaxProfileBytes).value_or(std::string());
}

std::string_view rtrim(std::string_view s)
{
    while (!s.empty() && is_blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string one_line(std::string_view s)
{
    std::string out(s);
    for (char& c : out) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return out;
}

} // namespace

Profile Profile::parse(std::string_view gbk_text)
{
    Profile profile;
    if (gbk_text.size() > kMaxProfileBytes)
        return profile;
    Section* current = nullptr;
    for_each_line(gbk_text, [&](const Line& line) {
        Parsed p = classify(gbk_text.substr(line.begin, line.end - line.begin));
        if (p.kind == Kind::Section) {
            profile.m_sections.push_back({ gbk_to_utf8(p.name), {} });
            current = &profile.m_sections.back();
        } else if (p.kind == Kind::Key && current) {
            current->entries.push_back({ gbk_to_utf8(p.name), gbk_to_utf8(p.value) });
        }
        return true;
    });
    return profile;
}

Profile Profile::load(const std::string& path) { return parse(read_profile_bytes(path)); }

std::optional<std::string> Profile::get(std::string_view section, std::string_view key) const
{
    section = trim(section);
    key = trim(key);
    for (const Section& s : m_sections) {
        if (!iequals_ascii(s.name, section))
            continue;
        // Only the first section of a name counts, even when a later one has the key.
        for (const Entry& e : s.entries) {
            if (iequals_ascii(e.key, key))
                return e.value;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::string Profile::get_string(std::string_view section, std::string_view key, std::string_view def) const
{
    if (auto v = get(section, key))
        return *v;
    return std::string(def);
}

int Profile::get_int(std::string_view section, std::string_view key, int def) const
{
    if (auto v = get(section, key))
        return parse_int_prefix(*v, def);
    return def;
}

bool Profile::has_section(std::string_view section) const
{
    section = trim(section);
    for (const Section& s : m_sections) {
        if (iequals_ascii(s.name, section))
            return true;
    }
    return false;
}

int parse_int_prefix(std::string_view s, int def)
{
    size_t i = 0;
    while (i < s.size() && is_blank(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i >= s.size() || s[i] < '0' || s[i] > '9')
        return def;
    long long v = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        if (v > limit)
            v = limit; // saturate, and keep reading so the loop stays simple
    }
    return int(negative ? -v : v);
}

std::string get_private_profile_string(std::string_view section, std::string_view key, std::string_view def,
    size_t buffer_chars, const std::string& path)
{
    if (buffer_chars == 0)
        return {};
    std::string text = read_profile_bytes(path);
    auto raw = find_raw(text, utf8_to_gbk(section), utf8_to_gbk(key));
    // The default loses its trailing blanks, as the window system's call does.
    std::string gbk = raw ? std::string(*raw) : utf8_to_gbk(rtrim(def));
    gbk.resize(gbk_cut(gbk, buffer_chars - 1));
    return gbk_to_utf8(gbk);
}

int get_private_profile_int(std::string_view section, std::string_view key, int def, const std::string& path)
{
    std::string text = read_profile_bytes(path);
    auto raw = find_raw(text, utf8_to_gbk(section), utf8_to_gbk(key));
    return raw ? parse_int_prefix(*raw, def) : def;
}

std::optional<std::string> profile_with_value(std::string_view gbk_text, std::string_view section, std::string_view key,
    std::string_view value)
{
    std::string sec = utf8_to_gbk(trim(section));
    std::string k = utf8_to_gbk(trim(key));
    std::string v = utf8_to_gbk(one_line(value));
    // Names that could not be read back as written are refused rather than stored wrongly.
    if (sec.find_first_of("\r\n") != std::string::npos || find_gbk(sec, ']') != std::string::npos)
        return std::nullopt;
    if (k.empty() || k.find_first_of("\r\n=") != std::string::npos || k.front() == '[' || k.front() == ';')
        return std::nullopt;

    std::string text(gbk_text);
    std::string key_line = k + "=" + v;
    bool in_section = false;
    bool seen_section = false;
    bool replaced = false;
    const Line* after = nullptr;
    Line last_of_section;
    for_each_line(text, [&](const Line& line) {
        Parsed p = classify(std::string_view(text).substr(line.begin, line.end - line.begin));
        if (p.kind == Kind::Section) {
            if (in_section)
                return false;
            if (!seen_section && same_name(p.name, sec)) {
                in_section = seen_section = true;
                last_of_section = line;
                after = &last_of_section;
            }
            return true;
        }
        if (in_section && p.kind == Kind::Key) {
            if (same_name(p.name, k)) {
                text.replace(line.begin, line.end - line.begin, key_line);
                replaced = true;
                return false;
            }
            last_of_section = line;
        }
        return true;
    });
    if (replaced)
        return text;
    if (after) {
        // After the section's last key (or its header), before any comments or blank lines.
        if (after->next == after->end)
            text.insert(after->next, "\r\n" + key_line + "\r\n");
        else
            text.insert(after->next, key_line + "\r\n");
        return text;
    }
    if (!text.empty() && text.back() != '\n' && text.back() != '\r')
        text += "\r\n";
    text += "[" + sec + "]\r\n" + key_line + "\r\n";
    return text;
}

bool write_private_profile_string(std::string_view section, std::string_view key, std::string_view value,
    const std::string& path)
{
    std::string text;
    if (resolve_path(path)) {
        auto bytes = read_file(path, kMaxProfileBytes);
        if (!bytes)
            return false; // unreadable or too big: never replace what we could not read
        text = std::move(*bytes);
    }
    auto updated = profile_with_value(text, section, key, value);
    if (!updated)
        return false;
    if (*updated == text && resolve_path(path))
        return true;
    return write_file_atomic(path, *updated);
}

} // namespace plat
