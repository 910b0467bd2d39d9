#pragma once
// A page's tree written out one node a line (tag and attributes, or quoted text), indented by
// depth: two trees are the same when their dumps are.
#include "html/document.h"

#include <string>

namespace html {

inline void dump_node(const Node& n, int depth, std::string& out)
{
    out.append(size_t(depth) * 2, ' ');
    if (const Element* e = n.as_element()) {
        out += '<' + e->tag();
        for (const auto& a : e->attributes())
            out += ' ' + a.name + "=\"" + a.value + '"';
        out += ">\n";
        for (const auto& c : e->children())
            dump_node(*c, depth + 1, out);
        return;
    }
    out += '"';
    for (char c : static_cast<const Text&>(n).text()) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    out += "\"\n";
}

inline std::string dump_tree(const Document& doc)
{
    std::string out;
    dump_node(doc.root(), 0, out);
    return out;
}

} // namespace html
