/*
 * Holds an element's attributes and children and reports edits to the owning Document, so that
 * views can tell what went stale. Attribute edits are logged through note_attribute_change, while
 * edits to the child list go through changed(true). Content kept as markup becomes nodes when
 * children() is first asked for, so code that must not trigger that works on m_children directly.
 * The text readers near the end recurse through children() and therefore build kept markup on
 * their way. A parent owns its nodes through m_children, and m_parent leads back up.
 */
#include "html/element.h"

#include "html/document.h"
#include "html/inline_style.h"
#include "html/loader.h"
#include "html/strings.h"
#include "platform/base/codepage.h"

#include <climits>

namespace html {

Element* Node::as_element() { return is_element() ? static_cast<Element*>(this) : nullptr; }
const Element* Node::as_element() const { return is_element() ? static_cast<const Element*>(this) : nullptr; }

Element::Element(Document& doc, std::string_view tag) : Node(Kind::Element), m_doc(&doc), m_tag(tag) { }

Element::~Element() = default;

// Defined here because element.h has just a forward declaration of Document.
void Element::changed(bool structure) { m_doc->note_change(structure); }

// The pointer leads into m_attrs, so adding or removing an attribute can invalidate it.
const std::string* Element::attr(std::string_view name) const
{
    for (const auto& a : m_attrs)
        if (plat::iequals_ascii(a.name, name))
            return &a.value;
    return nullptr;
}

std::string Element::attr_or(std::string_view name, std::string_view fallback) const
{
    const std::string* v = attr(name);
    return v ? *v : std::string(fallback);
}

void Element::set_attr(std::string_view name, std::string_view value)
{
    for (auto& a : m_attrs) {
        if (plat::iequals_ascii(a.name, name)) {
            // Writing the value it already has leaves the revision alone, so views do no work for
            // it.
            if (a.value != value) {
                a.value = std::string(value);
                m_doc->note_attribute_change(*this, a.name);
            }
            return;
        }
    }
    m_attrs.push_back({ plat::ascii_lower(name), std::string(value) });
    m_doc->note_attribute_change(*this, m_attrs.back().name);
}

// Replaces the whole list at once. It is reported as a general change, which empties the attribute
// log, so a view at an earlier revision gets no list of attributes to repaint.
void Element::set_parsed_attributes(std::vector<Attribute> attrs)
{
    m_attrs = std::move(attrs);
    changed(false);
}

bool Element::remove_attr(std::string_view name)
{
    for (auto it = m_attrs.begin(); it != m_attrs.end(); ++it) {
        if (plat::iequals_ascii(it->name, name)) {
            // Copied before the erase destroys it, since the change log still needs the name.
            std::string lname = it->name;
            m_attrs.erase(it);
            m_doc->note_attribute_change(*this, lname);
            return true;
        }
    }
    return false;
}

std::string_view Element::id() const
{
    const std::string* v = attr("id");
    return v ? std::string_view(*v) : std::string_view();
}

// Compares whole words and is case-sensitive: "row hot" has the class "hot", but "row hotter" does
// not.
bool Element::has_class(std::string_view token) const
{
    const std::string* v = attr("class");
    if (!v || token.empty())
        return false;
    std::string_view s = *v;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '\f'))
            ++i;
        size_t j = i;
        while (j < s.size() && !(s[j] == ' ' || s[j] == '\t' || s[j] == '\n' || s[j] == '\r' || s[j] == '\f'))
            ++j;
        // With trailing blanks the last word found is empty, which j > i rules out.
        if (j > i && s.substr(i, j - i) == token)
            return true;
        i = j;
    }
    return false;
}

// "12abc" gives 12, "-7" gives -7 and "abc" gives 0. An empty id attribute counts as having no id.
std::optional<int> Element::id_number() const
{
    std::string_view s = id();
    if (s.empty())
        return std::nullopt;
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    long long n = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        n = n * 10 + (s[i] - '0');
        // Resetting n on each further digit also keeps the long long from overflowing, however
        // long the id is.
        if (n > INT_MAX)
            n = INT_MAX + 1ll;   // saturate; the sign below keeps INT_MIN reachable
    }
    // A saturated n is 2147483648: negated it is exactly INT_MIN, otherwise it is cut to INT_MAX
    // below.
    n = negative ? -n : n;
    if (n > INT_MAX)
        n = INT_MAX;
    if (n < INT_MIN)
        n = INT_MIN;
    return int(n);
}

std::string Element::input_type() const
{
    std::string t = plat::ascii_lower(attr_or("type"));
    static const char* const known[] = { "text", "password", "checkbox", "radio", "image", "button", "submit",
        "reset", "hidden", "file" };
    for (const char* k : known)
        if (t == k)
            return t;
    return "text";
}

std::string Element::style_property(std::string_view name) const
{
    const std::string* style = attr("style");
    if (!style)
        return {};
    std::string lname = plat::ascii_lower(name);
    std::string found;
    // The last declaration wins, as in CSS.
    for (auto& d : parse_inline_style(*style))
        if (d.name == lname)
            found = d.value;
    return found;
}

// The first declaration of that name is replaced in place and later duplicates are dropped.
// Setting color to green in "color:red;width:1px;color:blue" leaves color green, then width 1px. A
// property not there yet goes at the end.
void Element::set_style_property(std::string_view name, std::string_view value)
{
    std::string lname = plat::ascii_lower(name);
    std::vector<StyleDeclaration> decls = parse_inline_style(attr_or("style"));
    std::vector<StyleDeclaration> kept;
    bool placed = false;
    for (auto& d : decls) {
        if (d.name != lname) {
            kept.push_back(std::move(d));
        } else if (!placed && !value.empty()) {
            kept.push_back({ lname, std::string(value) });
            placed = true;
        }
    }
    if (!placed && !value.empty())
        kept.push_back({ lname, std::string(value) });
    set_attr("style", format_inline_style(kept));
}

void Element::defer_content(std::unique_ptr<DeferredContent> content)
{
    m_deferred = std::move(content);
    m_doc->note_ids_changed(); // the markup may hold ids a look-up found nowhere
}

void Element::build_deferred() const
{
    // Taking the content out first leaves m_deferred null, so children() does not start a second
    // build.
    std::unique_ptr<DeferredContent> content = std::move(m_deferred);
    std::shared_ptr<Document> fragment = parse_fragment(content->markup);
    Element* holder = nullptr;
    if (fragment && fragment->body())
        for (const auto& c : fragment->body()->m_children)
            if (c->is_element()) {
                // The nodes wanted are the children of the first element in the fragment's body,
                // not that element itself.
                holder = c->as_element();
                break;
            }
    if (!holder)
        return;
    // The nodes move into this tree: their parent is this element, their document this one.
    std::vector<Element*> stack;
    for (auto& c : holder->m_children) {
        c->m_parent = const_cast<Element*>(this);
        if (Element* e = c->as_element())
            stack.push_back(e);
        m_children.push_back(std::move(c));
    }
    // The slots hold null pointers after the moves, so they are dropped before the fragment is
    // destroyed.
    holder->m_children.clear();
    while (!stack.empty()) {
        Element* e = stack.back();
        stack.pop_back();
        // The fragment dies when this function returns, so descendants must stop pointing at it
        // too. The walk reads m_children directly, which leaves kept markup further down unbuilt.
        e->m_doc = m_doc;
        for (auto& c : e->m_children)
            if (Element* k = c->as_element())
                stack.push_back(k);
    }
}

namespace {

// Room for the first child is made for three: the smallest block the allocator hands out holds
// them, and rows and lists then grow from three instead of one, two and four.
void make_room_for_child(std::vector<std::unique_ptr<Node>>& children)
{
    // Tests capacity, not size, so a list that was emptied but still has its storage is left
    // alone.
    if (children.capacity() == 0)
        children.reserve(3);
}

} // namespace

// Kept markup is built first, because a later build would put its nodes after the new child. The
// returned reference survives growth of the list, since the vector holds pointers to the nodes.
Element& Element::append_element(std::string_view tag)
{
    (void)children();
    auto el = std::make_unique<Element>(*m_doc, tag);
    el->m_parent = this;
    Element& ref = *el;
    make_room_for_child(m_children);
    m_children.push_back(std::move(el));
    changed(true);
    return ref;
}

Text& Element::append_text(std::string text)
{
    (void)children();
    auto t = std::make_unique<Text>(std::move(text));
    t->m_parent = this;
    Text& ref = *t;
    make_room_for_child(m_children);
    m_children.push_back(std::move(t));
    changed(true);
    return ref;
}

void Element::clear_children()
{
    m_deferred.reset();
    if (m_children.empty())
        return;
    m_children.clear();
    changed(true);
}

// Climbs from `other`, so the cost is its depth and no kept markup gets built.
bool Element::contains(const Element& other) const
{
    for (const Element* e = &other; e; e = e->parent())
        if (e == this)
            return true;
    return false;
}

// The tag is compared exactly as stored, so pass it in lower case.
Element* Element::closest(std::string_view tag)
{
    for (Element* e = this; e; e = e->parent())
        if (e->is(tag))
            return e;
    return nullptr;
}

namespace {

// A blank is held back until a visible character follows, so trailing blanks are not written. "a
// ", a <br> and " b" come out as "a", CR LF, "b".
struct InnerTextWriter {
    std::string out;
    bool pending_space { false };

    void text(std::string_view s)
    {
        for (char c : s) {
            if (is_html_space(c)) {
                pending_space = true;
                continue;
            }
            // No space at the very start or right after a line break.
            if (pending_space && !out.empty() && out.back() != '\n')
                out += ' ';
            pending_space = false;
            out += c;
        }
    }
    void line_break()
    {
        pending_space = false;
        out += "\r\n";
    }
};

// One writer serves the whole recursion, so blanks also collapse across element borders: "a "
// followed by a nested " b" gives "a b".
void write_inner_text(const Element& el, InnerTextWriter& w)
{
    for (const auto& child : el.children()) {
        if (child->is_text()) {
            w.text(static_cast<const Text&>(*child).text());
            continue;
        }
        const Element& e = static_cast<const Element&>(*child);
        if (e.is("br"))
            w.line_break();
        else if (!e.is("script") && !e.is("style"))
            write_inner_text(e, w);
    }
}

// Unlike the inner text, this includes script and style contents, and a <br> adds nothing.
void write_text_content(const Element& el, std::string& out)
{
    for (const auto& child : el.children()) {
        if (child->is_text())
            out += static_cast<const Text&>(*child).text();
        else
            write_text_content(static_cast<const Element&>(*child), out);
    }
}

} // namespace

std::string Element::inner_text() const
{
    InnerTextWriter w;
    write_inner_text(*this, w);
    // A member of a local is not moved implicitly on return, hence the explicit move.
    return std::move(w.out);
}

// Edits m_children directly so that the whole rewrite counts as one change. `text` must not view
// into this element's own text nodes, which are destroyed before it is read.
void Element::set_inner_text(std::string_view text)
{
    m_deferred.reset();
    m_children.clear();
    size_t start = 0;
    // Runs one step past the end to flush the last piece. For "a\r\nb", i = 1 stores "a", skips
    // the LF and adds a <br>; i = 4 stores "b". Empty text leaves no children.
    for (size_t i = 0; i <= text.size(); ++i) {
        bool end = i == text.size();
        if (!end && text[i] != '\r' && text[i] != '\n')
            continue;
        if (i > start) {
            auto t = std::make_unique<Text>(std::string(text.substr(start, i - start)));
            t->m_parent = this;
            m_children.push_back(std::move(t));
        }
        if (end)
            break;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        auto br = std::make_unique<Element>(*m_doc, "br");
        br->m_parent = this;
        m_children.push_back(std::move(br));
        start = i + 1;
    }
    changed(true);
}

std::string Element::text_content() const
{
    std::string out;
    write_text_content(*this, out);
    return out;
}

} // namespace html
