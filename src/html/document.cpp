/*
 * Holds a page's element tree and answers look-ups by id, class, tag and radio group. The look-ups
 * share one preorder walk, which opens content still kept as markup only when the lists recorded
 * for it say a match may be inside. The form getters and setters work through these look-ups and
 * store their state in the elements themselves. Beside the tree run a numbered log of attribute
 * changes and a small cache of id answers; note_attribute_change feeds the log and outdates the
 * cache when an id changes.
 */
#include "html/document.h"

#include "html/strings.h"
#include "platform/base/codepage.h"

#include <algorithm>
#include <utility>

namespace html {

Document::Document() : m_root(std::make_unique<Element>(*this, "html")) { }

Document::~Document() = default;

void Document::note_attribute_change(const Element& el, std::string_view name)
{
    // The revision is raised before the entry is stored, so an entry carries the number the
    // document has after that change.
    static constexpr size_t kKept = 64;
    ++m_revision;
    if (plat::iequals_ascii(name, "id"))
        ++m_id_epoch;
    if (m_attr_log.size() >= kKept) {
        // The older half goes: a view that kept up with the page (a click, its repaint, the next
        // click) still finds every change since it last looked.
        auto half = m_attr_log.begin() + kKept / 2;
        // Read before the erase, which invalidates the iterator. If 64 entries carry revisions 1
        // to 64, those up to 32 go and m_attr_log_from becomes 32: a caller that last looked at 32
        // still gets a full list, one at 31 does not.
        m_attr_log_from = (half - 1)->revision;
        m_attr_log.erase(m_attr_log.begin(), half);
    }
    m_attr_log.push_back({ m_revision, &el, std::string(name) });
}

// An empty list means that no logged change came after the revision. No value means the log cannot
// tell, because the entries were dropped or the revision lies ahead of the document's own.
std::optional<std::vector<Document::AttributeChange>> Document::attribute_changes_since(uint64_t revision) const
{
    if (revision < m_attr_log_from || revision > m_revision)
        return std::nullopt;
    std::vector<AttributeChange> out;
    for (const auto& c : m_attr_log)
        if (c.revision > revision)
            out.push_back(c);
    return out;
}

Element* Document::head() const
{
    for (const auto& c : m_root->children())
        if (c->is_element() && c->as_element()->is("head"))
            return const_cast<Element*>(c->as_element());
    return nullptr;
}

// Looks at the root's direct children only; in a frame page the frameset takes the body's place.
Element* Document::body() const
{
    for (const auto& c : m_root->children())
        if (c->is_element() && (c->as_element()->is("body") || c->as_element()->is("frameset")))
            return const_cast<Element*>(c->as_element());
    return nullptr;
}

namespace {

// Preorder walk; a block whose content is kept as markup is built and walked into only when
// `enter` says so.
template <class Enter>
void walk(Element& root, const std::function<bool(Element&)>& fn, Enter enter)
{
    // Iterative, so a deep page cannot exhaust the stack.
    std::vector<std::pair<Element*, size_t>> stack;
    // A false from fn ends the whole walk, not just the branch.
    if (!fn(root))
        return;
    stack.push_back({ &root, 0 });
    while (!stack.empty()) {
        // These are references into the stack, so next has to be advanced before the push_back
        // below, which may move the entries.
        auto& [el, next] = stack.back();
        // The position is 0 only before the first child is taken, so enter is asked once per
        // element. It is asked ahead of children(), so refused content stays as markup; fn has
        // already seen the element itself.
        if (next == 0 && el->deferred_content() && !enter(*el->deferred_content())) {
            stack.pop_back();
            continue;
        }
        const auto& kids = el->children();
        while (next < kids.size() && !kids[next]->is_element())
            ++next;
        if (next >= kids.size()) {
            stack.pop_back();
            continue;
        }
        Element* child = kids[next++]->as_element();
        if (!fn(*child))
            return;
        stack.push_back({ child, 0 });
    }
}

bool listed(const std::vector<std::string>& list, std::string_view v)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}

// True when a class attribute value has the token among its words.
bool has_word(std::string_view value, std::string_view token)
{
    size_t i = 0;
    while (i < value.size()) {
        while (i < value.size() && is_html_space(value[i]))
            ++i;
        size_t j = i;
        while (j < value.size() && !is_html_space(value[j]))
            ++j;
        // Whole words only: "odd" matches in "row odd" but not in "oddly". An empty token matches
        // nothing, as j > i is required.
        if (j > i && value.substr(i, j - i) == token)
            return true;
        i = j;
    }
    return false;
}

} // namespace

// Opens all content kept as markup on its way, so a full walk costs the building of it too.
void Document::for_each_element(const std::function<bool(Element&)>& fn) const
{
    walk(*m_root, fn, [](const DeferredContent&) { return true; });
}

void Document::for_each_built_element(const std::function<bool(Element&)>& fn) const
{
    walk(*m_root, fn, [](const DeferredContent&) { return false; });
}

Element* Document::find_by_id(std::string_view id) const
{
    if (id.empty())
        return nullptr;
    // The last few answers are kept while no element came or went and no id changed: a list
    // page's click looks up its table and its start box, each a walk over every row otherwise.
    if (m_id_answers_at != m_id_epoch) {
        // Answers are raw pointers and belong to one epoch, so they are dropped together once it
        // moves on.
        m_id_answers.clear();
        m_id_answers_at = m_id_epoch;
    }
    for (const auto& [known, el] : m_id_answers)
        if (known == id)
            return el;
    // With duplicate ids the first in document order wins. A null result is remembered as well, so
    // asking again for an id that is not there costs no second walk.
    Element* found = nullptr;
    walk(
        *m_root,
        [&](Element& e) {
            if (e.id() == id) {
                found = &e;
                return false;
            }
            return true;
        },
        [&](const DeferredContent& c) { return listed(c.ids, id); });
    // The oldest entry goes first, however often it was used.
    if (m_id_answers.size() >= kIdAnswers)
        m_id_answers.erase(m_id_answers.begin());
    m_id_answers.emplace_back(std::string(id), found);
    return found;
}

std::vector<Element*> Document::find_by_class(std::string_view token) const
{
    std::vector<Element*> out;
    walk(
        *m_root,
        [&](Element& e) {
            if (e.has_class(token))
                out.push_back(&e);
            return true;
        },
        [&](const DeferredContent& c) {
            // The recorded entries are whole class attribute values, so each is searched by word;
            // ids, tags and names are compared as a whole.
            return std::any_of(c.classes.begin(), c.classes.end(), [&](const std::string& v) { return has_word(v, token); });
        });
    return out;
}

std::vector<Element*> Document::find_by_tag(std::string_view tag) const
{
    std::vector<Element*> out;
    walk(
        *m_root,
        [&](Element& e) {
            if (e.is(tag))
                out.push_back(&e);
            return true;
        },
        [&](const DeferredContent& c) { return listed(c.tags, tag); });
    return out;
}

std::vector<Element*> Document::radio_group(std::string_view name) const
{
    std::vector<Element*> out;
    // Radio buttons without a name form no group. Otherwise the group spans the whole document,
    // and its document order gives the indexes used by radio_index and set_radio_index.
    if (name.empty())
        return out;
    walk(
        *m_root,
        [&](Element& e) {
            if (e.is_input("radio") && e.attr_or("name") == name)
                out.push_back(&e);
            return true;
        },
        [&](const DeferredContent& c) { return listed(c.names, name); });
    return out;
}

bool Document::holds(const Element* el) const
{
    if (!el)
        return false;
    // Content still kept as markup holds no element anyone could have.
    bool found = false;
    // Compares addresses and never reads through el, so the pointer may belong to an element that
    // is already gone.
    for_each_built_element([&](Element& e) {
        if (&e == el) {
            found = true;
            return false;
        }
        return true;
    });
    return found;
}

std::string Document::value(std::string_view id) const
{
    Element* e = find_by_id(id);
    if (!e)
        return {};
    // A checkbox or radio button without a value attribute reads as "on", any other input as
    // empty. An empty result may also mean that the id is unknown or the element is of another
    // kind.
    if (e->is("input"))
        return e->attr_or("value", e->input_type() == "checkbox" || e->input_type() == "radio" ? "on" : "");
    if (e->is("textarea"))
        return e->text_content();
    return {};
}

bool Document::set_value(std::string_view id, std::string_view value)
{
    Element* e = find_by_id(id);
    if (!e)
        return false;
    if (e->is("input")) {
        e->set_attr("value", value);
        return true;
    }
    if (e->is("textarea")) {
        // The old children go first, so the new text replaces the content instead of following it.
        e->clear_children();
        e->append_text(std::string(value));
        return true;
    }
    return false;
}

bool Document::checked(std::string_view id) const
{
    Element* e = find_by_id(id);
    return e && (e->is_input("checkbox") || e->is_input("radio")) && e->has_attr("checked");
}

bool Document::set_checked(std::string_view id, bool on)
{
    Element* e = find_by_id(id);
    if (!e || !(e->is_input("checkbox") || e->is_input("radio")))
        return false;
    if (on) {
        // A nameless radio button gets an empty group here, so no other button is touched.
        if (e->is_input("radio")) {
            // Checking one radio button unchecks the rest of its group.
            for (Element* r : radio_group(e->attr_or("name")))
                if (r != e)
                    r->remove_attr("checked");
        }
        e->set_attr("checked", "checked");
    } else {
        e->remove_attr("checked");
    }
    return true;
}

// The first checked button counts; -1 stands for none checked as well as for an unknown group.
int Document::radio_index(std::string_view name) const
{
    auto group = radio_group(name);
    for (size_t i = 0; i < group.size(); ++i)
        if (group[i]->has_attr("checked"))
            return int(i);
    return -1;
}

bool Document::set_radio_index(std::string_view name, int index)
{
    auto group = radio_group(name);
    if (group.empty())
        return false;
    // An index outside the group, such as -1, unchecks every button and still returns true; false
    // means only that there is no such group.
    for (size_t i = 0; i < group.size(); ++i) {
        if (int(i) == index)
            group[i]->set_attr("checked", "checked");
        else
            group[i]->remove_attr("checked");
    }
    return true;
}

std::string Document::inner_text(std::string_view id) const
{
    Element* e = find_by_id(id);
    return e ? e->inner_text() : std::string();
}

bool Document::set_inner_text(std::string_view id, std::string_view text)
{
    Element* e = find_by_id(id);
    if (!e)
        return false;
    e->set_inner_text(text);
    return true;
}

bool is_form_control(const Element& el)
{
    return el.is("input") || el.is("button") || el.is("textarea") || el.is("select");
}

} // namespace html
