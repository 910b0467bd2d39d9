#pragma once
// The declarations of a style attribute ("display:none; WIDTH:25"), read and rewritten without a
// full CSS parser: pages only ever toggle single properties.
#include <string>
#include <string_view>
#include <vector>

namespace html {

struct StyleDeclaration {
    std::string name;    // lower case
    std::string value;   // trimmed, as written
};

// Splits at ';' outside quotes and parentheses; declarations without a ':' or a name are dropped.
std::vector<StyleDeclaration> parse_inline_style(std::string_view style);
// "name:value; name:value".
std::string format_inline_style(const std::vector<StyleDeclaration>& decls);

} // namespace html
