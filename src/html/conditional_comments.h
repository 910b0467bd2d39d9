#pragma once
// Conditional comments, resolved the way a browser of version 7 answers them. The program's pages
// write every picture button twice: once inside "<!--[if lte IE 6]>...<![endif]-->" with .jpg
// pictures and once inside "<!--[if gte IE 7]>...<![endif]-->" with .png pictures. A browser that
// does not know them reads both as comments and the buttons vanish; we keep the second and drop
// the first. This runs on the text at load time, so the files stay exactly as written.
#include <string>
#include <string_view>

namespace html {

// The browser version the conditions are answered for.
constexpr int kConditionalVersion = 7;

// True when the condition text between "[if" and "]" holds (e.g. "gte IE 7", "!(IE 6)",
// "lt IE 8 & gt IE 5"). Features other than IE (say "mso") are false.
bool evaluate_condition(std::string_view condition);

// Unwraps the blocks whose condition holds and drops the others. Both the hidden form
// ("<!--[if c]>...<![endif]-->") and the revealed form ("<![if c]>...<![endif]>") are handled. An
// unterminated hidden block whose condition fails swallows the rest of the page, as a comment would.
std::string resolve_conditional_comments(std::string_view text);

} // namespace html
