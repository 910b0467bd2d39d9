#include "platform/base/line_break.h"

#include <string_view>

namespace plat {

namespace {

bool wrap_blank(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

bool breaks_around(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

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

bool can_break_line_before(char32_t prev, char32_t cur)
{
    if (wrap_blank(cur) || cur == U'\r' || cur == U'\n' || no_break_before(cur) || no_break_after(prev))
        return false;
    return wrap_blank(prev) || breaks_around(prev) || breaks_around(cur);
}

} // namespace plat
