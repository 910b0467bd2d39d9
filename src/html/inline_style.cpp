/*
 * Splits a style attribute into name and value pairs in one scan, and joins such pairs back into
 * text. Order and repeated names are kept, and values are not interpreted.
 */
#include "html/inline_style.h"

#include "html/strings.h"
#include "platform/base/codepage.h"

namespace html {

namespace {

void add_declaration(std::vector<StyleDeclaration>& out, std::string_view text)
{
    // Only the first colon separates, so a value may hold more of them.
    size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return;
    std::string_view name = trim(text.substr(0, colon));
    if (name.empty())
        return;
    out.push_back({ plat::ascii_lower(name), std::string(trim(text.substr(colon + 1))) });
}

} // namespace

std::vector<StyleDeclaration> parse_inline_style(std::string_view style)
{
    std::vector<StyleDeclaration> out;
    char quote = 0;
    int parens = 0;
    size_t start = 0;
    for (size_t i = 0; i < style.size(); ++i) {
        char c = style[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(') {
            ++parens;
        } else if (c == ')') {
            // A stray closing parenthesis is ignored; a negative depth would stop later semicolons
            // from splitting.
            if (parens > 0)
                --parens;
        } else if (c == ';' && parens == 0) {
            add_declaration(out, style.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last declaration needs no semicolon. After a trailing one this text is empty and is
    // dropped for having no colon.
    add_declaration(out, style.substr(start));
    return out;
}

std::string format_inline_style(const std::vector<StyleDeclaration>& decls)
{
    std::string out;
    for (const auto& d : decls) {
        if (!out.empty())
            out += "; ";
        out += d.name;
        out += ':';
        out += d.value;
    }
    return out;
}

} // namespace html
