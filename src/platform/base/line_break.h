#pragma once
// Where a line of text may wrap, as Chinese typesetting has it: closing punctuation (，。、；：？！
// and the closing brackets and quotes, with their ASCII kin) never begins a line, and opening
// brackets and quotes never end one. Drawn text, the multi-line edit and the page layer all
// follow this one rule.

namespace plat {

// Punctuation that must not begin a line.
bool no_break_before(char32_t c);
// Punctuation that must not end a line.
bool no_break_after(char32_t c);
// Whether a wrapped line may end between `prev` and `cur`: after blanks, and before or after a
// CJK character, unless the punctuation rule above forbids it.
bool can_break_line_before(char32_t prev, char32_t cur);

} // namespace plat
