#pragma once
// Our own element classes for the layout engine (internal to the view):
// - presentational hints added with the weight the old attributes had;
// - blocks that scroll, with their own offset, clip and hit testing;
// - form fields drawn in place (text boxes, check boxes, radio buttons) until the window runtime
//   puts real controls on their boxes.
#include <litehtml/litehtml.h>
#include <litehtml/el_anchor.h>
#include <litehtml/el_body.h>
#include <litehtml/el_break.h>
#include <litehtml/el_div.h>
#include <litehtml/el_font.h>
#include <litehtml/el_image.h>
#include <litehtml/el_para.h>
#include <litehtml/el_table.h>
#include <litehtml/el_td.h>
#include <litehtml/el_text.h>
#include <litehtml/el_tr.h>

#include "platform/base/color.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace html::view {

// The selectors of style sheets in the order the engine applies them, found by the tag their
// rightmost part names: an element is matched against the rules for its tag and those for any tag,
// not against every rule of the sheets.
class SelectorIndex {
public:
    // The sheets outlive the index.
    explicit SelectorIndex(const std::vector<const litehtml::css*>& sheets);
    // What a selector asks of the element's ancestors (lower case): tags, ids and class words that
    // some ancestor must have for the selector to match. A list page's cell is matched against
    // the rules of every table the sheet names; most ask for a table the cell is not in.
    struct AncestorNeeds {
        std::vector<std::string> tags, ids, classes;
        bool empty() const { return tags.empty() && ids.empty() && classes.empty(); }
    };
    // The tags, ids and class words of an element's ancestors (lower case).
    struct Ancestors {
        std::vector<std::string> tags, ids, classes;
        explicit Ancestors(const litehtml::element& el);
        bool could_match(const AncestorNeeds& needs) const;
    };

    // True when some selector has a sibling combinator: an element's style may then depend on the
    // attributes of its siblings and of theirs.
    bool looks_at_siblings() const { return m_siblings; }

    // Calls fn(const litehtml::css_selector&, const AncestorNeeds&) for each selector that may
    // match an element with this tag, in the engine's order.
    template <typename Fn>
    void for_tag(const char* tag, Fn fn) const
    {
        each_index_for_tag(tag, [&](uint32_t at) { fn(*m_all[at], m_needs[at]); });
    }

    // Calls fn(const litehtml::css_selector::ptr&) for each selector that may match an element with
    // this tag, in the engine's order.
    template <typename Fn>
    void each_for_tag(const char* tag, Fn fn) const
    {
        each_index_for_tag(tag, [&](uint32_t at) { fn(*m_ptrs[at]); });
    }

private:
    // The indexes of the selectors naming this tag merged, in order, with those naming none.
    template <typename Fn>
    void each_index_for_tag(const char* tag, Fn fn) const
    {
        static const std::vector<uint32_t> kNone;
        auto it = tag ? m_by_tag.find(tag) : m_by_tag.end();
        const std::vector<uint32_t>& named = it == m_by_tag.end() ? kNone : it->second;
        size_t i = 0, j = 0;
        while (i < named.size() || j < m_any.size()) {
            bool take_named = j == m_any.size() || (i < named.size() && named[i] < m_any[j]);
            fn(take_named ? named[i++] : m_any[j++]);
        }
    }

    std::vector<const litehtml::css_selector*> m_all;
    std::vector<const litehtml::css_selector::ptr*> m_ptrs; // beside m_all
    std::vector<AncestorNeeds> m_needs; // beside m_all
    std::unordered_map<std::string, std::vector<uint32_t>> m_by_tag; // places in m_all
    std::vector<uint32_t> m_any;
    bool m_siblings { false };
};

// While a style sheet is applied to the elements of a layout, the index of its selectors: the
// engine matches every element against every rule of a sheet (the master sheet has ~150), ours
// against those for its tag and those for any tag. Made by the first element the sheet is applied
// to (the root, which applies it to everything inside) and kept until that element is done.
class SheetIndexScope {
public:
    explicit SheetIndexScope(const litehtml::css& sheet);
    ~SheetIndexScope();
    SheetIndexScope(const SheetIndexScope&) = delete;
    SheetIndexScope& operator=(const SheetIndexScope&) = delete;
    const SelectorIndex& index() const { return *m_index; }

private:
    std::unique_ptr<SelectorIndex> m_own;
    const SelectorIndex* m_index { nullptr };
    const litehtml::css* m_outer_sheet { nullptr };
    const SelectorIndex* m_outer_index { nullptr };
};

// The styles the sheets give an element and everything inside it, remembered by the class the
// element had, for as long as a layout lasts: a list's row goes back and forth between a few
// classes, and matching its cells against the sheets is most of the cost of a click. What is
// remembered for an element stays right while only that element's class changes; a change to
// any other attribute of it, of an element inside it or of one around it makes it forgotten
// (note_change). Sheets whose selectors look at siblings are not remembered for at all (see
// SelectorIndex::looks_at_siblings), since a sibling's change would not be noticed.
class StyleMemo {
public:
    using Styles = std::vector<litehtml::style>;
    // Forgets everything (a new layout: the elements are new).
    void clear()
    {
        m_entries.clear();
        m_changes.clear();
    }
    // An attribute of `el` changed in place: forgets what was worked out for `el` (unless only its
    // class changed), for the elements around it and for those inside it.
    void note_change(const litehtml::element& el, bool class_only);
    // What was remembered for `el` with this class (null: the element had none), or null.
    std::shared_ptr<const Styles> find(const litehtml::element& el, const char* cls);
    void keep(const litehtml::element::ptr& el, const char* cls, std::shared_ptr<const Styles> styles);
    size_t size() const { return m_entries.size(); }

    // A paint property a class change sets on the element or on one inside it.
    struct Change {
        size_t tag;           // the element and those inside it, in document order
        size_t property;      // which paint property
        const char* now;      // its new value, held by the styles after the change; null: unset
    };
    // What was worked out for going from `before` to `after` (both from this memo), or null.
    const std::vector<Change>* changes(const Styles* before, const Styles* after) const;
    void keep_changes(std::shared_ptr<const Styles> before, std::shared_ptr<const Styles> after, std::vector<Change> changes);

private:
    struct Entry {
        std::weak_ptr<litehtml::element> el;
        bool has_class { false };
        std::string cls;
        std::shared_ptr<const Styles> styles;
        uint64_t used { 0 };
    };
    static constexpr size_t kMaxEntries = 64;
    std::vector<Entry> m_entries;
    // Held with the styles they came from, so that no other styles can take their addresses.
    struct Changes {
        std::shared_ptr<const Styles> before, after;
        std::vector<Change> list;
    };
    std::vector<Changes> m_changes;   // the oldest first
    uint64_t m_clock { 0 };
};

// Restyles an element in place after its page changed its class: the page's style sheets
// (master sheet first) are matched again for the element and everything inside it. When only
// colours and backgrounds change, they are set on the elements and true is returned; anything
// that moves boxes leaves the elements as they were (apart from the class) and returns false.
// With a memo, the styles for the old and the new class are taken from it when it has them, and
// kept in it.
bool restyle_for_class(const litehtml::element::ptr& el, const std::string& new_class, const SelectorIndex& sheets,
    StyleMemo* memo = nullptr);

// Adds hint declarations to a style. A page repeats the same few hint strings on every row, so each
// is parsed once and kept (a bounded cache per thread).
void add_hints(litehtml::style& style, const std::string& hints);

// Adds the declarations of a style sheet rule that matched an element. The engine would read the
// rule's text again for every element it matches (a list's cells all match the same few rules), so
// each text is parsed once and kept (a bounded cache per thread). Declarations that use custom
// properties take their values from the element and are read in place.
void add_rule_style(litehtml::style& style, const litehtml::tstring& text, const litehtml::tstring& baseurl,
    const litehtml::element* el);

// Runs of the engine's inline items (words and blanks) that no line may break. The engine ends a
// line before any item that does not fit, also between two elements ("<a>链接</a>；"), between
// two of the pieces it cuts text into ("五" and "；") and at a blank before closing punctuation;
// the line rule of plat/line_break forbids these. Found once per layout document, within each
// block and across the inline elements inside it; everything else parts runs.
class LineRuns {
public:
    void clear();
    void find(const litehtml::element::ptr& root);
    // The items after `first` in the run it begins, or null when it begins none.
    const std::vector<litehtml::element*>* rest_of_run(const litehtml::element* first) const;
    // Whether `el` continues a run: no line may begin with it.
    bool continues_run(const litehtml::element* el) const { return m_continuing.count(el) != 0; }

private:
    struct Walk;
    void walk(litehtml::element& el, Walk& w, int depth);
    void add_text(litehtml::element& text, Walk& w);

    std::unordered_map<const litehtml::element*, std::vector<litehtml::element*>> m_runs;
    std::unordered_set<const litehtml::element*> m_continuing;
    litehtml::tstring m_buffer;
};

// Where a block puts the next item of its lines (`line`: its last box, if any). A run that would
// fit a line but not what is left of this one begins a new line, so the whole run moves down, as in
// a browser; an item that continues a run stays on the run's line even where it overflows, as a
// word too long for its line does (a table cell is then as wide as its widest run).
enum class RunPlace { AsTheEngine, OnANewLine, OnThisLine };
RunPlace run_place(litehtml::element& block, litehtml::box* line, const litehtml::element::ptr& el);
// Adds a word or blank at the end of `line`, where the engine would have begun a new line.
int place_on_line(litehtml::element& block, litehtml::box& line, const litehtml::element::ptr& el, int max_width);

// What an element's style properties come to, as the engine asks for them (its own declaration,
// or for an inherited property or "inherit" the parent's answer), kept until a style changes.
// The engine looks each name up in the element's declarations by a string it builds from the
// name, and an inherited one in those of every element around it up to the first that declares
// it: laying out a page asked ~30,000 times, most of them the same few inherited properties of
// the same ancestors. Any change to any element's declarations, attributes, classes or place in
// the tree forgets all answers (styles_changed); an element whose own declarations gain its style
// attribute as its styles are read forgets its own (forget), nothing inside it having been asked
// yet.
class PropertyMemo {
public:
    // Names kept (a fixed list: what the engine asks for); others are looked up every time.
    static constexpr int kNames = 100;
    // Forgets what every element keeps.
    static void styles_changed();
    // Forgets what this element keeps.
    void forget() { m_epoch = 0; }
    // The engine's answer for an element with these declarations.
    const char* get(const litehtml::element& el, const litehtml::style& own, const char* name, bool inherited,
        const char* def);
    // While an element's own styles are read (between these two), its declarations are found by
    // name in a table instead of its map. Nothing may change any style in between.
    static void read_own(const litehtml::element& el, const litehtml::style& own);
    static void done_with_own();

private:
    uint64_t m_epoch { 0 };
    uint8_t m_slot[2 * kNames] {}; // 0: not asked; k: m_values[k - 1]
    std::vector<const char*> m_values;
};

// The engine's readings of style values, remembered by the value's text: it reads each length
// and keyword of every element from a string it builds (and splits the list of keywords it
// matches, again into strings), ~50 a element, most of them "0", "auto", "none".
namespace style_values {
// css_length::fromString(value, predefs) (`predefs` a string literal).
litehtml::css_length length(const char* value, const char* predefs);
// value_index(value, strings, def) (`strings` a string literal).
int index(const char* value, const char* strings, int def);
// True: elements match style sheets and read their styles with the engine's own code (tests
// compare the two).
bool engine_only();
void set_engine_only(bool on);

// While a layout document is built on this thread (a BuildScope lives), an element's font and
// background as the engine read them for an element before it with the same values: a list's
// cells all read the same few. Both depend on the document (its fonts, its units), so they are
// kept only for as long as the scope.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};
bool building();
struct FontReading {
    int size { 0 };
    litehtml::uint_ptr font { 0 };
    litehtml::font_metrics metrics;
};
// What was kept for `key` (null: nothing), and keeping it.
const FontReading* font_reading(const std::string& key);
void keep_font_reading(const std::string& key, const FontReading& reading);
const litehtml::background* background_reading(const std::string& key);
void keep_background_reading(const std::string& key, const litehtml::background& reading);
// Appends a value (or its absence) to a key.
void add_to_key(std::string& key, const char* value);
void add_to_key(std::string& key, int value);
void add_to_key(std::string& key, const litehtml::css_length& value);
} // namespace style_values

// Counts one piece of layout work (an element of ours laid out) against its view's budget; false
// once the budget is spent (see Container::begin_layout_work).
bool take_layout_work(const litehtml::element& el);

// An element of ours whose style properties are answered from a PropertyMemo; every way in which
// its declarations, attributes, classes or children change forgets the memos. Each layout of it
// counts against the layout's budget: past it, it is not laid out at all.
template <class Base>
class QuickStyle : public Base {
public:
    using Base::Base;
    int render(int x, int y, int max_width, bool second_pass = false) override
    {
        if (!take_layout_work(*this))
            return 0;
        return Base::render(x, y, max_width, second_pass);
    }
    const litehtml::tchar_t* get_style_property(const litehtml::tchar_t* name, bool inherited,
        const litehtml::tchar_t* def = nullptr) const override
    {
        return m_props.get(*this, this->m_style, name, inherited, def);
    }
    void parse_attributes() override
    {
        Base::parse_attributes();
        PropertyMemo::styles_changed();
    }
    // Rules are read once per text and combined (add_rule_style).
    void add_style(const litehtml::tstring& style, const litehtml::tstring& baseurl) override
    {
        add_rule_style(this->m_style, style, baseurl, this);
        PropertyMemo::styles_changed();
    }
    // As the engine applies a sheet, but matching only the rules that can match the element's tag.
    // (Links mark themselves first: theirs is left to the engine.)
    void apply_stylesheet(const litehtml::css& stylesheet) override
    {
        if (std::is_same_v<Base, litehtml::el_anchor> || style_values::engine_only()) {
            Base::apply_stylesheet(stylesheet);
        } else {
            SheetIndexScope scope(stylesheet);
            this->remove_before_after();
            scope.index().each_for_tag(this->get_tagName(), [&](const litehtml::css_selector::ptr& sel) {
                int apply = this->select(*sel, false);
                if (apply == litehtml::select_no_match)
                    return;
                auto used = std::make_unique<litehtml::used_selector>(sel, false);
                if (sel->is_media_valid() && (!(apply & litehtml::select_match_pseudo_class) || this->select(*sel, true))) {
                    if (apply & litehtml::select_match_with_after) {
                        if (auto el = this->get_element_after())
                            el->add_style(sel->m_style, sel->m_baseurl);
                    } else if (apply & litehtml::select_match_with_before) {
                        if (auto el = this->get_element_before())
                            el->add_style(sel->m_style, sel->m_baseurl);
                    } else {
                        this->add_style(sel->m_style, sel->m_baseurl);
                        used->m_used = true;
                    }
                }
                this->m_used_styles.push_back(std::move(used));
            });
            for (auto& el : this->m_children)
                if (el->get_display() != litehtml::display_inline_text)
                    el->apply_stylesheet(stylesheet);
        }
        PropertyMemo::styles_changed();
    }
    void refresh_styles() override
    {
        PropertyMemo::styles_changed();
        Base::refresh_styles();
        PropertyMemo::styles_changed();
    }
    void set_attr(const litehtml::tchar_t* name, const litehtml::tchar_t* val) override
    {
        Base::set_attr(name, val);
        PropertyMemo::styles_changed();
    }
    bool set_class(const litehtml::tchar_t* pclass, bool add) override
    {
        bool changed = Base::set_class(pclass, add);
        PropertyMemo::styles_changed();
        return changed;
    }
    bool set_pseudo_class(const litehtml::tchar_t* pclass, bool add) override
    {
        bool changed = Base::set_pseudo_class(pclass, add);
        PropertyMemo::styles_changed();
        return changed;
    }
    bool appendChild(const litehtml::element::ptr& el) override
    {
        bool added = Base::appendChild(el);
        PropertyMemo::styles_changed();
        return added;
    }
    bool removeChild(const litehtml::element::ptr& el) override
    {
        bool removed = Base::removeChild(el);
        PropertyMemo::styles_changed();
        return removed;
    }
    void parse_styles(bool is_reparse = false) override
    {
        if (is_reparse)
            PropertyMemo::styles_changed();
        m_props.forget();
        // The engine's classes that read more of their styles do so around its own reading.
        if constexpr (!std::is_base_of_v<litehtml::el_image, Base> && !std::is_base_of_v<litehtml::el_table, Base>) {
            if (!style_values::engine_only())
                return read_styles(is_reparse);
        }
        Base::parse_styles(is_reparse);
    }
    // The engine adds the style attribute to the element's declarations just before this.
    // While a document is built, the engine's reading is kept by what it reads: the element's
    // font-size, the inherited font properties and the parent's size.
    void init_font() override
    {
        m_props.forget();
        if (!style_values::building() || style_values::engine_only())
            return Base::init_font();
        namespace sv = style_values;
        std::string key;
        auto parent = this->parent();
        sv::add_to_key(key, parent ? parent->get_font_size() : -1);
        sv::add_to_key(key, m_props.get(*this, this->m_style, "font-size", false, nullptr));
        sv::add_to_key(key, m_props.get(*this, this->m_style, "font-family", true, "inherit"));
        sv::add_to_key(key, m_props.get(*this, this->m_style, "font-weight", true, "normal"));
        sv::add_to_key(key, m_props.get(*this, this->m_style, "font-style", true, "normal"));
        sv::add_to_key(key, m_props.get(*this, this->m_style, "text-decoration", true, "none"));
        if (const sv::FontReading* known = sv::font_reading(key)) {
            this->m_font_size = known->size;
            this->m_font = known->font;
            this->m_font_metrics = known->metrics;
            return;
        }
        Base::init_font();
        sv::keep_font_reading(key, { this->m_font_size, this->m_font, this->m_font_metrics });
    }

protected:
    mutable PropertyMemo m_props;

private:
    // What the engine's html_tag::parse_styles does, step for step, with the values read through
    // style_values.
    void read_styles(bool is_reparse)
    {
        using namespace litehtml;
        namespace sv = style_values;
        if (const char* style = this->get_attr("style"))
            this->m_style.add(style, nullptr, this);
        this->init_font();
        PropertyMemo::read_own(*this, this->m_style);
        document::ptr doc = this->get_document();
        auto prop = [this](const char* name, bool inherited, const char* def) {
            return m_props.get(*this, this->m_style, name, inherited, def);
        };
        auto length = [&](css_length& to, const char* name, const char* def, const char* predefs) {
            to = sv::length(prop(name, false, def), predefs);
        };

        this->m_el_position = element_position(sv::index(prop("position", false, "static"), element_position_strings, element_position_fixed));
        this->m_text_align = text_align(sv::index(prop("text-align", true, "left"), text_align_strings, text_align_left));
        this->m_overflow = overflow(sv::index(prop("overflow", false, "visible"), overflow_strings, overflow_visible));
        this->m_white_space = white_space(sv::index(prop("white-space", true, "normal"), white_space_strings, white_space_normal));
        this->m_display = style_display(sv::index(prop("display", false, "inline"), style_display_strings, display_inline));
        this->m_visibility = visibility(sv::index(prop("visibility", true, "visible"), visibility_strings, visibility_visible));
        this->m_box_sizing = box_sizing(sv::index(prop("box-sizing", false, "content-box"), box_sizing_strings, box_sizing_content_box));
        if (this->m_el_position != element_position_static)
            if (const char* z = prop("z-index", false, nullptr))
                this->m_z_index = t_atoi(z);
        this->m_vertical_align = vertical_align(sv::index(prop("vertical-align", true, "baseline"), vertical_align_strings, va_baseline));
        this->m_float = element_float(sv::index(prop("float", false, "none"), element_float_strings, float_none));
        this->m_clear = element_clear(sv::index(prop("clear", false, "none"), element_clear_strings, clear_none));

        style_display& display = this->m_display;
        if (this->m_float != float_none) {
            if (display != display_none)
                display = display_block;
        } else if (display == display_table || display == display_inline_table || display == display_table_caption
            || display == display_table_cell || display == display_table_column
            || display == display_table_column_group || display == display_table_footer_group
            || display == display_table_header_group || display == display_table_row
            || display == display_table_row_group) {
            doc->add_tabular(this->shared_from_this());
        } else if (display != display_none && this->is_inline_box()) {
            if (this->m_el_position == element_position_absolute || this->m_el_position == element_position_fixed)
                display = display_block;
        }

        this->m_css_text_indent = sv::length(prop("text-indent", true, "0"), "0");
        length(this->m_css_width, "width", "auto", "auto");
        length(this->m_css_height, "height", "auto", "auto");
        doc->cvt_units(this->m_css_width, this->m_font_size);
        doc->cvt_units(this->m_css_height, this->m_font_size);
        length(this->m_css_min_width, "min-width", "0", "");
        length(this->m_css_min_height, "min-height", "0", "");
        length(this->m_css_max_width, "max-width", "none", "none");
        length(this->m_css_max_height, "max-height", "none", "none");
        doc->cvt_units(this->m_css_min_width, this->m_font_size);
        doc->cvt_units(this->m_css_min_height, this->m_font_size);

        css_offsets& offsets = this->m_css_offsets;
        length(offsets.left, "left", "auto", "auto");
        length(offsets.right, "right", "auto", "auto");
        length(offsets.top, "top", "auto", "auto");
        length(offsets.bottom, "bottom", "auto", "auto");
        doc->cvt_units(offsets.left, this->m_font_size);
        doc->cvt_units(offsets.right, this->m_font_size);
        doc->cvt_units(offsets.top, this->m_font_size);
        doc->cvt_units(offsets.bottom, this->m_font_size);

        length(this->m_css_margins.left, "margin-left", "0", "auto");
        length(this->m_css_margins.right, "margin-right", "0", "auto");
        length(this->m_css_margins.top, "margin-top", "0", "auto");
        length(this->m_css_margins.bottom, "margin-bottom", "0", "auto");
        length(this->m_css_padding.left, "padding-left", "0", "");
        length(this->m_css_padding.right, "padding-right", "0", "");
        length(this->m_css_padding.top, "padding-top", "0", "");
        length(this->m_css_padding.bottom, "padding-bottom", "0", "");

        css_borders& borders = this->m_css_borders;
        length(borders.left.width, "border-left-width", "medium", border_width_strings);
        length(borders.right.width, "border-right-width", "medium", border_width_strings);
        length(borders.top.width, "border-top-width", "medium", border_width_strings);
        length(borders.bottom.width, "border-bottom-width", "medium", border_width_strings);
        struct Side {
            css_border& border;
            const char* color;
            const char* style;
        };
        for (const Side& side : { Side { borders.left, "border-left-color", "border-left-style" },
                 Side { borders.right, "border-right-color", "border-right-style" },
                 Side { borders.top, "border-top-color", "border-top-style" },
                 Side { borders.bottom, "border-bottom-color", "border-bottom-style" } }) {
            side.border.color = web_color::from_string(prop(side.color, false, ""), doc->container());
            side.border.style = border_style(sv::index(prop(side.style, false, "none"), border_style_strings, border_style_none));
        }

        css_border_radius& radius = borders.radius;
        length(radius.top_left_x, "border-top-left-radius-x", "0", "");
        length(radius.top_left_y, "border-top-left-radius-y", "0", "");
        length(radius.top_right_x, "border-top-right-radius-x", "0", "");
        length(radius.top_right_y, "border-top-right-radius-y", "0", "");
        length(radius.bottom_right_x, "border-bottom-right-radius-x", "0", "");
        length(radius.bottom_right_y, "border-bottom-right-radius-y", "0", "");
        length(radius.bottom_left_x, "border-bottom-left-radius-x", "0", "");
        length(radius.bottom_left_y, "border-bottom-left-radius-y", "0", "");
        for (css_length* r : { &radius.bottom_left_x, &radius.bottom_left_y, &radius.bottom_right_x,
                 &radius.bottom_right_y, &radius.top_left_x, &radius.top_left_y, &radius.top_right_x,
                 &radius.top_right_y, &this->m_css_text_indent })
            doc->cvt_units(*r, this->m_font_size);

        this->m_margins.left = doc->cvt_units(this->m_css_margins.left, this->m_font_size);
        this->m_margins.right = doc->cvt_units(this->m_css_margins.right, this->m_font_size);
        this->m_margins.top = doc->cvt_units(this->m_css_margins.top, this->m_font_size);
        this->m_margins.bottom = doc->cvt_units(this->m_css_margins.bottom, this->m_font_size);
        this->m_padding.left = doc->cvt_units(this->m_css_padding.left, this->m_font_size);
        this->m_padding.right = doc->cvt_units(this->m_css_padding.right, this->m_font_size);
        this->m_padding.top = doc->cvt_units(this->m_css_padding.top, this->m_font_size);
        this->m_padding.bottom = doc->cvt_units(this->m_css_padding.bottom, this->m_font_size);
        this->m_borders.left = doc->cvt_units(borders.left.width, this->m_font_size);
        this->m_borders.right = doc->cvt_units(borders.right.width, this->m_font_size);
        this->m_borders.top = doc->cvt_units(borders.top.width, this->m_font_size);
        this->m_borders.bottom = doc->cvt_units(borders.bottom.width, this->m_font_size);

        css_length line_height = sv::length(prop("line-height", true, "normal"), "normal");
        if (line_height.is_predefined()) {
            this->m_line_height = this->m_font_metrics.height;
            this->m_lh_predefined = true;
        } else if (line_height.units() == css_units_none) {
            this->m_line_height = int(line_height.val() * float(this->m_font_size));
            this->m_lh_predefined = false;
        } else {
            this->m_line_height = doc->cvt_units(line_height, this->m_font_size, this->m_font_size);
            this->m_lh_predefined = false;
        }

        if (display == display_list_item) {
            this->m_list_style_type = list_style_type(sv::index(prop("list-style-type", true, "disc"), list_style_type_strings, list_style_type_disc));
            this->m_list_style_position = list_style_position(sv::index(prop("list-style-position", true, "outside"),
                list_style_position_strings, list_style_position_outside));
            const char* list_image = prop("list-style-image", true, nullptr);
            if (list_image && list_image[0]) {
                tstring url;
                css::parse_css_url(list_image, url);
                const char* list_image_baseurl = prop("list-style-image-baseurl", true, nullptr);
                doc->container()->load_image(url.c_str(), list_image_baseurl, true);
            }
        }

        read_background(is_reparse);
        PropertyMemo::done_with_own();
        if (!is_reparse)
            for (auto& el : this->m_children)
                el->parse_styles();
    }

    // The engine's parse_background, kept while a document is built by what it reads: the
    // background properties, the font size (for em) and the border radii.
    void read_background(bool is_reparse)
    {
        namespace sv = style_values;
        if (is_reparse || !sv::building())
            return this->parse_background();
        std::string key;
        sv::add_to_key(key, this->m_font_size);
        sv::add_to_key(key, m_props.get(*this, this->m_style, "background-color", true, nullptr));
        for (const char* name : { "background-color", "background-position", "background-size",
                 "background-attachment", "background-repeat", "background-clip", "background-origin",
                 "background-image", "background-image-baseurl" })
            sv::add_to_key(key, m_props.get(*this, this->m_style, name, false, nullptr));
        const litehtml::css_border_radius& r = this->m_css_borders.radius;
        for (const litehtml::css_length* l : { &r.top_left_x, &r.top_left_y, &r.top_right_x, &r.top_right_y,
                 &r.bottom_right_x, &r.bottom_right_y, &r.bottom_left_x, &r.bottom_left_y })
            sv::add_to_key(key, *l);
        if (const litehtml::background* known = sv::background_reading(key)) {
            this->m_bg = *known;
            return;
        }
        this->parse_background();
        sv::keep_background_reading(key, this->m_bg);
    }
};

// A block element that keeps the runs above together.
template <class Base>
class KeepsRuns : public QuickStyle<Base> {
public:
    using QuickStyle<Base>::QuickStyle;
    int place_element(const litehtml::element::ptr& el, int max_width) override
    {
        litehtml::box* line = this->m_boxes.empty() ? nullptr : this->m_boxes.back().get();
        switch (run_place(*this, line, el)) {
        case RunPlace::OnANewLine: {
            litehtml::line_context ctx {};
            this->new_box(el, max_width, ctx);
            break;
        }
        case RunPlace::OnThisLine:
            return place_on_line(*this, *line, el, max_width);
        case RunPlace::AsTheEngine:
            break;
        }
        return Base::place_element(el, max_width);
    }
};

// Adds the element's data-qxv-hints declarations after the engine's own reading of the
// attributes and before any style sheet, so sheets and style attributes still win.
template <class Base>
class Hinted : public KeepsRuns<Base> {
public:
    Hinted(const std::shared_ptr<litehtml::document>& doc, std::string hints)
        : KeepsRuns<Base>(doc), m_hints(std::move(hints))
    {
    }
    void parse_attributes() override
    {
        add_hints(this->m_style, m_hints);
        KeepsRuns<Base>::parse_attributes();
    }

private:
    std::string m_hints;
};

// <td> and <th>: a table cell whose content is passed by when it lies far above or below what is
// drawn or hit. The engine walks every cell of a table for each part of a paint and each hit test,
// although only the cells inside the clip draw anything: a click on a list of 400 rows then cost
// the walk through all of their text. What a cell reaches is the band its content's boxes cover,
// widened by how far its fonts' glyphs may ink past their text cells (a glyph far taller than its
// line inks into the rows around it), worked out once a layout. What is positioned is drawn and
// hit in passes of its own, which are walked as the engine does.
class Cell : public Hinted<litehtml::el_td> {
public:
    using Hinted<litehtml::el_td>::Hinted;
    void draw_children(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip,
        litehtml::draw_flag flag, int zindex) override;
    litehtml::element::ptr get_child_by_point(int x, int y, int client_x, int client_y, litehtml::draw_flag flag,
        int zindex) override;

    // The band the cell and its content can reach, [top, bottom) in its table's coordinates.
    std::pair<int, int> reach() const;

private:
    // Whether the band meets [top, bottom), in the same coordinates.
    bool reaches(int top, int bottom) const;
    // The band the boxes and the ink of the cell's content cover, in its parent's coordinates,
    // worked out once a layout; none when the cell holds what is not drawn from its own boxes (a
    // table, a list item), which is then taken to reach a margin past the cell.
    struct Band {
        uint64_t layout { 0 };
        std::optional<std::pair<int, int>> band;
    };
    mutable std::optional<Band> m_band;
    // Whether all the cell holds is inline (text, inline elements, inline blocks), none of it
    // floated or positioned: the parts of a paint for blocks and for floats then draw nothing in
    // it. Worked out once a layout.
    bool holds_inline_only() const;
    mutable uint64_t m_inline_layout { 0 };
    mutable bool m_inline_only { false };
};

// <table>: a partial paint passes by whole the rows that cannot reach the clip, instead of asking
// each of their cells (and drawing each row's and cell's background test) once per part of the
// paint. What a row reaches is the band of its own boxes and of what each cell starting in it
// reaches (Cell::reach), worked out when first needed in a layout. What is positioned is drawn in
// passes of its own, which are walked as the engine does.
class Table : public Hinted<litehtml::el_table> {
public:
    using Hinted<litehtml::el_table>::Hinted;
    void draw_children(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip,
        litehtml::draw_flag flag, int zindex) override;

private:
    // Whether grid row `row` can draw in [top, bottom), in the table's coordinates.
    bool row_reaches(int row, int top, int bottom) const;
    struct RowBand {
        bool boxes_known { false };
        bool ink_known { false };
        std::pair<int, int> boxes;   // the row's boxes and its cells' boxes
        std::pair<int, int> ink;     // and what the cells' content reaches
    };
    mutable uint64_t m_bands_layout { 0 };
    mutable const litehtml::table_grid* m_bands_grid { nullptr };
    mutable std::vector<RowBand> m_bands;
};

// A block whose overflow scrolls (auto or scroll in either direction; one direction left visible
// computes to auto when the other is not, as in CSS): its children are laid out at full size and
// shown through the block's padding box, shifted by the scroll offsets. A direction that does not
// scroll clips.
class ScrollBox : public KeepsRuns<litehtml::el_div> {
public:
    ScrollBox(const std::shared_ptr<litehtml::document>& doc, std::string hints, int dom_index, bool scrolls_x,
        bool scrolls_y);

    void parse_attributes() override;
    void draw_children(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip,
        litehtml::draw_flag flag, int zindex) override;
    litehtml::element::ptr get_child_by_point(int x, int y, int client_x, int client_y, litehtml::draw_flag flag,
        int zindex) override;
    void calc_document_size(litehtml::size& sz, int x = 0, int y = 0) override;
    // When what lies inside is taller than the block, the bar takes its width from the block's
    // content, as in a browser: the content is laid out again that much narrower. A horizontal bar
    // takes its height from the block the same way (a block of automatic height grows by it).
    int render(int x, int y, int max_width, bool second_pass = false) override;

    // The view expects the content to be taller than the block (a long list).
    void expect_bar(bool on) { m_expect_bar = on; }

    int dom_index() const { return m_dom_index; }
    int scroll() const { return m_scroll; }
    void set_scroll(int y);
    int scroll_x() const { return m_scroll_x; }
    void set_scroll_x(int x);
    // Height of what lies inside, from the top of the content box.
    int content_height() const;
    // Width of what lies inside (and what overflows it), from the left of the content box.
    int content_width() const;
    // What can be scrolled (0 when everything fits or the direction does not scroll).
    int max_scroll() const;
    int max_scroll_x() const;
    // The padding box in the parent's coordinates.
    litehtml::position padding_box() const;

private:
    int render_content(int x, int y, int max_width, bool second_pass);

    std::string m_hints;
    int m_dom_index;
    mutable std::optional<int> m_content_width; // until the content is laid out again
    bool m_scrolls_x;
    bool m_scrolls_y;
    int m_scroll { 0 };
    int m_scroll_x { 0 };
    bool can_reserve_bar() const;
    void reserve_bar(bool on);
    bool can_reserve_bottom_bar() const;
    void reserve_bottom_bar(bool on);

    bool m_expect_bar { false };
    bool m_bar_reserved { false };
    bool m_bottom_bar_reserved { false };
    litehtml::css_length m_own_padding_right;
    litehtml::css_length m_own_width;
    litehtml::css_length m_own_padding_bottom;
    litehtml::css_length m_own_height;
};

// <li>: a block of ours, numbered in an ordered list as the engine's own list items are (the
// marker's number travels in the list_index attribute).
class ListItem : public Hinted<litehtml::html_tag> {
public:
    using Hinted<litehtml::html_tag>::Hinted;
    int render(int x, int y, int max_width, bool second_pass = false) override;

private:
    bool m_numbered { false };
};

// <input type=text|password|checkbox|radio>, sized by hints and drawn by us.
class FieldElement : public QuickStyle<litehtml::el_image> {
public:
    FieldElement(const std::shared_ptr<litehtml::document>& doc, std::string hints, std::string type);

    void parse_attributes() override;
    // Buttons without a width or height take them from their caption, as the old controls did.
    void parse_styles(bool is_reparse = false) override;
    void draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) override;
    const std::string& type() const { return m_type; }
    // The background colour the page gives the field, if any.
    std::optional<plat::ColorRef> background_color();
    // The check mark as the page now has it (a check box or radio button clicked).
    void set_checked(bool on)
    {
        if (on)
            m_attrs["checked"] = "checked";
        else
            m_attrs.erase("checked");
    }

private:
    std::string m_hints;
    std::string m_type;
};

} // namespace html::view
