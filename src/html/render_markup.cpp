#include "html/render_markup.h"

#include "html/inline_style.h"
#include "html/page_scripts.h"
#include "html/strings.h"
#include "platform/base/codepage.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

namespace html {

namespace {

constexpr int kMaxWriteDepth = 512;

bool one_of(std::string_view v, std::initializer_list<std::string_view> set)
{
    return std::find(set.begin(), set.end(), v) != set.end();
}

bool is_void(std::string_view tag)
{
    return one_of(tag, { "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param",
                           "source", "track", "wbr", "keygen", "basefont", "bgsound", "frame", "image" });
}

// Names we can write back safely; anything else (the tokenizer accepts quotes and '<' in names)
// is left out.
bool is_plain_name(std::string_view n)
{
    if (n.empty())
        return false;
    for (char c : n)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' || c == '.'))
            return false;
    return true;
}

void escape_text(std::string& out, std::string_view s)
{
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
}

void escape_attr(std::string& out, std::string_view s)
{
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        default: out += c;
        }
    }
}

bool is_number(std::string_view s)
{
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        ++i;
    bool digits = false, dot = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9')
            digits = true;
        else if (s[i] == '.' && !dot)
            dot = true;
        else
            return false;
    }
    return digits;
}

// Properties whose bare numbers the old browser took as pixels.
bool takes_length(std::string_view prop)
{
    return one_of(prop, { "width", "height", "min-width", "min-height", "max-width", "max-height", "left", "top",
                            "right", "bottom", "margin", "margin-left", "margin-right", "margin-top", "margin-bottom",
                            "padding", "padding-left", "padding-right", "padding-top", "padding-bottom", "font-size",
                            "border-width", "border-left-width", "border-right-width", "border-top-width",
                            "border-bottom-width", "text-indent", "letter-spacing", "word-spacing" });
}

std::string px_words(std::string_view value)
{
    // Shorthands ("margin:0 5") take a list of lengths.
    std::string out;
    size_t i = 0;
    while (i < value.size()) {
        size_t j = value.find(' ', i);
        if (j == std::string_view::npos)
            j = value.size();
        std::string_view word = value.substr(i, j - i);
        if (!out.empty() && !word.empty())
            out += ' ';
        out += word;
        if (is_number(word) && word != "0")
            out += "px";
        i = j + 1;
    }
    return out;
}

std::string css_color(std::string_view v)
{
    v = trim(v);
    if (v.empty())
        return {};
    // The old browsers took "ff0000" for "#ff0000".
    bool hex = (v.size() == 6 || v.size() == 3)
        && std::all_of(v.begin(), v.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    std::string out = hex ? "#" : "";
    for (char c : v)
        if (c != ';' && c != '"' && c != '\'' && c != '{' && c != '}')
            out += c;
    return out;
}

std::string css_url(std::string_view v)
{
    std::string out = "url(\"";
    for (char c : trim(v)) {
        if (c == '"' || c == '\\' || c == '\n' || c == '\r')
            continue;
        out += c;
    }
    return out + "\")";
}

std::string css_align(std::string_view v)
{
    std::string a = plat::ascii_lower(trim(v));
    if (a == "left" || a == "right" || a == "center" || a == "justify")
        return a;
    if (a == "middle")
        return "center";
    return {};
}

std::string css_valign(std::string_view v)
{
    std::string a = plat::ascii_lower(trim(v));
    if (a == "top" || a == "bottom" || a == "middle" || a == "baseline")
        return a;
    if (a == "center")
        return "middle";
    return {};
}

const Element* nearest_table(const Element& el)
{
    for (const Element* e = el.parent(); e; e = e->parent())
        if (e->is("table"))
            return e;
    return nullptr;
}

int attr_int(const Element& el, std::string_view name, int fallback)
{
    const std::string* v = el.attr(name);
    if (!v)
        return fallback;
    std::string_view s = trim(*v);
    int n = 0;
    size_t i = 0;
    for (; i < s.size() && i < 6 && s[i] >= '0' && s[i] <= '9'; ++i)
        n = n * 10 + (s[i] - '0');
    return i == 0 ? fallback : n;
}

// How many columns or rows a cell spans, read as browsers read the attribute (blanks, an optional
// '+', digits; anything else, or 0, is 1) and held to what browsers allow (1,000): the engine
// makes a grid slot for every column spanned, so "2147483647" would ask it for gigabytes.
constexpr long kMaxCellSpan = 1000;

std::string cell_span(std::string_view value)
{
    value = trim(value);
    if (!value.empty() && value.front() == '+')
        value.remove_prefix(1);
    long n = 0;
    size_t i = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        n = std::min(kMaxCellSpan, n * 10 + (value[i] - '0'));
    return std::to_string(i == 0 || n == 0 ? 1 : n);
}

// Elements whose align attribute aligns their content (as text-align), and valign their cells'.
bool aligns_content(const Element& el)
{
    const std::string& tag = el.tag();
    return tag == "table" || tag == "tr" || tag == "td" || tag == "th" || tag == "div" || tag == "p" || tag == "caption"
        || (tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6');
}

// The declarations that stand in for the element's presentational attributes.
std::string presentational_hints(const Element& el)
{
    std::string h;
    auto add = [&](std::string_view prop, const std::string& value) {
        if (value.empty())
            return;
        h += prop;
        h += ':';
        h += value;
        h += ';';
    };
    auto attr = [&](std::string_view n) -> std::string_view {
        const std::string* v = el.attr(n);
        return v ? std::string_view(*v) : std::string_view();
    };
    const std::string& tag = el.tag();
    bool cell = tag == "td" || tag == "th";

    if (tag == "body" || tag == "table" || tag == "tr" || cell) {
        if (!attr("background").empty())
            add("background-image", css_url(attr("background")));
        add("background-color", css_color(attr("bgcolor")));
    }
    if (tag == "table" || cell || tag == "img") {
        add("width", css_length_from_attribute(attr("width")));
        add("height", css_length_from_attribute(attr("height")));
    }
    if (tag == "tr")
        add("height", css_length_from_attribute(attr("height")));
    if (tag == "body") {
        add("color", css_color(attr("text")));
        auto margin = [&](std::string_view a, std::initializer_list<std::string_view> props) {
            if (el.has_attr(a))
                for (auto p : props)
                    add(p, std::to_string(attr_int(el, a, 0)) + "px");
        };
        margin("marginwidth", { "margin-left", "margin-right" });
        margin("marginheight", { "margin-top", "margin-bottom" });
        margin("leftmargin", { "margin-left" });
        margin("rightmargin", { "margin-right" });
        margin("topmargin", { "margin-top" });
        margin("bottommargin", { "margin-bottom" });
    }
    if (tag == "table") {
        if (el.has_attr("cellspacing"))
            add("border-spacing", std::to_string(attr_int(el, "cellspacing", 2)) + "px");
        if (el.has_attr("border")) {
            int b = attr_int(el, "border", 1);
            if (b > 0)
                add("border", std::to_string(b) + "px outset #808080");
        }
        if (css_align(attr("align")) == "center") {
            add("margin-left", "auto");
            add("margin-right", "auto");
        }
    }
    if (tag == "tr" || cell || tag == "div" || tag == "p" || tag == "caption"
        || (tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6'))
        add("text-align", css_align(attr("align")));
    if (tag == "tr" || cell)
        add("vertical-align", css_valign(attr("valign")));
    if (cell) {
        if (el.has_attr("nowrap"))
            add("white-space", "nowrap");
        if (const Element* table = nearest_table(el)) {
            if (table->has_attr("cellpadding"))
                add("padding", std::to_string(attr_int(*table, "cellpadding", 1)) + "px");
            if (attr_int(*table, "border", 0) > 0)
                add("border", "1px inset #808080");
        }
    }
    if (tag == "img" && el.has_attr("border"))
        add("border", std::to_string(attr_int(el, "border", 0)) + "px solid");
    if (tag == "input") {
        std::string type = el.input_type();
        if (type == "text" || type == "password") {
            int chars = std::clamp(attr_int(el, "size", 20), 1, 200);
            add("width", std::to_string(chars * 7 + 6) + "px");
            add("height", "18px");
        } else if (type == "checkbox" || type == "radio") {
            add("width", "13px");
            add("height", "13px");
            add("margin", "3px 3px 3px 4px");
        }
    }
    return h;
}

} // namespace

ScrollAxes scroll_axes(const Element& el)
{
    if (!el.is("div"))
        return {};
    // Declarations apply in their order: "overflow" sets both directions, the longhands one each.
    std::string x, y;
    for (const auto& d : parse_inline_style(el.attr_or("style"))) {
        std::string v = plat::ascii_lower(d.value);
        if (size_t bang = v.find('!'); bang != std::string::npos)
            v = std::string(trim(std::string_view(v).substr(0, bang)));
        if (d.name == "overflow")
            x = y = v;
        else if (d.name == "overflow-x")
            x = v;
        else if (d.name == "overflow-y")
            y = v;
    }
    auto visible = [](const std::string& v) { return v.empty() || v == "visible"; };
    auto scrolls = [](const std::string& v) { return v == "auto" || v == "scroll"; };
    // One direction left visible while the other is not computes to auto.
    if (visible(x) && !visible(y))
        x = "auto";
    if (visible(y) && !visible(x))
        y = "auto";
    return { scrolls(x), scrolls(y) };
}

bool is_scroll_block(const Element& el)
{
    ScrollAxes a = scroll_axes(el);
    return a.x || a.y;
}

namespace {

class Writer {
public:
    Writer(RenderMarkup& out, const std::vector<TableWindow>& windows) : m_out(out), m_windows(windows)
    {
        for (const auto& w : windows) {
            if (!w.table)
                continue;
            auto rows = window_rows(*w.table, w.children);
            for (int k = 0; k < int(rows.size()); ++k)
                if (k < w.rows.first || k >= w.rows.last)
                    m_skipped.insert(rows[size_t(k)]);
        }
    }

    void element(const Element& el, int depth)
    {
        if (depth > kMaxWriteDepth || el.is("script") || el.is("template") || m_skipped.count(&el))
            return;
        const TableWindow* window = nullptr;
        for (const auto& w : m_windows)
            if (w.table == &el)
                window = &w;
        if (window && !window->children)
            spacer(window->rows.above);
        std::string tag = is_plain_name(el.tag()) ? el.tag() : "span";
        std::string& o = m_out.html;
        o += '<';
        o += tag;
        o += " data-qxv=\"" + std::to_string(m_out.elements.size()) + "\"";
        m_out.elements.push_back(const_cast<Element*>(&el));

        ScrollAxes axes = scroll_axes(el);
        bool scroll = axes.x || axes.y;
        for (const auto& a : el.attributes()) {
            if (!is_plain_name(a.name) || a.name.rfind("data-qxv", 0) == 0)
                continue;
            std::string value = a.value;
            if (a.name == "style")
                value = style_for(value, scroll, el.is("body"));
            else if (a.name == "colspan" || a.name == "rowspan")
                value = cell_span(value);
            // Keyword values are case-insensitive in HTML; the engine reads them only as written
            // in lower case, and knows neither "center" for a vertical alignment nor "middle" for
            // a cell's: it gets the value written in lower case, or where the element's hints
            // read the alignment, the value they read.
            if (a.name == "align" || a.name == "valign") {
                std::string keyword = a.name == "align" ? css_align(value) : css_valign(value);
                value = aligns_content(el) && !keyword.empty() ? keyword : plat::ascii_lower(trim(value));
            }
            o += ' ';
            o += a.name;
            o += "=\"";
            escape_attr(o, value);
            o += '"';
        }
        std::string hints = presentational_hints(el);
        if (!hints.empty()) {
            o += " data-qxv-hints=\"";
            escape_attr(o, hints);
            o += '"';
        }
        if (scroll)
            o += std::string(" data-qxv-scroll=\"") + (axes.x ? "x" : "") + (axes.y ? "y" : "") + "\"";
        o += '>';
        if (is_void(tag))
            return;
        if (shows_nothing(el)) {
            // Nothing of a hidden block is laid out or drawn: its content is not handed to the
            // engine at all (and a block kept as markup stays so) until it shows.
            o += "</";
            o += tag;
            o += '>';
            if (window && !window->children)
                spacer(window->rows.below);
            return;
        }
        if (window && window->children)
            spacer(window->rows.above);
        bool raw = el.is("style");
        for (const auto& child : el.children()) {
            if (child->is_text()) {
                const std::string& t = static_cast<const Text&>(*child).text();
                if (raw) {
                    // Style text is written as it is; only an end tag inside it must not end it.
                    std::string s = t;
                    for (size_t p = 0; (p = s.find("</", p)) != std::string::npos; p += 3)
                        s.replace(p, 2, "<\\/");
                    o += s;
                } else {
                    escape_text(o, t);
                }
            } else {
                const Element& e = static_cast<const Element&>(*child);
                element(e, depth + 1);
                // The engine gives a line break no line of its own: a break that starts a line
                // (after another break, or first in its block) would otherwise leave no blank line.
                if (e.is("br") && breaks_empty_line(el, e))
                    o += "<div>&nbsp;</div>";
            }
        }
        if (window && window->children)
            spacer(window->rows.below);
        o += "</";
        o += tag;
        o += '>';
        if (window && !window->children)
            spacer(window->rows.below);
    }

private:
    // A block hidden by its own style whose content can change nothing else on the page: kept as
    // markup (plain by construction), or holding no style sheet and no form field (fields are
    // reported, hidden, wherever they are).
    static bool shows_nothing(const Element& el)
    {
        if (!el.has_attr("style") || !plat::iequals_ascii(trim(el.style_property("display")), "none"))
            return false;
        if (el.deferred_content())
            return true;
        std::vector<const Element*> stack { &el };
        while (!stack.empty()) {
            const Element* e = stack.back();
            stack.pop_back();
            for (const auto& c : e->children()) {
                const Element* k = c->as_element();
                if (!k)
                    continue;
                if (k->is("style") || k->is("link") || is_form_control(*k))
                    return false;
                stack.push_back(k);
            }
        }
        return true;
    }

    static bool breaks_empty_line(const Element& parent, const Element& br)
    {
        const Node* previous = nullptr;
        for (const auto& c : parent.children()) {
            if (c.get() == &br)
                break;
            if (c->is_text()) {
                const std::string& t = static_cast<const Text&>(*c).text();
                if (t.find_first_not_of(" \t\r\n\f") == std::string::npos)
                    continue;
            }
            previous = c.get();
        }
        return !previous || (previous->is_element() && previous->as_element()->is("br"));
    }

    void spacer(int height)
    {
        if (height > 0)
            m_out.html += "<div style=\"height:" + std::to_string(height) + "px\"></div>";
    }

    // Scrolling blocks lose their overflow (the view scrolls and clips them); so does the body,
    // whose overflow belongs to the view as a browser's does (a body of nothing but positioned
    // blocks, with overflow hidden, would otherwise clip them all away).
    static std::string style_for(const std::string& style, bool scroll, bool body)
    {
        std::string s = normalize_inline_lengths(style);
        if (!scroll && !body)
            return s;
        auto decls = parse_inline_style(s);
        decls.erase(std::remove_if(decls.begin(), decls.end(),
                        [](const StyleDeclaration& d) {
                            return d.name == "overflow" || d.name == "overflow-y" || d.name == "overflow-x";
                        }),
            decls.end());
        return format_inline_style(decls);
    }

    RenderMarkup& m_out;
    const std::vector<TableWindow>& m_windows;
    std::unordered_set<const Element*> m_skipped;
};

} // namespace

std::string css_length_from_attribute(std::string_view value)
{
    std::string_view v = trim(value);
    if (v.empty())
        return {};
    if (v.back() == '%') {
        std::string_view n = v.substr(0, v.size() - 1);
        return is_number(n) ? std::string(v) : std::string();
    }
    if (v.size() > 2 && plat::iequals_ascii(v.substr(v.size() - 2), "px")) {
        std::string_view n = v.substr(0, v.size() - 2);
        return is_number(n) ? std::string(n) + "px" : std::string();
    }
    return is_number(v) ? std::string(v) + "px" : std::string();
}

std::string normalize_inline_lengths(std::string_view style)
{
    auto decls = parse_inline_style(style);
    for (auto& d : decls)
        if (takes_length(d.name))
            d.value = px_words(d.value);
    return format_inline_style(decls);
}

std::vector<Element*> window_rows(const Element& el, bool children)
{
    if (!children)
        return table_rows(const_cast<Element&>(el));
    std::vector<Element*> out;
    for (const auto& c : el.children())
        if (c->is_element())
            out.push_back(const_cast<Element*>(c->as_element()));
    return out;
}

RenderMarkup build_render_markup(const Document& doc, const std::vector<TableWindow>& windows)
{
    RenderMarkup out;
    out.html.reserve(64 * 1024);
    Writer(out, windows).element(doc.root(), 0);
    return out;
}

} // namespace html
