/*
 * Cuts a file's bytes into lines and looks up tagged values within one line. SplitLines gives
 * owned strings, while the lookups and Trim return views into the text they were given, so that
 * text must outlive them. A lookup keeps a missing tag (nullopt) apart from an unclosed one (empty
 * view).
 */
#include "core/CTagLine.h"

#include <climits>

namespace {
constexpr size_t kMaxLineBytes = 1022;

bool IsSpace(char c)
{
    // GBK bytes can be negative as char, which isspace must not be given.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
} // namespace

std::vector<std::string> CTagLine::SplitLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::string line;
    auto finish = [&] {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        lines.push_back(std::move(line));
        line.clear();
    };
    // `counted` follows what a text-mode read would hold: CR LF arrives as one LF.
    size_t counted = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        line += c;
        ++counted;
        // A line of exactly 1022 bytes is cut before its line end is seen, so that LF then yields
        // an extra empty line.
        if (c == '\n' || counted == kMaxLineBytes) {
            finish();
            counted = 0;
        }
    }
    if (!line.empty())
        finish();
    return lines;
}

size_t CTagLine::Position(std::string_view name, size_t from) const
{
    if (from > m_line.size())
        return std::string_view::npos;
    // The colon in the key keeps a search for "id" from matching "<idx:".
    std::string key = "<" + std::string(name) + ":";
    return m_line.find(key, from);
}

std::optional<std::string_view> CTagLine::Value(std::string_view name, size_t from) const
{
    size_t at = Position(name, from);
    if (at == std::string_view::npos)
        return std::nullopt;
    // The 2 covers '<' and ':'; in "<id:7>" start is 4 and close is 5, giving "7".
    size_t start = at + name.size() + 2;
    size_t close = m_line.find('>', at);
    if (close == std::string_view::npos)
        return std::string_view();
    return m_line.substr(start, close - start);
}

std::optional<std::string_view> CTagLine::ValueToLastClose(std::string_view name) const
{
    size_t at = Position(name);
    if (at == std::string_view::npos)
        return std::nullopt;
    size_t start = at + name.size() + 2;
    size_t close = m_line.rfind('>');
    // In "<a:1><b:2" the last '>' lies before the value of b, and close - start would wrap around.
    if (close == std::string_view::npos || close < start)
        return std::string_view();
    return m_line.substr(start, close - start);
}

std::optional<std::string_view> CTagLine::ValueAfterPrefix(std::string_view prefix, size_t skip) const
{
    size_t at = m_line.find("<" + std::string(prefix));
    if (at == std::string_view::npos)
        return std::nullopt;
    // With prefix "tmindex" and skip 9, "<tmindex:5>" gives "5", while "<tmindex>5" closes before
    // start and gives an empty view.
    size_t start = std::min(at + skip, m_line.size());
    size_t close = m_line.find('>', at);
    if (close == std::string_view::npos || close < start)
        return std::string_view();
    return m_line.substr(start, close - start);
}

int CTagLine::ToInt(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // The cap is one above INT_MAX so that -2147483648 survives the negation below; a positive
        // value is cut to INT_MAX afterwards.
        if (value > (long long)INT_MAX + 1)
            value = (long long)INT_MAX + 1; // saturate; more digits change nothing
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

std::string_view CTagLine::Trim(std::string_view text)
{
    size_t b = 0, e = text.size();
    while (b < e && IsSpace(text[b]))
        ++b;
    while (e > b && IsSpace(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}
