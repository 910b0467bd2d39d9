#pragma once
// Where a line of text may wrap, as Chinese typesetting and the Unicode line breaking rules have
// it: closing punctuation (，。、；：？！ and the closing brackets and quotes, with their ASCII kin)
// never begins a line, not even after blanks, and opening brackets and quotes never end one, not
// even before blanks. Drawn text, the multi-line edit and the page layer all follow this one rule.

#include <cstddef>
#include <string_view>

namespace plat {

// Punctuation that must not begin a line.
bool no_break_before(char32_t c);
// Punctuation that must not end a line.
bool no_break_after(char32_t c);
// Blanks a line may end in (a break comes after them, never before).
bool is_wrap_blank(char32_t c);
// Whether a wrapped line may end between `prev` and `cur`, two characters side by side: after
// blanks, and before or after a CJK character, unless the punctuation rule above forbids it.
bool can_break_line_before(char32_t prev, char32_t cur);
// Whether a line may end in the blanks between `before` (the last character ahead of them) and
// `after` (the first one past them).
bool can_break_line_across_blanks(char32_t before, char32_t after);
// Whether a line of `text` may begin at `text[i]` (0 < i < size), looking past the blanks ahead of
// it to the character before them.
bool can_break_line_at(std::u32string_view text, size_t i);

} // namespace plat
