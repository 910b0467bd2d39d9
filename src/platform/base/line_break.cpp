/*
 * Decides from neighbouring characters alone where text may wrap, keeping no state. For a position
 * in a text, can_break_line_at hands two adjacent characters to can_break_line_before; when blanks
 * lie ahead, it walks back over them and asks can_break_line_across_blanks about the characters on
 * either side.
 */
#include "platform/base/line_break.h"

namespace plat {

namespace {

bool breaks_around(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool is_line_end(char32_t c) { return c == U'\r' || c == U'\n'; }

} // namespace

bool no_break_before(char32_t c)
{
    static constexpr std::u32string_view closers
        = U"，。、；：？！）》」』】〕〉〗〙〛］｝〞”’…‥．｡､,.;:?!)]}%";
    return closers.find(c) != std::u32string_view::npos;
}

bool no_break_after(char32_t c)
{
    static constexpr std::u32string_view openers = U"（《「『【〔〈〖〘〚［｛〝“‘([{";
    return openers.find(c) != std::u32string_view::npos;
}

bool is_wrap_blank(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

bool can_break_line_before(char32_t prev, char32_t cur)
{
    // The bans come first: "中" followed by "，" gives false, although breaks_around accepts both.
    if (is_wrap_blank(cur) || is_line_end(cur) || no_break_before(cur) || no_break_after(prev))
        return false;
    return is_wrap_blank(prev) || breaks_around(prev) || breaks_around(cur);
}

bool can_break_line_across_blanks(char32_t before, char32_t after)
{
    return !no_break_before(after) && !no_break_after(before);
}

bool can_break_line_at(std::u32string_view text, size_t i)
{
    if (i == 0 || i >= text.size())
        return false;
    char32_t cur = text[i];
    if (!is_wrap_blank(text[i - 1]))
        return can_break_line_before(text[i - 1], cur);
    if (is_wrap_blank(cur) || is_line_end(cur))
        return false;
    size_t j = i - 1;
    // For "a  b" and i = 3, j goes from 2 to 0 and "a" is weighed against "b". Stopping at 0 keeps
    // the unsigned index from wrapping.
    while (j > 0 && is_wrap_blank(text[j]))
        --j;
    if (is_wrap_blank(text[j]))   // nothing but blanks before
        return !no_break_before(cur);
    return can_break_line_across_blanks(text[j], cur);
}

} // namespace plat
