#include "html/view_elements.h"

#include "html/view_container.h"
#include "platform/base/codepage.h"
#include "platform/base/line_break.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <strings.h>
#include <unordered_set>

namespace html::view {

namespace {

Container* container_of(const litehtml::element& el)
{
    auto doc = el.get_document();
    return doc ? static_cast<Container*>(doc->container()) : nullptr;
}

// Adds declarations that were read by the engine's parser (so their values are valid) as
// style::combine does, without checking each value again against the property's keywords.
void combine_parsed(litehtml::style& style, const litehtml::style& parsed);

// Edges summed in a wider type and stopped at 2^30 either way: a hostile page's boxes, borders,
// padding and spacing can be anything up to the range of int (a border of 2147483647), and no sum
// of them may overflow. Nothing on a screen lies that far out.
int band_edge(long long v)
{
    static constexpr long long kFar = 1LL << 30;
    return int(std::clamp<long long>(v, -kFar, kFar));
}
// An element's margin box, top and bottom (the engine's top() and bottom(), without overflow).
int margin_top_edge(const litehtml::element& el)
{
    const litehtml::position& pos = const_cast<litehtml::element&>(el).get_position();
    return band_edge(0LL + pos.y - el.margin_top() - el.padding_top() - el.border_top());
}
int margin_bottom_edge(const litehtml::element& el)
{
    const litehtml::position& pos = const_cast<litehtml::element&>(el).get_position();
    return band_edge(0LL + pos.y + pos.height + el.padding_bottom() + el.border_bottom() + el.margin_bottom());
}

} // namespace

void add_hints(litehtml::style& style, const std::string& hints)
{
    if (hints.empty())
        return;
    static constexpr size_t kMaxKept = 4096;
    thread_local std::unordered_map<std::string, litehtml::style> parsed;
    auto it = parsed.find(hints);
    if (it == parsed.end()) {
        if (parsed.size() >= kMaxKept)
            parsed.clear();
        litehtml::style st;
        st.add(hints.c_str(), "", nullptr);
        it = parsed.emplace(hints, std::move(st)).first;
    }
    combine_parsed(style, it->second);
}

void add_rule_style(litehtml::style& style, const litehtml::tstring& text, const litehtml::tstring& baseurl,
    const litehtml::element* el)
{
    if (text.find("var(") != litehtml::tstring::npos) {
        style.add(text.c_str(), baseurl.c_str(), el);
        return;
    }
    // Parsing a rule on its own and combining it gives what parsing it into the element's style
    // gives: within the rule the last declaration of a property wins unless an earlier one is
    // important, and combining applies each property once by the same rule.
    static constexpr size_t kMaxKept = 4096;
    thread_local std::unordered_map<litehtml::tstring, std::unordered_map<litehtml::tstring, litehtml::style>> parsed;
    thread_local size_t kept = 0;
    auto& rules = parsed[baseurl];
    auto it = rules.find(text);
    if (it == rules.end()) {
        if (kept >= kMaxKept) {
            parsed.clear();
            kept = 0;
            return add_rule_style(style, text, baseurl, el);
        }
        litehtml::style st;
        st.add(text.c_str(), baseurl.c_str(), nullptr);
        it = rules.emplace(text, std::move(st)).first;
        ++kept;
    }
    combine_parsed(style, it->second);
}

namespace {

// The engine keeps an element's declarations and its background to itself; our restyling reaches
// them through this accessor.
struct StyleAccess : litehtml::html_tag {
    static litehtml::style& style(litehtml::html_tag& t) { return t.*(&StyleAccess::m_style); }
    static void background(litehtml::html_tag& t) { (t.*(&StyleAccess::parse_background))(); }
    static litehtml::background& bg(litehtml::html_tag& t) { return t.*(&StyleAccess::m_bg); }
};

// Properties whose change moves boxes (or that the engine reads only when it lays out).
const char* const kLayoutProperties[] = { "display", "position", "float", "clear", "width", "height",
    "min-width", "min-height", "max-width", "max-height", "left", "right", "top", "bottom", "z-index",
    "margin-left", "margin-right", "margin-top", "margin-bottom", "padding-left", "padding-right", "padding-top",
    "padding-bottom", "border-left-width", "border-right-width", "border-top-width", "border-bottom-width",
    "border-left-style", "border-right-style", "border-top-style", "border-bottom-style", "border-left-color",
    "border-right-color", "border-top-color", "border-bottom-color", "border-top-left-radius-x",
    "border-top-left-radius-y", "border-top-right-radius-x", "border-top-right-radius-y",
    "border-bottom-left-radius-x", "border-bottom-left-radius-y", "border-bottom-right-radius-x",
    "border-bottom-right-radius-y", "font-family", "font-size", "font-weight", "font-style", "font-variant",
    "text-decoration", "line-height", "white-space", "text-align", "vertical-align", "text-indent",
    "text-transform", "overflow", "visibility", "box-sizing", "list-style-type", "list-style-position",
    "list-style-image", "list-style-image-baseurl", "border-collapse", "-litehtml-border-spacing-x",
    "-litehtml-border-spacing-y", "content", "background-repeat", "background-position", "background-attachment",
    "background-clip", "background-origin", "background-size", "background-image-baseurl" };

// Properties that only repaint, with the value that stands for "not set" and the presentational
// attribute that could have set them otherwise.
struct PaintProperty {
    const char* name;
    const char* unset;
    const char* attribute;
};
const PaintProperty kPaintProperties[] = { { "color", "inherit", "color" },
    { "background-color", "transparent", "bgcolor" }, { "background-image", "none", "background" } };

bool same(const char* a, const char* b) { return (!a && !b) || (a && b && std::strcmp(a, b) == 0); }

// The declarations of a style, read in name order to compare two styles without a look-up per
// name. The engine keeps them private; an explicit instantiation may name a private member.
template <typename Tag, typename Tag::type Member>
struct Reach {
    friend typename Tag::type member_of(Tag) { return Member; }
};
struct StyleProperties {
    using type = litehtml::props_map litehtml::style::*;
    friend type member_of(StyleProperties);
};
template struct Reach<StyleProperties, &litehtml::style::m_properties>;
const litehtml::props_map& properties_of(const litehtml::style& st) { return st.*member_of(StyleProperties {}); }

// A declaration replaces one of the same property unless that one is important and it is not.
void combine_parsed(litehtml::style& style, const litehtml::style& parsed)
{
    if (style_values::engine_only())
        return style.combine(parsed);
    litehtml::props_map& to = style.*member_of(StyleProperties {});
    for (const auto& [name, value] : properties_of(parsed)) {
        auto [it, added] = to.try_emplace(name, value);
        if (!added && (!it->second.m_important || value.m_important))
            it->second = value;
    }
}

bool is_layout_property(const std::string& name)
{
    static const std::unordered_set<std::string_view> names(std::begin(kLayoutProperties), std::end(kLayoutProperties));
    return names.count(name) > 0;
}

const PaintProperty* paint_property(const std::string& name)
{
    for (const auto& p : kPaintProperties)
        if (name == p.name)
            return &p;
    return nullptr;
}

// Calls fn(name, before, after) for each property whose value differs between the two styles
// (null: not set); stops when fn returns false, and returns false then.
template <typename Fn>
bool each_difference(const litehtml::style& a, const litehtml::style& b, Fn fn)
{
    const litehtml::props_map& x = properties_of(a);
    const litehtml::props_map& y = properties_of(b);
    auto i = x.begin();
    auto j = y.begin();
    while (i != x.end() || j != y.end()) {
        if (j == y.end() || (i != x.end() && i->first < j->first)) {
            if (!fn(i->first, i->second.m_value.c_str(), static_cast<const char*>(nullptr)))
                return false;
            ++i;
        } else if (i == x.end() || j->first < i->first) {
            if (!fn(j->first, static_cast<const char*>(nullptr), j->second.m_value.c_str()))
                return false;
            ++j;
        } else {
            if (i->second.m_value != j->second.m_value && !fn(i->first, i->second.m_value.c_str(), j->second.m_value.c_str()))
                return false;
            ++i;
            ++j;
        }
    }
    return true;
}

// The declarations the style sheets give `el`, between its hints and its style attribute, as the
// engine gathered them when it built the layout.
litehtml::style cascade(litehtml::element& el, const SelectorIndex& sheets)
{
    litehtml::style st;
    if (const char* hints = el.get_attr("data-qxv-hints"))
        add_hints(st, hints);
    std::optional<SelectorIndex::Ancestors> ancestors;
    sheets.for_tag(el.get_tagName(), [&](const litehtml::css_selector& sel, const SelectorIndex::AncestorNeeds& needs) {
        if (!needs.empty()) {
            if (!ancestors)
                ancestors.emplace(el);
            if (!ancestors->could_match(needs))
                return;
        }
        int apply = el.select(sel, false);
        if (apply == litehtml::select_no_match || !sel.is_media_valid())
            return;
        if (apply & (litehtml::select_match_with_after | litehtml::select_match_with_before))
            return;
        if ((apply & litehtml::select_match_pseudo_class) && !el.select(sel, true))
            return;
        add_rule_style(st, sel.m_style, sel.m_baseurl, &el);
    });
    if (const char* inline_style = el.get_attr("style"))
        st.add(inline_style, "", &el);
    return st;
}

void collect_tags(const litehtml::element::ptr& el, std::vector<litehtml::element::ptr>& out)
{
    if (!el || !dynamic_cast<litehtml::html_tag*>(el.get()))
        return;
    out.push_back(el);
    for (size_t i = 0; i < el->get_children_count(); ++i)
        collect_tags(el->get_child(int(i)), out);
}

} // namespace

namespace {

// The properties the engine asks elements for.
const char* const kMemoNames[] = { "position", "text-align", "overflow", "white-space", "display", "visibility",
    "box-sizing", "z-index", "vertical-align", "float", "clear", "text-indent", "width", "height", "min-width",
    "min-height", "max-width", "max-height", "left", "right", "top", "bottom", "margin-left", "margin-right",
    "margin-top", "margin-bottom", "padding-left", "padding-right", "padding-top", "padding-bottom",
    "border-left-width", "border-right-width", "border-top-width", "border-bottom-width", "border-left-color",
    "border-right-color", "border-top-color", "border-bottom-color", "border-left-style", "border-right-style",
    "border-top-style", "border-bottom-style", "border-top-left-radius-x", "border-top-left-radius-y",
    "border-top-right-radius-x", "border-top-right-radius-y", "border-bottom-right-radius-x",
    "border-bottom-right-radius-y", "border-bottom-left-radius-x", "border-bottom-left-radius-y", "line-height",
    "list-style-type", "list-style-position", "list-style-image", "list-style-image-baseurl", "font-family",
    "font-size", "font-weight", "font-style", "font-variant", "text-decoration", "text-transform", "color",
    "background-color", "background-image", "background-image-baseurl", "background-repeat",
    "background-position", "background-attachment", "background-clip", "background-origin", "background-size",
    "border-collapse", "border-spacing", "-litehtml-border-spacing-x", "-litehtml-border-spacing-y", "content",
    "cursor", "caption-side" };
constexpr int kMemoNameCount = int(std::size(kMemoNames));
static_assert(kMemoNameCount <= PropertyMemo::kNames && 2 * PropertyMemo::kNames < 255);

std::atomic<uint64_t> g_style_epoch { 1 };

// The kept names as the keys the engine's declarations are found by.
const std::string* memo_keys()
{
    static const std::vector<std::string> keys(std::begin(kMemoNames), std::end(kMemoNames));
    return keys.data();
}

// The place of `name` in kMemoNames, or -1. The engine asks by string literals, so the place is
// remembered by the name's address (and checked against the name: a name built in a buffer may
// come at an address another had).
int memo_name_id(const char* name)
{
    struct Seen {
        const char* name;
        int id;
    };
    thread_local Seen seen[1024];
    auto at = reinterpret_cast<uintptr_t>(name);
    Seen& s = seen[(at * 0x9E3779B97F4A7C15ull) >> 54];
    if (s.name == name && std::strcmp(kMemoNames[s.id], name) == 0)
        return s.id;
    static const std::unordered_map<std::string_view, int> ids = [] {
        std::unordered_map<std::string_view, int> m;
        for (int i = 0; i < kMemoNameCount; ++i)
            m.emplace(kMemoNames[i], i);
        return m;
    }();
    auto it = ids.find(name);
    if (it == ids.end())
        return -1;
    s = { name, it->second };
    return it->second;
}

} // namespace

namespace style_values {

namespace {

std::atomic<bool> t_engine_only { false };

// Remembered readings, by the literal they were read with and the value's text.
template <typename T>
struct Readings {
    static constexpr size_t kMaxKept = 4096;
    std::unordered_map<const char*, std::unordered_map<std::string, T>> by_list;

    template <typename Read>
    T get(const char* value, const char* list, Read read)
    {
        auto& known = by_list[list];
        std::string key(value);
        auto it = known.find(key);
        if (it != known.end())
            return it->second;
        if (known.size() >= kMaxKept)
            known.clear();
        T made = read();
        known.emplace(std::move(key), made);
        return made;
    }
};

} // namespace

litehtml::css_length length(const char* value, const char* predefs)
{
    thread_local Readings<litehtml::css_length> readings;
    return readings.get(value, predefs, [&] {
        litehtml::css_length l;
        l.fromString(value, predefs);
        return l;
    });
}

int index(const char* value, const char* strings, int def)
{
    thread_local Readings<int> readings;
    int i = readings.get(value, strings, [&] { return litehtml::value_index(value, strings, -1); });
    return i < 0 ? def : i;
}

namespace {

struct Built {
    int depth { 0 };
    std::unordered_map<std::string, FontReading> fonts;
    std::unordered_map<std::string, litehtml::background> backgrounds;
};
thread_local Built t_built;

} // namespace

BuildScope::BuildScope()
{
    if (t_built.depth++ == 0) {
        t_built.fonts.clear();
        t_built.backgrounds.clear();
    }
}

BuildScope::~BuildScope()
{
    if (--t_built.depth == 0) {
        t_built.fonts.clear();
        t_built.backgrounds.clear();
    }
}

bool building() { return t_built.depth > 0; }

const FontReading* font_reading(const std::string& key)
{
    auto it = t_built.fonts.find(key);
    return it == t_built.fonts.end() ? nullptr : &it->second;
}

void keep_font_reading(const std::string& key, const FontReading& reading) { t_built.fonts.emplace(key, reading); }

const litehtml::background* background_reading(const std::string& key)
{
    auto it = t_built.backgrounds.find(key);
    return it == t_built.backgrounds.end() ? nullptr : &it->second;
}

void keep_background_reading(const std::string& key, const litehtml::background& reading)
{
    t_built.backgrounds.emplace(key, reading);
}

void add_to_key(std::string& key, const char* value)
{
    if (value) {
        key += '\x02';
        key += value;
    } else {
        key += '\x01';
    }
}

void add_to_key(std::string& key, int value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); }

void add_to_key(std::string& key, const litehtml::css_length& value)
{
    if (value.is_predefined()) {
        key += '\x03';
        add_to_key(key, value.predef());
    } else {
        float v = value.val();
        key += '\x04';
        key.append(reinterpret_cast<const char*>(&v), sizeof v);
        add_to_key(key, int(value.units()));
    }
}

bool engine_only() { return t_engine_only.load(std::memory_order_relaxed); }
void set_engine_only(bool on) { t_engine_only.store(on, std::memory_order_relaxed); }

} // namespace style_values

namespace {

// The declarations of the element whose styles are being read, by kept name (see
// PropertyMemo::read_own): one element at a time, while its own styles are read.
struct OwnDeclarations {
    const litehtml::element* el { nullptr };
    uint64_t epoch { 0 };
    const char* values[PropertyMemo::kNames];
};
thread_local OwnDeclarations t_own;

} // namespace

void PropertyMemo::read_own(const litehtml::element& el, const litehtml::style& own)
{
    uint64_t epoch = g_style_epoch.load(std::memory_order_relaxed);
    t_own.el = &el;
    t_own.epoch = epoch;
    std::fill(std::begin(t_own.values), std::end(t_own.values), nullptr);
    for (const auto& [name, value] : properties_of(own)) {
        int id = memo_name_id(name.c_str());
        if (id >= 0)
            t_own.values[id] = value.m_value.c_str();
    }
}

void PropertyMemo::done_with_own() { t_own.el = nullptr; }

void PropertyMemo::styles_changed() { g_style_epoch.fetch_add(1, std::memory_order_relaxed); }

const char* PropertyMemo::get(const litehtml::element& el, const litehtml::style& own, const char* name,
    bool inherited, const char* def)
{
    if (!name)
        return def;
    int id = memo_name_id(name);
    uint8_t* slot = nullptr;
    if (id >= 0) {
        uint64_t epoch = g_style_epoch.load(std::memory_order_relaxed);
        if (m_epoch != epoch) {
            std::memset(m_slot, 0, sizeof m_slot);
            m_values.clear();
            m_values.reserve(64);
            m_epoch = epoch;
        }
        slot = &m_slot[2 * id + (inherited ? 1 : 0)];
        if (*slot)
            return m_values[*slot - 1] ? m_values[*slot - 1] : def;
    }
    // As the engine answers: the element's own declaration; the parent's answer for "inherit" or,
    // when the property is inherited, for none.
    const char* value = nullptr;
    if (id >= 0 && t_own.el == &el && t_own.epoch == m_epoch) {
        value = t_own.values[id];
    } else if (id >= 0) {
        const litehtml::props_map& props = properties_of(own);
        auto it = props.find(memo_keys()[id]);
        if (it != props.end())
            value = it->second.m_value.c_str();
    } else {
        value = own.get_property(name);
    }
    if ((value && strcasecmp(value, "inherit") == 0) || (!value && inherited))
        if (auto parent = el.parent())
            value = parent->get_style_property(name, inherited, nullptr);
    if (slot) {
        m_values.push_back(value);
        *slot = uint8_t(m_values.size());
    }
    return value ? value : def;
}

namespace {

void add_words(std::vector<std::string>& out, std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && blank(text[i]))
            ++i;
        size_t j = i;
        while (j < text.size() && !blank(text[j]))
            ++j;
        if (j > i)
            out.push_back(plat::ascii_lower(text.substr(i, j - i)));
        i = j;
    }
}

// What the compounds of `sel` that stand for ancestors of the element ask for. A compound joined
// by a sibling combinator stands for a sibling; the walk stops there (asking less is safe).
SelectorIndex::AncestorNeeds ancestor_needs(const litehtml::css_selector& sel)
{
    SelectorIndex::AncestorNeeds needs;
    auto above = [](const litehtml::css_selector& s) {
        return s.m_left && (s.m_combinator == litehtml::combinator_descendant || s.m_combinator == litehtml::combinator_child)
            ? s.m_left.get()
            : nullptr;
    };
    for (const litehtml::css_selector* up = above(sel); up; up = above(*up)) {
        const litehtml::css_element_selector& c = up->m_right;
        if (!c.m_tag.empty() && c.m_tag != "*")
            needs.tags.push_back(plat::ascii_lower(c.m_tag));
        for (const litehtml::css_attribute_selector& a : c.m_attrs) {
            if (a.condition != litehtml::select_equal)
                continue;
            if (plat::iequals_ascii(a.attribute, "id") && !a.val.empty()) {
                needs.ids.push_back(plat::ascii_lower(a.val));
            } else if (plat::iequals_ascii(a.attribute, "class")) {
                if (a.class_val.empty())
                    add_words(needs.classes, a.val);
                for (const std::string& w : a.class_val)
                    add_words(needs.classes, w);
            }
        }
    }
    return needs;
}

bool listed_word(const std::vector<std::string>& have, const std::string& word)
{
    return std::find(have.begin(), have.end(), word) != have.end();
}

} // namespace

SelectorIndex::Ancestors::Ancestors(const litehtml::element& el)
{
    for (litehtml::element::ptr up = el.parent(); up; up = up->parent()) {
        if (const char* tag = up->get_tagName())
            tags.push_back(plat::ascii_lower(tag));
        if (const char* id = up->get_attr("id"))
            ids.push_back(plat::ascii_lower(id));
        if (const char* cls = up->get_attr("class"))
            add_words(classes, cls);
    }
}

bool SelectorIndex::Ancestors::could_match(const AncestorNeeds& needs) const
{
    for (const std::string& t : needs.tags)
        if (!listed_word(tags, t))
            return false;
    for (const std::string& id : needs.ids)
        if (!listed_word(ids, id))
            return false;
    for (const std::string& c : needs.classes)
        if (!listed_word(classes, c))
            return false;
    return true;
}

SelectorIndex::SelectorIndex(const std::vector<const litehtml::css*>& sheets)
{
    for (const litehtml::css* sheet : sheets)
        for (const auto& sel : sheet->selectors()) {
            const std::string& tag = sel->m_right.m_tag;
            auto at = uint32_t(m_all.size());
            m_all.push_back(sel.get());
            m_ptrs.push_back(&sel);
            m_needs.push_back(ancestor_needs(*sel));
            for (const litehtml::css_selector* s = sel.get(); s && s->m_left; s = s->m_left.get())
                if (s->m_combinator == litehtml::combinator_adjacent_sibling
                    || s->m_combinator == litehtml::combinator_general_sibling)
                    m_siblings = true;
            if (tag.empty() || tag == "*")
                m_any.push_back(at);
            else
                m_by_tag[tag].push_back(at);
        }
}

namespace {

struct SheetInForce {
    const litehtml::css* sheet { nullptr };
    const SelectorIndex* index { nullptr };
};
thread_local SheetInForce t_sheet_in_force;

} // namespace

SheetIndexScope::SheetIndexScope(const litehtml::css& sheet)
{
    if (t_sheet_in_force.sheet == &sheet) {
        m_index = t_sheet_in_force.index;
        return;
    }
    m_own = std::make_unique<SelectorIndex>(std::vector<const litehtml::css*> { &sheet });
    m_index = m_own.get();
    m_outer_sheet = t_sheet_in_force.sheet;
    m_outer_index = t_sheet_in_force.index;
    t_sheet_in_force = { &sheet, m_index };
}

SheetIndexScope::~SheetIndexScope()
{
    if (m_own)
        t_sheet_in_force = { m_outer_sheet, m_outer_index };
}

namespace {

// True when `a` is `b` or one of the elements around it.
bool holds(const litehtml::element* a, const litehtml::element& b)
{
    if (a == &b)
        return true;
    for (litehtml::element::ptr up = b.parent(); up; up = up->parent())
        if (up.get() == a)
            return true;
    return false;
}

} // namespace

void StyleMemo::note_change(const litehtml::element& el, bool class_only)
{
    std::erase_if(m_entries, [&](const Entry& e) {
        auto root = e.el.lock();
        if (!root)
            return true;
        if (root.get() == &el)
            return !class_only;
        return holds(root.get(), el) || holds(&el, *root);
    });
}

std::shared_ptr<const StyleMemo::Styles> StyleMemo::find(const litehtml::element& el, const char* cls)
{
    for (Entry& e : m_entries) {
        if (e.has_class != (cls != nullptr) || (cls && e.cls != cls))
            continue;
        auto root = e.el.lock();
        if (root.get() != &el)
            continue;
        e.used = ++m_clock;
        return e.styles;
    }
    return nullptr;
}

void StyleMemo::keep(const litehtml::element::ptr& el, const char* cls, std::shared_ptr<const Styles> styles)
{
    for (Entry& e : m_entries)
        if (e.has_class == (cls != nullptr) && (!cls || e.cls == cls) && e.el.lock() == el) {
            e.styles = std::move(styles);
            e.used = ++m_clock;
            return;
        }
    if (m_entries.size() >= kMaxEntries)
        m_entries.erase(std::min_element(m_entries.begin(), m_entries.end(),
            [](const Entry& a, const Entry& b) { return a.used < b.used; }));
    m_entries.push_back({ el, cls != nullptr, cls ? cls : "", std::move(styles), ++m_clock });
}

const std::vector<StyleMemo::Change>* StyleMemo::changes(const Styles* before, const Styles* after) const
{
    for (const Changes& c : m_changes)
        if (c.before.get() == before && c.after.get() == after)
            return &c.list;
    return nullptr;
}

void StyleMemo::keep_changes(std::shared_ptr<const Styles> before, std::shared_ptr<const Styles> after, std::vector<Change> changes)
{
    if (m_changes.size() >= kMaxEntries)
        m_changes.erase(m_changes.begin());
    m_changes.push_back({ std::move(before), std::move(after), std::move(changes) });
}

bool restyle_for_class(const litehtml::element::ptr& el, const std::string& new_class, const SelectorIndex& sheets,
    StyleMemo* memo)
{
    std::vector<litehtml::element::ptr> tags;
    collect_tags(el, tags);
    if (tags.empty())
        return false;
    if (sheets.looks_at_siblings())
        memo = nullptr;
    // The styles of the element and everything inside it, with the class the element has now.
    auto styles = [&]() -> std::shared_ptr<const StyleMemo::Styles> {
        const char* cls = el->get_attr("class");
        if (memo)
            if (auto known = memo->find(*el, cls); known && known->size() == tags.size())
                return known;
        auto made = std::make_shared<StyleMemo::Styles>();
        made->reserve(tags.size());
        for (const auto& t : tags)
            made->push_back(cascade(*t, sheets));
        if (memo)
            memo->keep(el, cls, made);
        return made;
    };
    auto before_styles = styles();
    el->set_attr("class", new_class.c_str());
    auto after_styles = styles();
    // Going from one pair of remembered styles to the other changes the same properties each time
    // (a row clicked again): worked out once. The elements' attributes play a part, but a change to
    // one makes the memo forget the styles around it, so the pair is not found again.
    std::vector<StyleMemo::Change> worked_out;
    const std::vector<StyleMemo::Change>* changes = memo ? memo->changes(before_styles.get(), after_styles.get()) : nullptr;
    if (!changes) {
        const StyleMemo::Styles& before = *before_styles;
        const StyleMemo::Styles& after = *after_styles;
        for (size_t i = 0; i < tags.size(); ++i) {
            bool paint_only = each_difference(before[i], after[i], [&](const std::string& name, const char*, const char* now) {
                if (is_layout_property(name))
                    return false;
                const PaintProperty* p = paint_property(name);
                return !(p && !now && tags[i]->get_attr(p->attribute));
            });
            if (!paint_only)
                return false;
        }
        for (size_t i = 0; i < tags.size(); ++i)
            for (size_t k = 0; k < std::size(kPaintProperties); ++k) {
                const char* now = after[i].get_property(kPaintProperties[k].name);
                if (!same(before[i].get_property(kPaintProperties[k].name), now))
                    worked_out.push_back({ i, k, now });
            }
        if (memo)
            memo->keep_changes(before_styles, after_styles, worked_out);
        changes = &worked_out;
    }
    size_t next = 0;
    for (size_t i = 0; i < tags.size(); ++i) {
        auto& tag = static_cast<litehtml::html_tag&>(*tags[i]);
        bool background_color = false, background_image = false;
        for (; next < changes->size() && (*changes)[next].tag == i; ++next) {
            const PaintProperty& p = kPaintProperties[(*changes)[next].property];
            const char* now = (*changes)[next].now;
            StyleAccess::style(tag).add_property(p.name, now ? now : p.unset, "", false, &tag);
            PropertyMemo::styles_changed();
            background_color = background_color || std::strcmp(p.name, "background-color") == 0;
            background_image = background_image || std::strcmp(p.name, "background-image") == 0;
        }
        // The engine reads all of the background's properties again for a new picture; a new
        // colour is the one it would read.
        if (background_image)
            StyleAccess::background(tag);
        else if (background_color)
            StyleAccess::bg(tag).m_color = tag.get_color("background-color", false, litehtml::web_color(0, 0, 0, 0));
    }
    return true;
}

namespace {

constexpr int kMaxRunDepth = 1024;

bool blank_byte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

char32_t first_char(std::string_view s)
{
    size_t n = 1;
    while (n < s.size() && n < 4 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        ++n;
    std::u32string c = plat::utf8_to_u32(s.substr(0, n));
    return c.empty() ? 0 : c.front();
}

char32_t last_char(std::string_view s)
{
    size_t from = s.size() - 1;
    while (from > 0 && s.size() - from < 4 && (static_cast<unsigned char>(s[from]) & 0xC0) == 0x80)
        --from;
    std::u32string c = plat::utf8_to_u32(s.substr(from));
    return c.empty() ? 0 : c.back();
}

} // namespace

struct LineRuns::Walk {
    litehtml::element* run_first { nullptr };   // the run the last word belongs to begins here
    char32_t last { 0 };                        // the last word's last character
    std::vector<litehtml::element*> blanks;     // blanks since the last word

    void part()
    {
        run_first = nullptr;
        blanks.clear();
    }
};

void LineRuns::clear()
{
    m_runs.clear();
    m_continuing.clear();
}

void LineRuns::find(const litehtml::element::ptr& root)
{
    clear();
    if (!root)
        return;
    Walk w;
    walk(*root, w, 0);
}

const std::vector<litehtml::element*>* LineRuns::rest_of_run(const litehtml::element* first) const
{
    auto it = m_runs.find(first);
    return it == m_runs.end() ? nullptr : &it->second;
}

void LineRuns::walk(litehtml::element& el, Walk& w, int depth)
{
    if (depth > kMaxRunDepth)
        return;
    for (size_t i = 0, n = el.get_children_count(); i < n; ++i) {
        litehtml::element::ptr child = el.get_child(int(i));
        if (!child)
            continue;
        if (dynamic_cast<litehtml::el_text*>(child.get())) {
            add_text(*child, w);
            continue;
        }
        if (child->is_break()) {
            w.part();
            continue;
        }
        litehtml::style_display display = child->get_display();
        if (display == litehtml::display_none)
            continue;
        litehtml::element_position position = child->get_element_position();
        bool out_of_flow = child->get_float() != litehtml::float_none || position == litehtml::element_position_absolute
            || position == litehtml::element_position_fixed;
        if (display == litehtml::display_inline && !out_of_flow && !child->is_replaced()) {
            walk(*child, w, depth + 1);   // a link, a span, a font: its words join the line around it
            continue;
        }
        // A block, a table, a picture or a field lays out lines of its own and parts the text around
        // it; a float is only set aside.
        Walk inner;
        walk(*child, inner, depth + 1);
        if (!out_of_flow)
            w.part();
    }
}

void LineRuns::add_text(litehtml::element& text, Walk& w)
{
    m_buffer.clear();
    text.get_text(m_buffer);
    if (m_buffer.empty())
        return;
    if (std::all_of(m_buffer.begin(), m_buffer.end(), blank_byte)) {
        if (w.run_first)
            w.blanks.push_back(&text);
        return;
    }
    char32_t first = first_char(m_buffer);
    char32_t last = last_char(m_buffer);
    bool may_break = !w.run_first
        || (w.blanks.empty() ? plat::can_break_line_before(w.last, first)
                             : plat::can_break_line_across_blanks(w.last, first));
    if (may_break) {
        w.run_first = &text;
    } else {
        auto& rest = m_runs[w.run_first];
        for (litehtml::element* b : w.blanks) {
            rest.push_back(b);
            m_continuing.insert(b);
        }
        rest.push_back(&text);
        m_continuing.insert(&text);
    }
    w.last = last;
    w.blanks.clear();
}

RunPlace run_place(litehtml::element& block, litehtml::box* line, const litehtml::element::ptr& el)
{
    if (!el || !line || line->get_type() != litehtml::box_line || line->is_empty())
        return RunPlace::AsTheEngine;
    litehtml::white_space ws = block.get_white_space();
    if (ws == litehtml::white_space_nowrap || ws == litehtml::white_space_pre)
        return RunPlace::AsTheEngine;
    Container* c = container_of(block);
    if (!c)
        return RunPlace::AsTheEngine;
    const LineRuns& runs = c->line_runs(block);
    const std::vector<litehtml::element*>* rest = runs.rest_of_run(el.get());
    bool continues = runs.continues_run(el.get());
    if (!rest && !continues)
        return RunPlace::AsTheEngine;
    litehtml::size own;
    el->get_content_size(own, 0);
    el->get_position() = own;
    if (!line->can_hold(el, ws))
        return continues ? RunPlace::OnThisLine : RunPlace::AsTheEngine;
    if (!rest)
        return RunPlace::AsTheEngine;
    // The run's width as the line would hold it: blanks after the first of a row collapse.
    int width = own.width;
    bool after_blank = false;
    for (litehtml::element* item : *rest) {
        bool blank = item->is_white_space();
        if (blank && after_blank)
            continue;
        litehtml::size sz;
        item->get_content_size(sz, 0);
        width += sz.width;
        after_blank = blank;
    }
    el->get_position().width = width;
    bool fits = line->can_hold(el, ws);
    el->get_position().width = own.width;
    return fits ? RunPlace::AsTheEngine : RunPlace::OnANewLine;
}

int place_on_line(litehtml::element& block, litehtml::box& line, const litehtml::element::ptr& el, int max_width)
{
    int left = 0, right = max_width;
    block.get_line_left_right(line.top(), max_width, left, right);
    litehtml::size sz;
    el->get_content_size(sz, right);
    el->get_position() = sz;
    line.add_element(el);
    return el->is_inline_box() && !el->skip() ? el->right() + (max_width - right) : 0;
}

int ListItem::render(int x, int y, int max_width, bool second_pass)
{
    if (!m_numbered && m_list_style_type >= litehtml::list_style_type_armenian) {
        m_numbered = true;
        if (auto list = parent()) {
            const char* start = list->get_attr("start");
            int index = start ? std::clamp(std::atoi(start), -1000000, 1000000) : 1;
            for (size_t i = 0, n = list->get_children_count(); i < n; ++i) {
                auto child = list->get_child(int(i));
                if (child.get() == this)
                    break;
                if (child && child->get_tagName() && std::strcmp(child->get_tagName(), "li") == 0)
                    ++index;
            }
            set_attr("list_index", std::to_string(index).c_str());
        }
    }
    return Hinted<litehtml::html_tag>::render(x, y, max_width, second_pass);
}

ScrollBox::ScrollBox(const std::shared_ptr<litehtml::document>& doc, std::string hints, int dom_index,
    bool scrolls_x, bool scrolls_y)
    : KeepsRuns<litehtml::el_div>(doc), m_hints(std::move(hints)), m_dom_index(dom_index), m_scrolls_x(scrolls_x),
      m_scrolls_y(scrolls_y)
{
}

void ScrollBox::parse_attributes()
{
    add_hints(m_style, m_hints);
    KeepsRuns<litehtml::el_div>::parse_attributes();
}

litehtml::position ScrollBox::padding_box() const
{
    // Its sides stop short of 2^30, so that an edge plus a side stays within int.
    auto side = [](long long v) { return int(std::clamp<long long>(v, -(1LL << 30), (1LL << 30) - 1)); };
    litehtml::position p = m_pos;
    p.x = band_edge(0LL + m_pos.x - m_padding.left);
    p.y = band_edge(0LL + m_pos.y - m_padding.top);
    p.width = side(0LL + m_pos.width + m_padding.left + m_padding.right);
    p.height = side(0LL + m_pos.height + m_padding.top + m_padding.bottom);
    return p;
}

int ScrollBox::content_height() const
{
    int bottom = 0;
    for (const auto& child : m_children)
        if (child->is_visible() && !child->skip())
            bottom = std::max(bottom, margin_bottom_edge(*child));
    return bottom;
}

int ScrollBox::content_width() const
{
    // What a child lets overflow counts too (a table wider than the block inside a narrower one).
    // A walk through everything inside: kept until the content is laid out again.
    if (m_content_width)
        return *m_content_width;
    litehtml::size sz;
    for (const auto& child : m_children)
        if (child->is_visible() && !child->skip())
            child->calc_document_size(sz, 0, 0);
    m_content_width = sz.width;
    return sz.width;
}

int ScrollBox::render_content(int x, int y, int max_width, bool second_pass)
{
    m_content_width.reset();
    int ret = litehtml::el_div::render(x, y, max_width, second_pass);
    m_content_width.reset();
    return ret;
}

int ScrollBox::max_scroll() const
{
    return m_scrolls_y ? band_edge(std::max(0LL, 0LL + content_height() - m_pos.height)) : 0;
}

int ScrollBox::max_scroll_x() const
{
    return m_scrolls_x ? band_edge(std::max(0LL, 0LL + content_width() - m_pos.width)) : 0;
}

namespace {

// A scroll bar's room can be taken from one side of a block only where its padding on that side
// and its length across (width for the side bar, height for the bottom bar) are plain pixels; any
// other block keeps the bar over its content.
bool bar_room_takeable(const litehtml::css_length& padding, const litehtml::css_length& length)
{
    return !padding.is_predefined() && (padding.units() == litehtml::css_units_px || padding.val() == 0)
        && (length.is_predefined() || length.units() == litehtml::css_units_px);
}

// Takes the bar's room (the padding grows by the bar, the length shrinks by it) keeping the
// block's own lengths in `own_*`, or gives them back.
void take_bar_room(bool on, bool& taken, litehtml::css_length& padding, litehtml::css_length& length,
    litehtml::css_length& own_padding, litehtml::css_length& own_length)
{
    if (on == taken)
        return;
    taken = on;
    if (!on) {
        padding = own_padding;
        length = own_length;
        return;
    }
    constexpr float kBar = float(Container::kScrollBarWidth);
    own_padding = padding;
    own_length = length;
    padding.set_value(padding.val() + kBar, litehtml::css_units_px);
    if (!length.is_predefined())
        length.set_value(std::max(0.0f, length.val() - kBar), litehtml::css_units_px);
}

} // namespace

bool ScrollBox::can_reserve_bar() const { return bar_room_takeable(m_css_padding.right, m_css_width); }

void ScrollBox::reserve_bar(bool on)
{
    take_bar_room(on, m_bar_reserved, m_css_padding.right, m_css_width, m_own_padding_right, m_own_width);
}

bool ScrollBox::can_reserve_bottom_bar() const { return bar_room_takeable(m_css_padding.bottom, m_css_height); }

void ScrollBox::reserve_bottom_bar(bool on)
{
    take_bar_room(on, m_bottom_bar_reserved, m_css_padding.bottom, m_css_height, m_own_padding_bottom, m_own_height);
}

int ScrollBox::render(int x, int y, int max_width, bool second_pass)
{
    reserve_bar(false);
    reserve_bottom_bar(false);
    // A block expected to overflow (a long list) is laid out narrower at once, and again at full
    // width only if it fits after all; any other is laid out at full width first.
    int ret = 0;
    bool laid = false;
    if (m_expect_bar && can_reserve_bar()) {
        reserve_bar(true);
        ret = render_content(x, y, max_width, second_pass);
        laid = max_scroll() > 0;
        if (!laid)
            reserve_bar(false);
    }
    if (!laid) {
        ret = render_content(x, y, max_width, second_pass);
        if (max_scroll() > 0 && can_reserve_bar()) {
            reserve_bar(true);
            ret = render_content(x, y, max_width, second_pass);
        }
    }
    // Content wider than the block: the bar below takes its height, which may in turn make the
    // content taller than what is left (a side bar then).
    if (max_scroll_x() > 0 && can_reserve_bottom_bar()) {
        reserve_bottom_bar(true);
        ret = render_content(x, y, max_width, second_pass);
        if (!m_bar_reserved && max_scroll() > 0 && can_reserve_bar()) {
            reserve_bar(true);
            ret = render_content(x, y, max_width, second_pass);
        }
    }
    return ret;
}

void ScrollBox::set_scroll(int y) { m_scroll = std::clamp(y, 0, max_scroll()); }

void ScrollBox::set_scroll_x(int x) { m_scroll_x = std::clamp(x, 0, max_scroll_x()); }

void ScrollBox::draw_children(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip,
    litehtml::draw_flag flag, int zindex)
{
    Container* c = container_of(*this);
    litehtml::position box = padding_box();
    box.x = band_edge(0LL + box.x + x);
    box.y = band_edge(0LL + box.y + y);
    if (c)
        c->set_clip(box, litehtml::border_radiuses(), true, true);
    // Only what shows through the box is drawn: the engine skips whatever lies outside the clip
    // it is given, so the rows scrolled away cost nothing.
    litehtml::position inner = box;
    if (clip) {
        long long left = std::max(box.x, clip->x), top = std::max(box.y, clip->y);
        long long right = std::min(0LL + box.x + box.width, 0LL + clip->x + clip->width);
        long long bottom = std::min(0LL + box.y + box.height, 0LL + clip->y + clip->height);
        inner = litehtml::position(int(left), int(top), band_edge(right - left), band_edge(bottom - top));
    }
    if (inner.width > 0 && inner.height > 0)
        litehtml::el_div::draw_children(hdc, band_edge(0LL + x - m_scroll_x), band_edge(0LL + y - m_scroll), &inner, flag, zindex);
    if (c)
        c->del_clip();
}

namespace {
// How far ink may reach past the box of a cell whose content is not followed (see add_band).
constexpr int kCellInkMargin = 64;
}

namespace {

constexpr int kMaxBandDepth = 256;

// Widens [top, bottom) to what `el` and everything inside it draw, as the engine draws them: an
// element's box from its parent's origin `oy` (its margin box for the box's own ink, line pieces
// for inline elements), a text's glyphs as far as its font's ink reaches. False for what this
// does not follow (tables and list items place or mark their content otherwise).
bool add_band(const litehtml::element& el, int oy, const Container& c, int& top, int& bottom, int depth = 0)
{
    if (depth > kMaxBandDepth)
        return false;
    const litehtml::position& pos = const_cast<litehtml::element&>(el).get_position();
    const int y = band_edge(0LL + oy + pos.y);
    if (dynamic_cast<const litehtml::el_text*>(&el)) {
        auto parent = el.parent();
        plat::FontRef f = parent ? c.font(parent->get_font()) : nullptr;
        if (!f)
            return false;
        top = std::min(top, band_edge(0LL + y - f->ink_above()));
        bottom = std::max(bottom, band_edge(0LL + y + std::max(pos.height, f->height()) + f->ink_below()));
        return true;
    }
    switch (el.get_display()) {
    case litehtml::display_table:
    case litehtml::display_inline_table:
    case litehtml::display_table_row:
    case litehtml::display_table_cell:
    case litehtml::display_table_row_group:
    case litehtml::display_table_header_group:
    case litehtml::display_table_footer_group:
    case litehtml::display_list_item:
        return false;
    default: break;
    }
    top = std::min(top, band_edge(0LL + y - el.margin_top() - el.border_top() - el.padding_top()));
    bottom = std::max(bottom,
        band_edge(0LL + y + pos.height + el.padding_bottom() + el.border_bottom() + el.margin_bottom()));
    if (el.get_display() == litehtml::display_inline) {
        litehtml::position::vector boxes;
        const_cast<litehtml::element&>(el).get_inline_boxes(boxes);
        for (const auto& b : boxes) {
            top = std::min(top, band_edge(0LL + oy + b.y));
            bottom = std::max(bottom, band_edge(0LL + oy + b.y + b.height));
        }
    }
    for (size_t i = 0; i < el.get_children_count(); ++i) {
        auto child = el.get_child(int(i));
        if (child && !add_band(*child, y, c, top, bottom, depth + 1))
            return false;
    }
    return true;
}

} // namespace

bool take_layout_work(const litehtml::element& el)
{
    Container* c = container_of(el);
    return !c || c->take_layout_work();
}

bool Cell::reaches(int top, int bottom) const
{
    if (margin_top_edge(*this) < bottom && top < margin_bottom_edge(*this))
        return true; // the band holds the cell's box
    auto band = reach();
    return band.first < bottom && top < band.second;
}

std::pair<int, int> Cell::reach() const
{
    const Container* c = container_of(*this);
    if (c && (!m_band || m_band->layout != c->layouts())) {
        int t = margin_top_edge(*this), b = margin_bottom_edge(*this);
        bool followed = true;
        const int oy = const_cast<Cell*>(this)->get_position().y;
        for (size_t i = 0; i < get_children_count() && followed; ++i)
            if (auto child = get_child(int(i)))
                followed = add_band(*child, oy, *c, t, b);
        m_band = Band { c->layouts(), followed ? std::optional<std::pair<int, int>>({ t, b }) : std::nullopt };
    }
    if (c && m_band->band)
        return *m_band->band;
    return { margin_top_edge(*this) - kCellInkMargin, margin_bottom_edge(*this) + kCellInkMargin };
}

namespace {

// True when nothing inside `el` is drawn by the parts of a paint for blocks and for floats: every
// element is inline (its content too) or an inline block (drawn whole with the inline content),
// and none is floated or positioned.
bool inline_only(const litehtml::element& el, int depth = 0)
{
    if (depth > kMaxBandDepth)
        return false;
    for (size_t i = 0; i < el.get_children_count(); ++i) {
        auto child = el.get_child(int(i));
        if (!child)
            continue;
        if (child->get_float() != litehtml::float_none || child->is_positioned())
            return false;
        switch (child->get_display()) {
        case litehtml::display_inline_block:
            break;
        case litehtml::display_inline:
        case litehtml::display_inline_text:
            if (!inline_only(*child, depth + 1))
                return false;
            break;
        default:
            return false;
        }
    }
    return true;
}

} // namespace

bool Cell::holds_inline_only() const
{
    const Container* c = container_of(*this);
    if (!c)
        return false;
    if (m_inline_layout != c->layouts()) {
        m_inline_layout = c->layouts();
        m_inline_only = inline_only(*this);
    }
    return m_inline_only;
}

void Cell::draw_children(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip,
    litehtml::draw_flag flag, int zindex)
{
    if (clip && flag != litehtml::draw_positioned
        && !reaches(band_edge(0LL + clip->y - y), band_edge(0LL + clip->y + clip->height - y)))
        return;
    if ((flag == litehtml::draw_block || flag == litehtml::draw_floats) && holds_inline_only())
        return;
    Hinted<litehtml::el_td>::draw_children(hdc, x, y, clip, flag, zindex);
}

void Table::draw_children(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip,
    litehtml::draw_flag flag, int zindex)
{
    const litehtml::style_display display = get_display();
    if (!clip || flag == litehtml::draw_positioned || !m_grid
        || (display != litehtml::display_table && display != litehtml::display_inline_table)) {
        Hinted<litehtml::el_table>::draw_children(hdc, x, y, clip, flag, zindex);
        return;
    }
    // The engine's order: each row's background, then each of its cells (background, content).
    const litehtml::position& own = get_position();
    const int ox = band_edge(0LL + x + own.x), oy = band_edge(0LL + y + own.y);
    const int top = band_edge(0LL + clip->y - oy), bottom = band_edge(0LL + clip->y + clip->height - oy);
    for (int row = 0; row < m_grid->rows_count(); ++row) {
        if (!row_reaches(row, top, bottom))
            continue;
        if (flag == litehtml::draw_block)
            if (const auto& el_row = m_grid->row(row).el_row)
                el_row->draw_background(hdc, ox, oy, clip);
        for (int col = 0; col < m_grid->cols_count(); ++col) {
            const litehtml::table_cell* cell = m_grid->cell(col, row);
            if (!cell || !cell->el)
                continue;
            if (flag == litehtml::draw_block)
                cell->el->draw(hdc, ox, oy, clip);
            cell->el->draw_children(hdc, ox, oy, clip, flag, zindex);
        }
    }
}

bool Table::row_reaches(int row, int top, int bottom) const
{
    const Container* c = container_of(*this);
    if (!c)
        return true;
    const litehtml::table_grid* grid = m_grid.get();
    if (m_bands_layout != c->layouts() || m_bands_grid != grid || m_bands.size() != size_t(grid->rows_count())) {
        m_bands_layout = c->layouts();
        m_bands_grid = grid;
        m_bands.assign(size_t(grid->rows_count()), RowBand {});
    }
    RowBand& b = m_bands[size_t(row)];
    auto meets = [&](const std::pair<int, int>& band) { return band.first < bottom && top < band.second; };
    if (!b.boxes_known) {
        // What the engine draws for the row itself: its background on each of its cells' places.
        int t = INT_MAX, bt = INT_MIN;
        auto add = [&](int from, int to) { t = std::min(t, from); bt = std::max(bt, to); };
        if (const auto& el_row = const_cast<litehtml::table_grid*>(grid)->row(row).el_row) {
            litehtml::position::vector boxes;
            el_row->get_inline_boxes(boxes);
            for (const auto& box : boxes)
                add(band_edge(box.y), band_edge(0LL + box.y + box.height));
        }
        for (int col = 0; col < grid->cols_count(); ++col) {
            const litehtml::table_cell* cell = const_cast<litehtml::table_grid*>(grid)->cell(col, row);
            if (cell && cell->el)
                add(margin_top_edge(*cell->el), margin_bottom_edge(*cell->el));
        }
        b.boxes = { t, bt };
        b.boxes_known = true;
    }
    if (meets(b.boxes))
        return true;
    if (!b.ink_known) {
        // A cell that is not ours cannot say how far its content inks: the row is always drawn.
        std::pair<int, int> ink = b.boxes;
        for (int col = 0; col < grid->cols_count(); ++col) {
            const litehtml::table_cell* cell = const_cast<litehtml::table_grid*>(grid)->cell(col, row);
            if (!cell || !cell->el)
                continue;
            auto* ours = dynamic_cast<const Cell*>(cell->el.get());
            auto r = ours ? ours->reach() : std::pair<int, int> { INT_MIN, INT_MAX };
            ink = { std::min(ink.first, r.first), std::max(ink.second, r.second) };
        }
        b.ink = ink;
        b.ink_known = true;
    }
    return meets(b.ink);
}

litehtml::element::ptr Cell::get_child_by_point(int x, int y, int client_x, int client_y, litehtml::draw_flag flag,
    int zindex)
{
    if (flag != litehtml::draw_positioned && !reaches(y, y + 1))
        return nullptr;
    return Hinted<litehtml::el_td>::get_child_by_point(x, y, client_x, client_y, flag, zindex);
}

litehtml::element::ptr ScrollBox::get_child_by_point(int x, int y, int client_x, int client_y,
    litehtml::draw_flag flag, int zindex)
{
    // What is scrolled out of the box cannot be hit.
    if (!padding_box().is_point_inside(x, y))
        return nullptr;
    return litehtml::el_div::get_child_by_point(x + m_scroll_x, y + m_scroll, client_x, client_y, flag, zindex);
}

void ScrollBox::calc_document_size(litehtml::size& sz, int x, int y)
{
    // The page is as large as the box, not as what scrolls inside it.
    if (!is_visible())
        return;
    const litehtml::position& pos = get_position();
    sz.width = std::max(sz.width, band_edge(0LL + x + pos.x + pos.width + padding_right() + border_right() + margin_right()));
    sz.height = std::max(sz.height, band_edge(0LL + y + margin_bottom_edge(*this)));
}

FieldElement::FieldElement(const std::shared_ptr<litehtml::document>& doc, std::string hints, std::string type)
    : QuickStyle<litehtml::el_image>(doc), m_hints(std::move(hints)), m_type(std::move(type))
{
}

void FieldElement::parse_attributes()
{
    add_hints(m_style, m_hints);
    QuickStyle<litehtml::el_image>::parse_attributes();
}

void FieldElement::parse_styles(bool is_reparse)
{
    QuickStyle<litehtml::el_image>::parse_styles(is_reparse);
    if (m_type != "button" && m_type != "submit" && m_type != "reset")
        return;
    if (!m_css_width.is_predefined() && !m_css_height.is_predefined())
        return;
    Container* c = container_of(*this);
    plat::FontRef font = c ? c->font(get_font()) : nullptr;
    const char* value = get_attr("value");
    int text = font && value ? font->measure(value) : 0;
    int line = font ? font->height() : 13;
    // Border-box sizes: two-pixel 3D borders and the caption's margins.
    if (m_css_width.is_predefined())
        m_css_width.set_value(float(std::max(text + 16, 24)), litehtml::css_units_px);
    if (m_css_height.is_predefined())
        m_css_height.set_value(float(line + 8), litehtml::css_units_px);
}

std::optional<plat::ColorRef> FieldElement::background_color()
{
    const litehtml::background* bg = get_background(true);
    if (!bg || bg->m_color.alpha == 0)
        return std::nullopt;
    return plat::rgb(bg->m_color.red, bg->m_color.green, bg->m_color.blue);
}

void FieldElement::draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position*)
{
    auto* pc = reinterpret_cast<PaintContext*>(hdc);
    Container* c = container_of(*this);
    if (!pc || !c || !pc->surface)
        return;
    litehtml::position pos = m_pos;
    pos.x += x;
    pos.y += y;
    plat::Rect content = to_rect(pos);
    plat::Rect border = plat::Rect { content.left - m_padding.left - m_borders.left,
        content.top - m_padding.top - m_borders.top, content.right + m_padding.right + m_borders.right,
        content.bottom + m_padding.bottom + m_borders.bottom };
    const plat::ColorRef shadow = plat::rgb(128, 128, 128), dark = plat::rgb(64, 64, 64),
                         light = plat::rgb(212, 208, 200), white = plat::rgb(255, 255, 255);
    bool checked = get_attr("checked") != nullptr;

    if (m_type == "checkbox") {
        Container::fill(*pc, border, white);
        Container::frame_3d(*pc, border, shadow, white);
        Container::frame_3d(*pc, border.inflate(-1, -1), dark, light);
        if (checked) {
            // A tick drawn as short columns.
            plat::Rect in = border.inflate(-3, -3);
            int w = in.width();
            for (int i = 0; i < w; ++i) {
                int mid = in.top + in.height() / 2;
                int yy = i < w / 3 ? mid - 1 + i : mid - 1 + w / 3 - (i - w / 3);
                Container::fill(*pc, plat::Rect::from_xywh(in.left + i, yy, 1, 3), plat::rgb(0, 0, 0));
            }
        }
        return;
    }
    if (m_type == "radio") {
        int d = std::min(border.width(), border.height());
        double r = d / 2.0;
        for (int yy = 0; yy < d; ++yy) {
            for (int xx = 0; xx < d; ++xx) {
                double dx = xx + 0.5 - r, dy = yy + 0.5 - r, dist = dx * dx + dy * dy;
                plat::ColorRef col;
                if (dist > r * r)
                    continue;
                if (dist > (r - 1.2) * (r - 1.2))
                    col = (dx + dy < 0) ? shadow : light;
                else if (checked && dist < (r / 2.6) * (r / 2.6))
                    col = plat::rgb(0, 0, 0);
                else
                    col = white;
                Container::fill(*pc, plat::Rect::from_xywh(border.left + xx, border.top + yy, 1, 1), col);
            }
        }
        return;
    }

    bool button = m_type == "button" || m_type == "submit" || m_type == "reset";
    Container::fill(*pc, border, background_color().value_or(button ? light : white));
    if (button) {
        Container::frame_3d(*pc, border, white, dark);
        Container::frame_3d(*pc, border.inflate(-1, -1), light, shadow);
    } else {
        Container::frame_3d(*pc, border, shadow, white);
        Container::frame_3d(*pc, border.inflate(-1, -1), dark, light);
    }
    const char* value = get_attr("value");
    std::string text = value ? value : "";
    if (m_type == "password")
        text = std::string(plat::utf8_to_u32(text).size(), '*');
    plat::FontRef font = c->font(get_font());
    if (!font || text.empty())
        return;
    litehtml::web_color wc = get_color("color", true, litehtml::web_color(0, 0, 0));
    plat::Rect inner = border.inflate(-3, -2);
    int tw = font->measure(text);
    int tx = button ? inner.left + (inner.width() - tw) / 2 : inner.left;
    int ty = inner.top + (inner.height() - font->height()) / 2;
    pc->clips.push_back(inner);
    Container::paint_text(*pc, *font, { tx, ty }, text, plat::rgb(wc.red, wc.green, wc.blue));
    pc->clips.pop_back();
}

} // namespace html::view
