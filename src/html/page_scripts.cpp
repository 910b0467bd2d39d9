/*
 * Recognises a few fixed shapes of script and handler text by matching patterns on a copy without
 * needless blanks, and takes out the identifiers and quoted values they carry. find_page_scripts
 * hands the text of each script element to parse_row_selection and separately looks for a
 * hideaction definition; the two handler parsers read one attribute value each and allow only
 * semicolons after it. Text of another shape gives nullopt. table_rows collects a table's own
 * rows, and TableRows keeps the list for the last table asked for.
 */
#include "html/page_scripts.h"

#include "html/strings.h"

namespace html {

namespace {

bool is_ident(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

// Drops blanks except one between two identifier characters ("var rows"), so the patterns below
// need not care about spacing. Quoted strings are copied as they are.
std::string compact(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    char quote = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (quote) {
            out += c;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // string.
            if (c == '\\' && i + 1 < s.size())
                out += s[++i];
            else if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            out += c;
            continue;
        }
        if (is_html_space(c)) {
            size_t j = i;
            while (j < s.size() && is_html_space(s[j]))
                ++j;
            // With "var  rows = 1" the blanks between r and r become one and those around '=' go,
            // which gives "var rows=1".
            if (!out.empty() && is_ident(out.back()) && j < s.size() && is_ident(s[j]))
                out += ' ';
            // The loop's ++i then lands on s[j], the first character after the blanks.
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

// The identifier that ends just before `at` ("...var rows" + "=..." gives "rows").
std::string ident_before(std::string_view s, size_t at)
{
    // The result is empty when no identifier character stands before "at"; both callers test for
    // that.
    size_t b = at;
    while (b > 0 && is_ident(s[b - 1]))
        --b;
    return std::string(s.substr(b, at - b));
}

// A quoted string starting at `at`; advances `at` past it.
std::optional<std::string> quoted_at(std::string_view s, size_t& at)
{
    // On every failure "at" stays where it was.
    if (at >= s.size() || (s[at] != '"' && s[at] != '\''))
        return std::nullopt;
    char q = s[at];
    size_t end = s.find(q, at + 1);
    if (end == std::string_view::npos)
        return std::nullopt;
    std::string v(s.substr(at + 1, end - at - 1));
    at = end + 1;
    return v;
}

struct Lookup {
    std::string variable;
    std::string id;
    bool rows { false };
};

// Every "NAME=document.getElementById('ID')" (or document["getElementById"]("ID")), with a
// trailing ".rows" noted.
std::vector<Lookup> find_lookups(std::string_view s)
{
    std::vector<Lookup> out;
    static const std::string_view forms[] = { "=document[\"getElementById\"](", "=document['getElementById'](",
        "=document.getElementById(" };
    // Results are grouped by form and follow the text only within one form; parse_row_selection
    // takes the first fitting entry in this order.
    for (std::string_view form : forms) {
        size_t at = 0;
        while ((at = s.find(form, at)) != std::string_view::npos) {
            Lookup l;
            l.variable = ident_before(s, at);
            size_t k = at + form.size();
            auto id = quoted_at(s, k);
            // Moves past the form alone, before the checks, so that a rejected match cannot be
            // found again.
            at += form.size();
            if (!id || k >= s.size() || s[k] != ')' || l.variable.empty())
                continue;
            l.id = *id;
            l.rows = s.substr(k + 1, 5) == ".rows";
            out.push_back(std::move(l));
        }
    }
    return out;
}

std::optional<std::string> quoted_after(std::string_view s, std::string_view prefix)
{
    size_t at = s.find(prefix);
    if (at == std::string_view::npos)
        return std::nullopt;
    size_t k = at + prefix.size();
    return quoted_at(s, k);
}

} // namespace

std::optional<RowSelectionScript> parse_row_selection(std::string_view script)
{
    std::string s = compact(script);
    if (s.find(".onclick=function(") == std::string::npos)
        return std::nullopt;
    auto lookups = find_lookups(s);
    // Points into lookups, which must not change while rows is in use.
    const Lookup* rows = nullptr;
    for (const auto& l : lookups)
        if (l.rows && !rows)
            rows = &l;
    if (!rows)
        return std::nullopt;
    size_t ri = s.find("=this.rowIndex");
    if (ri == std::string::npos)
        return std::nullopt;
    std::string index_var = ident_before(s, ri);
    auto selected = quoted_after(s, "this.className=");
    if (index_var.empty() || !selected)
        return std::nullopt;

    RowSelectionScript r;
    r.table_id = rows->id;
    r.selected_class = *selected;
    // For a rows variable "rows" and an index variable "idx" this looks for
    // "rows[idx].className=". When the script has none, the empty string replaces the struct's
    // default class.
    auto previous = quoted_after(s, rows->variable + "[" + index_var + "].className=");
    r.previous_class = previous ? *previous : std::string();
    // The box is the first lookup without ".rows" whose value is set from the index variable;
    // seq_id stays empty when there is none.
    for (const auto& l : lookups) {
        if (!l.rows && s.find(l.variable + ".value=" + index_var) != std::string::npos) {
            r.seq_id = l.id;
            break;
        }
    }
    return r;
}

PageScripts find_page_scripts(const Document& doc)
{
    PageScripts out;
    for (Element* script : doc.find_by_tag("script")) {
        std::string text = script->text_content();
        // One script may hold a row selection and hideaction both, so the tests are independent.
        if (auto rs = parse_row_selection(text))
            out.row_selections.push_back(std::move(*rs));
        if (compact(text).find("function hideaction(") != std::string::npos)
            out.defines_hideaction = true;
    }
    return out;
}

std::optional<std::string> parse_src_assignment(std::string_view handler)
{
    std::string s = compact(handler);
    size_t k = 0;
    if (s.compare(0, 9, "this.src=") != 0)
        return std::nullopt;
    k = 9;
    auto v = quoted_at(s, k);
    if (!v)
        return std::nullopt;
    while (k < s.size() && s[k] == ';')
        ++k;
    return k == s.size() ? v : std::nullopt;
}

std::optional<std::string> parse_hideaction_href(std::string_view href)
{
    std::string s = compact(href);
    static constexpr std::string_view prefix = "javascript:hideaction(";
    if (s.size() < prefix.size())
        return std::nullopt;
    // Only capitals in the input are lowered (+ 32), so "JavaScript:hideAction(" passes too.
    for (size_t i = 0; i < prefix.size(); ++i) {
        char a = s[i], b = prefix[i];
        if (a != b && !(a >= 'A' && a <= 'Z' && char(a + 32) == b))
            return std::nullopt;
    }
    size_t k = prefix.size();
    size_t b = k;
    while (k < s.size() && is_ident(s[k]))
        ++k;
    // Refuses an empty name and a quoted one, since the argument must be a bare identifier
    // followed by ')'.
    if (k == b || k >= s.size() || s[k] != ')')
        return std::nullopt;
    std::string id = s.substr(b, k - b);
    ++k;
    while (k < s.size() && s[k] == ';')
        ++k;
    return k == s.size() ? std::optional<std::string>(id) : std::nullopt;
}

std::vector<Element*> table_rows(Element& table)
{
    std::vector<Element*> rows;
    // Rows sit directly in the table or in its row groups.
    for (const auto& child : table.children()) {
        Element* c = child->as_element();
        if (!c)
            continue;
        if (c->is("tr")) {
            rows.push_back(c);
        } else if (c->is("thead") || c->is("tbody") || c->is("tfoot")) {
            for (const auto& g : c->children())
                if (Element* r = g->as_element(); r && r->is("tr"))
                    rows.push_back(r);
        }
    }
    return rows;
}

// The returned list is the member itself: a later call for another table, or after a change of
// structure, overwrites it.
const std::vector<Element*>& TableRows::of(Element& table)
{
    // The revision is read after the walk, which may build rows still kept as markup.
    if (&table != m_table || &table.document() != m_doc || table.document().structure_revision() != m_structure) {
        m_rows = table_rows(table);
        m_table = &table;
        m_doc = &table.document();
        m_structure = table.document().structure_revision();
    }
    return m_rows;
}

} // namespace html
