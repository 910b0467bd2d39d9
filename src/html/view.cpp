#include "html/view.h"

#include "html/image_cache.h"
#include "html/render_markup.h"
#include "html/view_container.h"
#include "platform/base/codepage.h"
#include "platform/base/heap.h"
#include "platform/runtime/runtime.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <unordered_map>

#include <litehtml/el_image.h>

namespace html {

using view::Container;
using view::FieldElement;
using view::PaintContext;
using view::ScrollBox;

namespace {

litehtml::context& shared_context()
{
    static litehtml::context* ctx = [] {
        auto* c = new litehtml::context;
        c->load_master_stylesheet(view::master_css());
        return c;
    }();
    return *ctx;
}

// A rectangle from edges summed in a wider type, each stopped at 2^29 either way: a hostile
// page's boxes can lie anywhere (a table 888888888888888 pixels wide), and a box plus its padding
// and border, moved by a scroll or placed in a window must not overflow; nor its width or height
// (a difference of two edges), nor a bar placed at its edge and what is drawn along it.
plat::Rect saturated_rect(long long left, long long top, long long right, long long bottom)
{
    static constexpr long long kFar = 1LL << 29;
    auto clamp = [](long long v) { return int(std::clamp<long long>(v, -kFar, kFar)); };
    return { clamp(left), clamp(top), clamp(right), clamp(bottom) };
}

plat::Rect saturated_offset(const plat::Rect& r, int dx, int dy)
{
    return saturated_rect(0LL + r.left + dx, 0LL + r.top + dy, 0LL + r.right + dx, 0LL + r.bottom + dy);
}

int dom_index_of(const litehtml::element& el)
{
    const char* v = const_cast<litehtml::element&>(el).get_attr("data-qxv");
    return v ? std::atoi(v) : -1;
}

// The items of a list of weak references that are still alive.
template <class T>
std::vector<std::shared_ptr<T>> alive_items(const std::vector<std::weak_ptr<T>>& list)
{
    std::vector<std::shared_ptr<T>> out;
    out.reserve(list.size());
    for (const auto& w : list)
        if (auto p = w.lock())
            out.push_back(std::move(p));
    return out;
}

bool is_displayed(const litehtml::element::ptr& el)
{
    for (auto e = el; e; e = e->parent())
        if (e->get_display() == litehtml::display_none)
            return false;
    return true;
}

bool body_hides_overflow(const Element& body)
{
    for (const char* prop : { "overflow", "overflow-y" }) {
        std::string v = body.style_property(prop);
        std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (v == "hidden")
            return true;
    }
    return false;
}

// Views, their pages and their layouts belong to the UI thread (or to a test with no runtime).
void check_thread()
{
    assert(!plat::runtime_ready() || plat::is_ui_thread());
}

} // namespace

struct View::Impl {
    // An element of the page held from one call to the next (the pressed element, the block whose
    // bar is dragged). Layout objects never outlive a re-layout, so only the page's own element is
    // kept, and it is given back only while its document is still the page's and still holds it.
    class HeldElement {
    public:
        void hold(const std::shared_ptr<Document>& doc, const Element* el)
        {
            m_doc = doc;
            m_el = el;
            m_structure = doc ? doc->structure_revision() : 0;
        }
        void clear() { hold(nullptr, nullptr); }
        bool empty() const { return m_el == nullptr; }
        Element* get(const std::shared_ptr<Document>& current) const
        {
            auto doc = m_doc.lock();
            if (!m_el || !doc || doc != current)
                return nullptr;
            if (doc->structure_revision() != m_structure && !doc->holds(m_el))
                return nullptr;
            return const_cast<Element*>(m_el);
        }

    private:
        std::weak_ptr<Document> m_doc;
        const Element* m_el { nullptr };
        uint64_t m_structure { 0 };
    };

    // Tables inside scrolling blocks with more rows than this are laid out a window at a time.
    static constexpr int kWindowThreshold = 120;
    static constexpr int kMinWindowRows = 24;

    struct Windowed {
        Element* table { nullptr };
        Element* block { nullptr };
        std::vector<Element*> rows;
        std::unordered_map<const Element*, int> row_of;   // each row's index in rows
        RowHeights heights;
        RowWindow window;
        int top { 0 };            // the table's top inside the block's content
        int block_height { 0 };   // the block's content height, 0 before the first layout
        int anchor_row { -1 };    // the row at the block's top before a new window, and how far in
        int anchor_offset { 0 };
        bool anchor_end { false };   // the block was scrolled to its end and stays there
        bool children { false };     // the rows are the block's own children (table == block)
    };

    explicit Impl(Page& p) : page(p), container(images) { }

    Page& page;
    ImageCache images;
    Container container;
    litehtml::document::ptr lh;
    RenderMarkup markup;
    std::vector<litehtml::element::ptr> by_index;
    std::shared_ptr<Document> doc;
    uint64_t revision { 0 };
    plat::Size size { 300, 150 };
    int laid_width { -1 };
    bool page_bar { false };
    plat::Point scroll;
    std::map<const Element*, int> block_scroll;
    std::map<const Element*, int> block_scroll_x;
    std::unordered_map<const Element*, size_t> index_of;
    std::vector<Windowed> windowed;
    uint64_t windowed_structure { 0 };
    bool window_dirty { false };
    static constexpr uint64_t kLayoutWorkBase = 50000;
    static constexpr uint64_t kLayoutWorkPerElement = 200;
    uint64_t layout_work { 0 };   // of the last layout
    bool refused { false };       // the last layout went past its budget

    // The page's own style sheets read again for restyling in place, parsed when first needed
    // after each layout; null when the page has sheets we do not read again.
    std::unique_ptr<litehtml::css> page_sheet;
    std::unique_ptr<view::SelectorIndex> page_rules; // the master sheet and the page's, by tag
    bool page_sheet_read { false };
    // Styles worked out for restyling in place during this layout.
    view::StyleMemo style_memo;
    // Goes up whenever boxes may have moved: each layout and each new width.
    uint64_t layout_count { 0 };
    // The last hit test: a click asks for the element under the same point several times (the
    // move, the press, the cursor, the release), with nothing moved in between. Kept for the
    // layout, the scroll offsets of the page and of its blocks and the point it was made with.
    struct Hit {
        uint64_t layout { 0 };
        plat::Point at, scroll;
        std::vector<int> block_scrolls;
        std::weak_ptr<litehtml::element> el;
        bool none { false }; // nothing there
    };
    std::optional<Hit> last_hit;

    std::vector<int> block_scrolls() const
    {
        std::vector<int> v;
        for (const auto& box : container.scroll_boxes())
            if (auto b = box.lock()) {
                v.push_back(b->scroll());
                v.push_back(b->scroll_x());
            } else {
                v.push_back(INT32_MIN);
            }
        return v;
    }
    // What changed on screen since take_damage() last asked: everything, or these boxes.
    bool damage_all { true };
    std::vector<plat::Rect> damage;
    plat::Point damage_scroll;

    // Set to false when the view goes, so a handler that closes the view is noticed.
    std::shared_ptr<bool> alive { std::make_shared<bool>(true) };

    // Pointer state, kept between calls: page elements, never layout objects.
    HeldElement pressed;
    HeldElement dragging;   // the block whose bar is dragged
    bool dragging_across { false };   // ... its bottom bar
    bool dragging_page { false };
    int drag_start_y { 0 };
    int drag_start_scroll { 0 };

    bool page_scrolls() const
    {
        if (!lh || !lh->root())
            return false;
        auto root = lh->root();
        if (root->get_overflow() > litehtml::overflow_visible)
            return false;
        // The body's own overflow is the page's (the markup leaves it off the body).
        if (doc && doc->body() && body_hides_overflow(*doc->body()))
            return false;
        for (size_t i = 0; i < root->get_children_count(); ++i) {
            auto c = root->get_child(int(i));
            if (c->is_body())
                return c->get_overflow() == litehtml::overflow_visible;
        }
        return true;
    }

    void save_block_scrolls()
    {
        for (const auto& box : alive_items(container.scroll_boxes()))
            if (Element* el = dom_element(box->dom_index())) {
                block_scroll[el] = box->scroll();
                block_scroll_x[el] = box->scroll_x();
            }
    }

    void restore_block_scrolls()
    {
        for (const auto& box : alive_items(container.scroll_boxes()))
            if (Element* el = dom_element(box->dom_index())) {
                auto it = block_scroll.find(el);
                box->set_scroll(it == block_scroll.end() ? 0 : it->second);
                auto across = block_scroll_x.find(el);
                box->set_scroll_x(across == block_scroll_x.end() ? 0 : across->second);
            }
    }

    void render()
    {
        if (!lh)
            return;
        container.set_viewport(size);
        style_memo.clear();   // media rules may now match otherwise
        container.note_layout();
        ++layout_count;
        last_hit.reset();
        int width = std::max(1, size.cx);
        container.begin_layout_work(layout_budget());
        lh->render(width);
        page_bar = false;
        if (!container.layout_refused() && page_scrolls() && lh->height() > size.cy && width > kScrollBarWidth) {
            lh->render(width - kScrollBarWidth);
            page_bar = true;
        }
        layout_work = container.layout_work();
        refused = container.layout_refused();
        if (refused)
            show_refusal(width);
        laid_width = size.cx;
        damage_all = true;
        restore_block_scrolls();
        clamp_scroll();
    }

    // What a layout may cost, in elements laid out: our pages lay each element out a few times
    // (a table's cells three times, a scrolling block's content twice, the page again beside its
    // bar), tables nested 4 deep at most; a page whose work multiplies past that is refused.
    uint64_t layout_budget() const { return kLayoutWorkBase + kLayoutWorkPerElement * uint64_t(markup.elements.size()); }

    // In place of a page whose layout went past its budget (what was laid out is passed by): why
    // it does not show, in the learner's words.
    void show_refusal(int width)
    {
        container.begin_document(doc ? doc->base_folder : std::string(), size);
        std::string html = "<html><body style=\"background:white; color:black; font-size:12pt\"><h3>无法显示该网页</h3><p>"
            + failure_text(LoadFailure::TooComplex) + "</p></body></html>";
        {
            view::style_values::BuildScope building;
            lh = litehtml::document::createFromUTF8(html.c_str(), &container, &shared_context());
        }
        std::fill(by_index.begin(), by_index.end(), nullptr);
        container.begin_layout_work(UINT64_MAX);
        if (lh)
            lh->render(width);
        page_bar = false;
    }

    // Before the first layout a block's own height (when its style gives one in pixels) tells how
    // many rows can show.
    static int styled_height(const Element& block)
    {
        std::string h = block.style_property("height");
        if (h.size() > 2 && h.compare(h.size() - 2, 2, "px") == 0)
            return std::clamp(std::atoi(h.c_str()), 0, 1 << 16);
        return 0;
    }

    // A scrolling block of many blocks (a report's runs, each a line and its detail block) is laid
    // out a window of them at a time, as a long table is; text between them must be blank.
    static bool holds_many_blocks(const Element& block)
    {
        if (block.deferred_content())
            return false;   // kept as markup: nothing of it shows
        int n = 0;
        for (const auto& c : block.children()) {
            if (c->is_element()) {
                ++n;
            } else if (c->is_text()) {
                const std::string& t = static_cast<const Text&>(*c).text();
                if (t.find_first_not_of(" \t\r\n\f") != std::string::npos)
                    return false;
            }
        }
        return n > kWindowThreshold;
    }

    static void index_rows(Windowed& w)
    {
        w.row_of.clear();
        for (size_t k = 0; k < w.rows.size(); ++k)
            w.row_of.emplace(w.rows[k], int(k));
    }

    void find_windowed_tables(const Document& d)
    {
        windowed.clear();
        windowed_structure = d.structure_revision();
        // Blocks kept as markup hold no table to window until they are built (when they show).
        d.for_each_built_element([&](Element& e) {
            if (is_scroll_block(e) && holds_many_blocks(e)) {
                Windowed w;
                w.table = &e;
                w.block = &e;
                w.children = true;
                w.block_height = styled_height(e);
                w.rows = window_rows(e, true);
                w.heights.reset(int(w.rows.size()));
                // Lines and detail blocks are estimated apart.
                std::vector<std::string_view> kinds;
                for (int k = 0; k < int(w.rows.size()); ++k) {
                    std::string_view tag = w.rows[size_t(k)]->tag();
                    auto it = std::find(kinds.begin(), kinds.end(), tag);
                    w.heights.set_kind(k, int(it - kinds.begin()));
                    if (it == kinds.end())
                        kinds.push_back(tag);
                }
                note_hidden_children(w);
                index_rows(w);
                windowed.push_back(std::move(w));
                return true;
            }
            if (!e.is("table"))
                return true;
            auto rows = table_rows(e);
            if (int(rows.size()) <= kWindowThreshold)
                return true;
            for (Element* a = e.parent(); a; a = a->parent()) {
                if (is_scroll_block(*a)) {
                    Windowed w;
                    w.table = &e;
                    w.block = a;
                    w.block_height = styled_height(*a);
                    w.rows = std::move(rows);
                    w.heights.reset(int(w.rows.size()));
                    index_rows(w);
                    windowed.push_back(std::move(w));
                    break;
                }
            }
            return true;
        });
    }

    litehtml::element::ptr engine_element(const Element* el) const
    {
        auto it = index_of.find(el);
        return it == index_of.end() ? nullptr : by_index[it->second];
    }

    // The element of the page a layout index stands for, or null.
    Element* dom_element(int index) const
    {
        return index >= 0 && size_t(index) < markup.elements.size() ? markup.elements[size_t(index)] : nullptr;
    }

    // The scrolling block of the current layout that lays out `el`, or null.
    ScrollBox* scroll_box_of(const Element* el) const
    {
        return el ? dynamic_cast<ScrollBox*>(engine_element(el).get()) : nullptr;
    }

    ScrollBox* engine_block(const Windowed& w) const { return dynamic_cast<ScrollBox*>(engine_element(w.block).get()); }

    int saved_scroll(const Element* block) const
    {
        auto it = block_scroll.find(block);
        return it == block_scroll.end() ? 0 : it->second;
    }

    void choose_window(Windowed& w)
    {
        int h = w.block_height > 0 ? w.block_height : std::max(size.cy, 100);
        int from = saved_scroll(w.block) - w.top;
        // A block at its top (a list just opened or rebuilt) lays out little more than what shows,
        // so the list appears sooner; once it scrolls, half a block above and below what shows, and
        // scrolling that far needs no new layout.
        int margin = saved_scroll(w.block) > 0 ? h / 2 : h / 8;
        w.window = w.heights.window(from, from + h, margin, kMinWindowRows);
    }

    // A block's children that their style hides take no room, known without laying them out; one
    // shown since is measured again.
    static void note_hidden_children(Windowed& w)
    {
        for (int k = 0; k < int(w.rows.size()); ++k) {
            std::string display = w.rows[size_t(k)]->style_property("display");
            if (display.size() == 4 && plat::iequals_ascii(display, "none"))
                w.heights.set_hidden(k);
            else if (w.heights.hidden(k))
                w.heights.forget(k);
        }
    }

    // Top of row k's box in its block's content as laid out now, or nullopt when it was not laid
    // out.
    std::optional<int> laid_row_top(const Windowed& w, int k) const
    {
        ScrollBox* box = engine_block(w);
        if (!box || k < w.window.first || k >= w.window.last)
            return std::nullopt;
        litehtml::element::ptr e;
        if (w.children) {
            e = engine_element(w.rows[size_t(k)]);
        } else {
            for (const auto& c : w.rows[size_t(k)]->children())
                if (Element* cell = c->as_element(); cell && (cell->is("td") || cell->is("th")) && !e)
                    e = engine_element(cell);
        }
        if (!e || e->get_display() == litehtml::display_none)
            return std::nullopt;
        return e->get_placement().y - e->content_margins_top() - box->get_placement().y;
    }

    // Heights of a block's children just laid out: each from its top to the next shown one's, a
    // hidden one none.
    void measure_children(Windowed& w)
    {
        ScrollBox* box = engine_block(w);
        if (!box)
            return;
        w.block_height = box->get_position().height;
        w.top = 0;
        int prev_top = 0, prev_row = -1;
        for (int k = w.window.first; k < w.window.last; ++k) {
            auto e = engine_element(w.rows[size_t(k)]);
            if (!e)
                continue;
            if (e->get_display() == litehtml::display_none) {
                w.heights.set_hidden(k);
                continue;
            }
            int top = e->get_placement().y - e->content_margins_top();
            if (prev_row >= 0)
                w.heights.set(prev_row, top - prev_top);
            w.heights.set(k, e->height());
            prev_top = top;
            prev_row = k;
        }
    }

    // Heights of the rows just laid out, the table's place in its block, the block's height.
    void measure(Windowed& w)
    {
        if (w.children) {
            measure_children(w);
            return;
        }
        ScrollBox* box = engine_block(w);
        auto table = engine_element(w.table);
        if (!box || !table)
            return;
        w.block_height = box->get_position().height;
        int block_top = box->get_placement().y;
        w.top = table->get_placement().y - table->content_margins_top() - block_top - w.window.above;
        int prev_top = 0, prev_row = -1;
        for (int k = w.window.first; k < w.window.last; ++k) {
            litehtml::element::ptr cell;
            for (const auto& c : w.rows[size_t(k)]->children())
                if (Element* e = c->as_element(); e && (e->is("td") || e->is("th")) && !cell)
                    cell = engine_element(e);
            if (!cell)
                continue;
            int top = cell->get_placement().y - cell->content_margins_top();
            if (prev_row == k - 1 && prev_row >= 0)
                w.heights.set(prev_row, top - prev_top);
            w.heights.set(k, cell->height());
            prev_top = top;
            prev_row = k;
        }
    }

    bool covers(const Windowed& w) const
    {
        ScrollBox* box = engine_block(w);
        if (!box)
            return true;
        int from = box->scroll() - w.top;
        int to = from + box->get_position().height;
        int first = w.heights.row_at(std::max(0, from));
        int last = w.heights.row_at(std::max(0, to)) + 1;
        bool top_ok = first >= w.window.first || w.window.first == 0;
        bool bottom_ok = last <= w.window.last || w.window.last >= w.heights.rows();
        return top_ok && bottom_ok;
    }

    void create_layout(const Document& d)
    {
        plat::prepare_heap_for_large_work();
        std::vector<TableWindow> tw;
        for (const auto& w : windowed)
            tw.push_back({ w.table, w.window, w.children });
        markup = build_render_markup(d, tw);
        index_of.clear();
        for (size_t i = 0; i < markup.elements.size(); ++i)
            index_of.emplace(markup.elements[i], i);
        container.begin_document(d.base_folder, size);
        page_sheet.reset();
        page_rules.reset();
        page_sheet_read = false;
        style_memo.clear();
        {
            view::style_values::BuildScope building;
            lh = litehtml::document::createFromUTF8(markup.html.c_str(), &container, &shared_context());
        }
        by_index.assign(markup.elements.size(), nullptr);
        if (lh && lh->root()) {
            std::vector<litehtml::element::ptr> stack { lh->root() };
            while (!stack.empty()) {
                auto el = stack.back();
                stack.pop_back();
                int i = dom_index_of(*el);
                if (i >= 0 && size_t(i) < by_index.size() && !by_index[size_t(i)])
                    by_index[size_t(i)] = el;
                for (size_t k = 0; k < el->get_children_count(); ++k)
                    stack.push_back(el->get_child(int(k)));
            }
        }
        for (const auto& w : windowed)
            if (ScrollBox* box = engine_block(w); box && w.block_height > 0)
                box->expect_bar(w.heights.offset(w.heights.rows()) > w.block_height);
        render();
    }

    void rebuild()
    {
        auto d = page.document_ref();
        bool new_doc = d != doc;
        if (lh && !new_doc) {
            save_block_scrolls();
            // Keep the row at the top of each windowed block where it is.
            for (auto& w : windowed) {
                int y = saved_scroll(w.block) - w.top;
                w.anchor_row = y >= 0 ? w.heights.row_at(y) : -1;
                w.anchor_offset = w.anchor_row >= 0 ? y - w.heights.offset(w.anchor_row) : 0;
                // A list scrolled to its end stays there; a block of runs keeps what shows where it
                // is, even when a detail opens below it.
                ScrollBox* box = engine_block(w);
                w.anchor_end = !w.children && box && box->max_scroll() > 0 && box->scroll() >= box->max_scroll();
            }
        }
        if (new_doc) {
            block_scroll.clear();
            block_scroll_x.clear();
            scroll = {};
            pressed.clear();
            dragging.clear();
            dragging_across = false;
            dragging_page = false;
        } else if (d->structure_revision() != windowed_structure) {
            // Elements that left the page keep no scroll offset (their addresses may come back).
            std::erase_if(block_scroll, [&](const auto& kv) { return !d->holds(kv.first); });
            std::erase_if(block_scroll_x, [&](const auto& kv) { return !d->holds(kv.first); });
        }
        if (new_doc || d->structure_revision() != windowed_structure) {
            find_windowed_tables(*d);
        } else {
            for (auto& w : windowed)
                if (w.children)
                    note_hidden_children(w);
        }
        doc = d;
        revision = d->revision();
        window_dirty = false;

        for (int pass = 0; pass < 3; ++pass) {
            for (auto& w : windowed)
                choose_window(w);
            create_layout(*d);
            bool covered = true;
            for (auto& w : windowed) {
                // What the spacers stood for, before this layout's heights change the estimate.
                int laid_total = w.window.above + w.window.below;
                measure(w);
                laid_total += w.heights.offset(w.window.last) - w.heights.offset(w.window.first);
                if (ScrollBox* box = engine_block(w); box && (w.anchor_row >= 0 || w.anchor_end)) {
                    // The anchor row where the layout put it, not where the estimates say: the
                    // spacers above it were sized before this layout measured anything.
                    std::optional<int> top = w.anchor_end ? std::nullopt : laid_row_top(w, w.anchor_row);
                    int y = w.anchor_end ? box->max_scroll()
                        : top                ? *top + w.anchor_offset
                                             : w.top + w.heights.offset(w.anchor_row) + w.anchor_offset;
                    set_box_scroll(box, y);
                }
                covered = covered && covers(w);
                // A block of runs gets its scroll range from spacers of the estimated heights: once
                // a layout changes the estimate, it is laid out again with the new one.
                if (w.children && laid_total != w.heights.offset(w.heights.rows()))
                    covered = false;
            }
            if (covered)
                break;
            save_block_scrolls();
        }
        for (auto& w : windowed) {
            w.anchor_row = -1;
            w.anchor_end = false;
        }
        window_dirty = false;
    }

    void update()
    {
        check_thread();
        auto d = page.document_ref();
        if (lh && d == doc && d->revision() != revision && !window_dirty && size.cx == laid_width
            && repaint_in_place(*d)) {
            revision = d->revision();
            return;
        }
        // A refused page is tried again at a new width (its own layout is gone).
        if (!lh || d != doc || d->revision() != revision || window_dirty || (refused && size.cx != laid_width))
            rebuild();
        else if (size.cx != laid_width)
            render();
    }

    const view::SelectorIndex* read_page_sheet()
    {
        if (page_sheet_read)
            return page_rules.get();
        page_sheet_read = true;
        auto sheet = std::make_unique<litehtml::css>();
        bool readable = true;
        // Blocks kept as markup hold no sheets.
        doc->for_each_built_element([&](Element& el) {
            if (el.is("link")) {
                readable = false;
            } else if (el.is("style")) {
                std::string media = plat::ascii_lower(el.attr_or("media"));
                std::string text = el.text_content();
                // Sheets for other media, or with media rules of their own, are left to a new layout.
                if ((!media.empty() && media != "all" && media != "screen") || text.find("@media") != std::string::npos)
                    readable = false;
                else
                    sheet->parse_stylesheet(text.c_str(), "", lh, nullptr);
            }
            return readable;
        });
        if (!readable)
            return nullptr;
        sheet->sort_selectors();
        page_sheet = std::move(sheet);
        page_rules = std::make_unique<view::SelectorIndex>(
            std::vector<const litehtml::css*> { &shared_context().master_css(), page_sheet.get() });
        return page_rules.get();
    }

    // Applies attribute changes that only repaint (a row's class, a picture of the same size, a
    // check mark) to the layout as it is, and notes the boxes they touched. False when any change
    // needs a new layout; the caller then lays the page out again.
    bool repaint_in_place(const Document& d)
    {
        auto changes = d.attribute_changes_since(revision);
        if (!changes)
            return false;
        std::vector<plat::Rect> area;
        for (const auto& c : *changes) {
            auto e = engine_element(c.element);
            if (!e)
                continue;   // not laid out (a row outside the window, a script)
            const std::string* value = c.element->attr(c.name);
            style_memo.note_change(*e, c.name == "class");
            if (c.name == "class") {
                const view::SelectorIndex* rules = read_page_sheet();
                // A rule that looks at siblings may restyle elements beside this one: left to a
                // new layout.
                if (!rules || rules->looks_at_siblings()
                    || !view::restyle_for_class(e, value ? *value : std::string(), *rules, &style_memo))
                    return false;
            } else if (c.name == "checked" && dynamic_cast<FieldElement*>(e.get())
                && (static_cast<FieldElement&>(*e).type() == "checkbox" || static_cast<FieldElement&>(*e).type() == "radio")) {
                static_cast<FieldElement&>(*e).set_checked(value != nullptr);
            } else if (c.name == "src" && value && dynamic_cast<litehtml::el_image*>(e.get()) && !dynamic_cast<FieldElement*>(e.get())) {
                const char* old_src = e->get_attr("src");
                litehtml::size was, now;
                container.get_image_size(old_src ? old_src : "", "", was);
                container.get_image_size(value->c_str(), "", now);
                if (was.width != now.width || was.height != now.height)
                    return false;
                e->set_attr("src", value->c_str());
                e->parse_attributes();
            } else if (c.name == "value" && dynamic_cast<FieldElement*>(e.get())
                && (static_cast<FieldElement&>(*e).type() == "text" || static_cast<FieldElement&>(*e).type() == "password")) {
                e->set_attr("value", value ? value->c_str() : "");
            } else if (c.name == "title" || c.name == "alt") {
                continue;   // shown in tooltips, never drawn
            } else {
                return false;
            }
            if (auto pl = placement(e); pl && !pl->second.empty())
                area.push_back(pl->second);
        }
        damage.insert(damage.end(), area.begin(), area.end());
        return true;
    }

    void clamp_scroll()
    {
        int max_y = lh && page_bar ? std::max(0, lh->height() - size.cy) : 0;
        int max_x = lh && page_scrolls() ? std::max(0, lh->width() - size.cx) : 0;
        scroll.x = std::clamp(scroll.x, 0, max_x);
        scroll.y = std::clamp(scroll.y, 0, max_y);
    }

    Element* dom_of(const litehtml::element::ptr& el) const
    {
        for (auto e = el; e; e = e->parent()) {
            int i = dom_index_of(*e);
            if (i >= 0 && size_t(i) < markup.elements.size())
                return markup.elements[size_t(i)];
        }
        return nullptr;
    }

    // The border box in document coordinates, scrolling blocks left out. Inline elements are the
    // union of their line pieces; table rows the union of their cells.
    static std::optional<plat::Rect> document_box(const litehtml::element::ptr& el)
    {
        auto display = el->get_display();
        if (display == litehtml::display_inline && !el->is_replaced()) {
            litehtml::position::vector boxes;
            el->get_inline_boxes(boxes);
            auto holder = el->parent();
            while (holder && holder->get_display() == litehtml::display_inline)
                holder = holder->parent();
            litehtml::position origin = holder ? holder->get_placement() : litehtml::position();
            plat::Rect r;
            for (const auto& b : boxes)
                r = r.unite(saturated_rect(0LL + origin.x + b.x, 0LL + origin.y + b.y,
                    0LL + origin.x + b.x + b.width, 0LL + origin.y + b.y + b.height));
            if (r.empty())
                return std::nullopt;
            return r;
        }
        if (display == litehtml::display_table_row) {
            plat::Rect r;
            for (size_t i = 0; i < el->get_children_count(); ++i)
                if (auto cell = document_box(el->get_child(int(i))))
                    r = r.unite(*cell);
            if (r.empty())
                return std::nullopt;
            return r;
        }
        if (display == litehtml::display_inline_text)
            return std::nullopt;
        litehtml::position p = el->get_placement();
        return saturated_rect(0LL + p.x - el->padding_left() - el->border_left(),
            0LL + p.y - el->padding_top() - el->border_top(),
            0LL + p.x + p.width + el->padding_right() + el->border_right(),
            0LL + p.y + p.height + el->padding_bottom() + el->border_bottom());
    }

    // Border box in view coordinates, and the part of the view that shows it.
    std::optional<std::pair<plat::Rect, plat::Rect>> placement(const litehtml::element::ptr& el) const
    {
        if (!el || !is_displayed(el))
            return std::nullopt;
        auto doc_box = document_box(el);
        if (!doc_box)
            return std::nullopt;
        plat::Rect box = *doc_box;
        plat::Rect visible = plat::Rect::from_xywh(0, 0, size.cx - (page_bar ? kScrollBarWidth : 0), size.cy);
        for (auto a = el->parent(); a; a = a->parent()) {
            if (auto* block = dynamic_cast<ScrollBox*>(a.get())) {
                box = saturated_offset(box, -block->scroll_x(), -block->scroll());
                litehtml::position pb = block->padding_box();
                // The block's own place, in turn shifted by the blocks around it.
                litehtml::position origin = a->parent() ? a->parent()->get_placement() : litehtml::position();
                long long shift = 0, shift_x = 0;
                for (auto b = a->parent(); b; b = b->parent())
                    if (auto* outer = dynamic_cast<ScrollBox*>(b.get())) {
                        shift += outer->scroll();
                        shift_x += outer->scroll_x();
                    }
                long long x = 0LL + origin.x + pb.x - shift_x - scroll.x, y = 0LL + origin.y + pb.y - shift - scroll.y;
                visible = visible.intersect(saturated_rect(x, y, x + pb.width, y + pb.height));
            }
        }
        box = saturated_offset(box, -scroll.x, -scroll.y);
        return std::make_pair(box, box.intersect(visible));
    }

    std::optional<plat::Rect> block_box(ScrollBox* box) const
    {
        litehtml::element::ptr self = box->shared_from_this();
        auto pl = placement(self);
        if (!pl)
            return std::nullopt;
        // placement() gives the border box; the bar lives inside the padding box.
        plat::Rect b = pl->first;
        return saturated_rect(0LL + b.left + box->border_left(), 0LL + b.top + box->border_top(),
            0LL + b.right - box->border_right(), 0LL + b.bottom - box->border_bottom());
    }

    plat::Rect bar_rect(ScrollBox* box) const
    {
        auto b = block_box(box);
        if (!b || box->max_scroll() <= 0)
            return {};
        int below = box->max_scroll_x() > 0 ? kScrollBarWidth : 0;
        return saturated_rect(0LL + b->right - kScrollBarWidth, b->top, b->right, std::max(0LL + b->top, 0LL + b->bottom - below));
    }

    // The bar along the bottom of a block whose content is wider than the block.
    plat::Rect bottom_bar_rect(ScrollBox* box) const
    {
        auto b = block_box(box);
        if (!b || box->max_scroll_x() <= 0)
            return {};
        int beside = box->max_scroll() > 0 ? kScrollBarWidth : 0;
        return saturated_rect(b->left, 0LL + b->bottom - kScrollBarWidth, std::max(0LL + b->left, 0LL + b->right - beside), b->bottom);
    }

    plat::Rect page_bar_rect() const
    {
        return page_bar ? plat::Rect { size.cx - kScrollBarWidth, 0, size.cx, size.cy } : plat::Rect {};
    }

    // The innermost block under p that scrolls down (across: that scrolls across), or null.
    ScrollBox* block_under(plat::Point p, bool across = false) const
    {
        ScrollBox* best = nullptr;
        int best_depth = -1;
        for (const auto& box : alive_items(container.scroll_boxes())) {
            if ((across ? box->max_scroll_x() : box->max_scroll()) <= 0)
                continue;
            auto pl = placement(box);
            if (!pl || !pl->second.contains(p))
                continue;
            int depth = 0;
            for (auto a = box->parent(); a; a = a->parent())
                ++depth;
            if (depth > best_depth) {
                best = box.get();
                best_depth = depth;
            }
        }
        return best;
    }

    // The scrolling block around `box` that can scroll down (across: across), or null.
    static ScrollBox* outer_block(ScrollBox* box, bool across = false)
    {
        for (auto a = box->parent(); a; a = a->parent())
            if (auto* outer = dynamic_cast<ScrollBox*>(a.get());
                outer && (across ? outer->max_scroll_x() : outer->max_scroll()) > 0)
                return outer;
        return nullptr;
    }

    void set_box_scroll_x(ScrollBox* box, int x)
    {
        if (box->scroll_x() != std::clamp(x, 0, box->max_scroll_x()))
            damage_all = true;
        box->set_scroll_x(x);
        if (const Element* block = dom_element(box->dom_index()))
            block_scroll_x[block] = box->scroll_x();
    }

    void set_box_scroll(ScrollBox* box, int y)
    {
        if (box->scroll() != std::clamp(y, 0, box->max_scroll()))
            damage_all = true;
        box->set_scroll(y);
        int i = box->dom_index();
        if (i < 0 || size_t(i) >= markup.elements.size())
            return;
        const Element* block = markup.elements[size_t(i)];
        block_scroll[block] = box->scroll();
        for (const auto& w : windowed)
            if (w.block == block && !covers(w))
                window_dirty = true;
    }

    // The long list that holds `el` in a row it has not laid out now, and that row; null when el
    // is laid out or in no such list.
    std::pair<Windowed*, int> unlaid_row_of(const Element& el)
    {
        if (engine_element(&el))
            return { nullptr, -1 };
        for (auto& w : windowed)
            for (const Element* e = &el; e && e != w.block; e = e->parent()) {
                auto it = w.row_of.find(e);
                if (it == w.row_of.end())
                    continue;
                int k = it->second;
                if (w.heights.hidden(k) || (k >= w.window.first && k < w.window.last))
                    return { nullptr, -1 };
                return { &w, k };
            }
        return { nullptr, -1 };
    }

    // How far a span [lo, hi) must move to lie in [from, to): by as little as it takes, its start
    // first when it is longer.
    static int shift_into(int lo, int hi, int from, int to)
    {
        int d = 0;
        if (hi > to)
            d = hi - to;
        if (lo - d < from)
            d = lo - from;
        return d;
    }

    // One pass of scroll_into_view over the layout as it is; true when something moved.
    bool bring_into_view(const Element& target)
    {
        bool moved = false;
        if (auto [w, k] = unlaid_row_of(target); w) {
            // Scrolling to the row's estimated place lays it out (the next update): at the top
            // of the block when it lies above, at the bottom when below.
            if (ScrollBox* box = engine_block(*w)) {
                int top = w->top + w->heights.offset(k);
                int bottom = w->top + w->heights.offset(k + 1);
                int height = box->get_position().height - (box->max_scroll_x() > 0 ? kScrollBarWidth : 0);
                set_box_scroll(box, top < box->scroll() ? top : bottom - height);
                window_dirty = true;
                return true;
            }
            return false;
        }
        auto el = engine_element(&target);
        if (!el)
            return false;
        for (auto a = el->parent(); a; a = a->parent()) {
            auto* block = dynamic_cast<ScrollBox*>(a.get());
            if (!block || (block->max_scroll() <= 0 && block->max_scroll_x() <= 0))
                continue;
            auto pl = placement(el);
            auto sight = block_box(block);
            if (!pl || !sight)
                break;
            plat::Rect r = *sight;
            if (block->max_scroll() > 0)
                r.right = std::max(r.left, r.right - kScrollBarWidth);
            if (block->max_scroll_x() > 0)
                r.bottom = std::max(r.top, r.bottom - kScrollBarWidth);
            const plat::Rect& box = pl->first;
            int dy = block->max_scroll() > 0 ? shift_into(box.top, box.bottom, r.top, r.bottom) : 0;
            int dx = block->max_scroll_x() > 0 ? shift_into(box.left, box.right, r.left, r.right) : 0;
            if (dy) {
                int before = block->scroll();
                set_box_scroll(block, before + dy);
                moved = moved || block->scroll() != before;
            }
            if (dx) {
                int before = block->scroll_x();
                set_box_scroll_x(block, before + dx);
                moved = moved || block->scroll_x() != before;
            }
        }
        if (auto pl = placement(el); pl && page_scrolls()) {
            plat::Point before = scroll;
            int width = size.cx - (page_bar ? kScrollBarWidth : 0);
            scroll.y += shift_into(pl->first.top, pl->first.bottom, 0, size.cy);
            scroll.x += shift_into(pl->first.left, pl->first.right, 0, width);
            clamp_scroll();
            moved = moved || scroll != before;
        }
        return moved;
    }

    // Scroll-bar presses: arrows step, the track pages, the thumb starts a drag.
    bool press_bar(plat::Point p, const plat::Rect& bar, int current, int max, int view_height,
        const std::function<void(int)>& set, bool& drag)
    {
        int w = bar.width();
        int arrow = std::min(w, bar.height() / 2);
        if (p.y < bar.top + arrow) {
            set(current - kArrowStep);
            return true;
        }
        if (p.y >= bar.bottom - arrow) {
            set(current + kArrowStep);
            return true;
        }
        int span = bar.height() - 2 * arrow;
        int content = view_height + max;
        int th = std::min(span, std::max(8, int(int64_t(span) * view_height / std::max(1, content))));
        int ty = bar.top + arrow + (max > 0 ? int(int64_t(span - th) * current / max) : 0);
        if (p.y < ty) {
            set(current - view_height);
        } else if (p.y >= ty + th) {
            set(current + view_height);
        } else {
            drag = true;
            drag_start_y = p.y;
            drag_start_scroll = current;
        }
        return true;
    }

    int drag_to(int y, int bar_height, int max, int view_height) const
    {
        int arrow = std::min(kScrollBarWidth, bar_height / 2);
        int span = bar_height - 2 * arrow;
        int content = view_height + max;
        int th = std::min(span, std::max(8, int(int64_t(span) * view_height / std::max(1, content))));
        if (span - th <= 0)
            return drag_start_scroll;
        return drag_start_scroll + int(int64_t(y - drag_start_y) * max / (span - th));
    }
};

View::View(Page& page) : m(std::make_unique<Impl>(page)) { }
View::~View() { *m->alive = false; }

void View::release()
{
    m->lh.reset();
    m->by_index.clear();
    m->markup = {};
    m->index_of.clear();
    m->windowed.clear();
    m->page_sheet.reset();
    m->page_rules.reset();
    m->page_sheet_read = false;
    m->style_memo.clear();
    m->last_hit.reset();
    m->pressed.clear();
    m->dragging.clear();
    m->block_scroll.clear();
    m->block_scroll_x.clear();
    m->doc.reset();
    m->damage_all = true;
}

void View::set_size(plat::Size size)
{
    plat::Size now { std::max(0, size.cx), std::max(0, size.cy) };
    if (now.cx != m->size.cx || now.cy != m->size.cy)
        m->damage_all = true;
    m->size = now;
}
plat::Size View::size() const { return m->size; }

uint64_t View::layout_work()
{
    m->update();
    return m->layout_work;
}

bool View::layout_refused()
{
    m->update();
    return m->refused;
}

void View::update() { m->update(); }

std::vector<plat::Rect> View::take_damage()
{
    m->update();
    plat::Rect full = plat::Rect::from_xywh(0, 0, m->size.cx, m->size.cy);
    std::vector<plat::Rect> out;
    if (m->damage_all || m->scroll != m->damage_scroll) {
        if (!full.empty())
            out.push_back(full);
    } else {
        // Boxes inside others (a row and its cell) are painted once.
        for (const plat::Rect& r : m->damage) {
            plat::Rect c = r.intersect(full);
            bool inside = c.empty();
            for (const plat::Rect& o : out)
                inside = inside || o.intersect(c) == c;
            if (!inside) {
                std::erase_if(out, [&](const plat::Rect& o) { return c.intersect(o) == o; });
                out.push_back(c);
            }
        }
    }
    m->damage_all = false;
    m->damage.clear();
    m->damage_scroll = m->scroll;
    return out;
}

void View::draw(plat::Surface& target, plat::Point at, const plat::Rect* only)
{
    m->update();
    PaintContext pc;
    pc.surface = &target;
    pc.view = plat::Rect::from_xywh(at.x, at.y, m->size.cx, m->size.cy);
    if (only)
        pc.view = pc.view.intersect(only->offset(at.x, at.y));
    if (pc.view.empty())
        return;
    Container::fill(pc, pc.view, plat::rgb(255, 255, 255));
    if (!m->lh)
        return;
    m->container.painting = &pc;
    litehtml::position clip(pc.view.left, pc.view.top, pc.view.width(), pc.view.height());
    m->lh->draw(reinterpret_cast<litehtml::uint_ptr>(&pc), at.x - m->scroll.x, at.y - m->scroll.y, &clip);
    pc.clips.clear();

    for (const auto& box : alive_items(m->container.scroll_boxes())) {
        plat::Rect bar = m->bar_rect(box.get());
        auto pl = m->placement(box);
        if (bar.empty() || !pl)
            continue;
        pc.clips.push_back(saturated_offset(pl->second, at.x, at.y));
        m->container.draw_scroll_bar(pc, saturated_offset(bar, at.x, at.y), box->scroll(), box->max_scroll(), box->get_position().height);
        pc.clips.pop_back();
    }
    for (const auto& box : alive_items(m->container.scroll_boxes())) {
        plat::Rect bar = m->bottom_bar_rect(box.get());
        auto pl = m->placement(box);
        if (bar.empty() || !pl)
            continue;
        pc.clips.push_back(saturated_offset(pl->second, at.x, at.y));
        m->container.draw_bottom_scroll_bar(pc, saturated_offset(bar, at.x, at.y), box->scroll_x(), box->max_scroll_x(),
            box->get_position().width);
        if (box->max_scroll() > 0)   // the corner between the two bars
            Container::fill(pc, saturated_offset(saturated_rect(bar.right, bar.top, 0LL + bar.right + kScrollBarWidth, bar.bottom), at.x, at.y),
                plat::rgb(236, 233, 216));
        pc.clips.pop_back();
    }
    if (m->page_bar)
        m->container.draw_scroll_bar(pc, m->page_bar_rect().offset(at.x, at.y), m->scroll.y,
            std::max(0, m->lh->height() - m->size.cy), m->size.cy);
    m->container.painting = nullptr;
}

plat::Size View::content_size()
{
    m->update();
    return m->lh ? plat::Size { m->lh->width(), m->lh->height() } : plat::Size {};
}

plat::Point View::scroll() const { return m->scroll; }

void View::set_scroll(plat::Point p)
{
    m->update();
    m->scroll = p;
    m->clamp_scroll();
}

std::vector<ScrollBlock> View::scroll_blocks()
{
    m->update();
    std::vector<ScrollBlock> out;
    for (const auto& box : alive_items(m->container.scroll_boxes()))
        if (auto b = m->block_box(box.get()))
            out.push_back({ m->dom_element(box->dom_index()), *b, box->scroll(), box->max_scroll(), box->scroll_x(),
                box->max_scroll_x() });
    return out;
}

bool View::set_block_scroll(const Element& el, int y)
{
    m->update();
    for (const auto& box : alive_items(m->container.scroll_boxes()))
        if (m->dom_element(box->dom_index()) == &el) {
            m->set_box_scroll(box.get(), y);
            return true;
        }
    return false;
}

bool View::set_block_scroll_x(const Element& el, int x)
{
    m->update();
    for (const auto& box : alive_items(m->container.scroll_boxes()))
        if (m->dom_element(box->dom_index()) == &el) {
            m->set_box_scroll_x(box.get(), x);
            return true;
        }
    return false;
}

std::optional<plat::Rect> View::sight_of(const Element& el)
{
    m->update();
    ScrollBox* holder = nullptr;
    litehtml::element::ptr e = m->engine_element(&el);
    if (e) {
        auto pl = m->placement(e);
        if (!pl || pl->first.empty())
            return std::nullopt;
        for (auto a = e->parent(); a && !holder; a = a->parent())
            holder = dynamic_cast<ScrollBox*>(a.get());
        if (!holder)
            return pl->first;
    } else if (auto [w, k] = m->unlaid_row_of(el); w) {
        holder = m->engine_block(*w);
    }
    if (!holder)
        return std::nullopt;
    auto pl = m->placement(holder->shared_from_this());
    if (!pl)
        return std::nullopt;
    return pl->second;
}

bool View::scroll_into_view(const Element& el)
{
    m->update();
    bool moved = false;
    // A row laid out anew may land a little off its estimated place: a few passes settle it.
    for (int pass = 0; pass < 4; ++pass) {
        if (!m->bring_into_view(el))
            break;
        moved = true;
        m->update();
    }
    return moved;
}

Element* View::element_at(plat::Point p)
{
    m->update();
    if (!m->lh || !m->lh->root() || !plat::Rect::from_xywh(0, 0, m->size.cx, m->size.cy).contains(p))
        return nullptr;
    if (m->page_bar_rect().contains(p))
        return nullptr;
    std::vector<int> blocks = m->block_scrolls();
    if (auto& h = m->last_hit; h && h->layout == m->layout_count && h->at == p && h->scroll == m->scroll
        && h->block_scrolls == blocks) {
        if (h->none)
            return nullptr;
        if (auto el = h->el.lock())
            return m->dom_of(el);
    }
    auto el = m->lh->root()->get_element_by_point(p.x + m->scroll.x, p.y + m->scroll.y, p.x, p.y);
    m->last_hit = Impl::Hit { m->layout_count, p, m->scroll, std::move(blocks), el, !el };
    return m->dom_of(el);
}

std::optional<plat::Rect> View::element_box(const Element& el)
{
    m->update();
    auto pl = m->placement(m->engine_element(&el));
    if (!pl)
        return std::nullopt;
    return pl->first;
}

std::vector<FieldBox> View::form_fields(bool typing_only)
{
    m->update();
    std::vector<FieldBox> out;
    for (const auto& field : alive_items(m->container.fields())) {
        // The others are passed by before their place and look are worked out.
        if (typing_only && field->type() != "text" && field->type() != "password")
            continue;
        FieldBox fb;
        fb.element = m->dom_of(field);
        fb.type = field->type();
        fb.font = m->container.font(field->get_font());
        litehtml::web_color c = field->get_color("color", true, litehtml::web_color(0, 0, 0));
        fb.text_color = plat::rgb(c.red, c.green, c.blue);
        if (auto bg = field->background_color())
            fb.background = *bg;
        if (auto pl = m->placement(field)) {
            fb.box = pl->first;
            fb.visible = pl->second;
        }
        out.push_back(fb);
    }
    return out;
}

bool View::mouse_move(plat::Point p)
{
    check_thread();
    m->update();
    if (!m->dragging.empty()) {
        // The block is looked up again: the layout may have been rebuilt since the press (the drag
        // itself moves the window of rows laid out), or the page changed under the drag.
        ScrollBox* box = m->scroll_box_of(m->dragging.get(m->doc));
        if (!box) {
            m->dragging.clear();
            return false;
        }
        if (m->dragging_across) {
            int before = box->scroll_x();
            m->set_box_scroll_x(box,
                m->drag_to(p.x, m->bottom_bar_rect(box).width(), box->max_scroll_x(), box->get_position().width));
            return box->scroll_x() != before;
        }
        auto b = m->bar_rect(box);
        int before = box->scroll();
        m->set_box_scroll(box, m->drag_to(p.y, b.height(), box->max_scroll(), box->get_position().height));
        return box->scroll() != before;
    }
    if (m->dragging_page) {
        int max = m->lh ? std::max(0, m->lh->height() - m->size.cy) : 0;
        int before = m->scroll.y;
        m->scroll.y = std::clamp(m->drag_to(p.y, m->size.cy, max, m->size.cy), 0, max);
        return m->scroll.y != before;
    }
    uint64_t before = m->page.document_ref()->revision();
    m->page.hover(element_at(p));
    return m->page.document_ref()->revision() != before;
}

bool View::mouse_leave()
{
    check_thread();
    uint64_t before = m->page.document_ref()->revision();
    m->page.hover(nullptr);
    return m->page.document_ref()->revision() != before;
}

bool View::mouse_down(plat::Point p)
{
    check_thread();
    m->update();
    m->pressed.clear();
    m->dragging.clear();
    m->dragging_across = false;
    m->dragging_page = false;
    if (m->page_bar_rect().contains(p)) {
        int max = std::max(0, m->lh->height() - m->size.cy);
        return m->press_bar(
            p, m->page_bar_rect(), m->scroll.y, max, m->size.cy,
            [&](int y) { m->scroll.y = std::clamp(y, 0, max); }, m->dragging_page);
    }
    for (const auto& box : alive_items(m->container.scroll_boxes())) {
        plat::Rect bar = m->bar_rect(box.get());
        auto pl = m->placement(box);
        if (bar.empty() || !pl || !bar.intersect(pl->second).contains(p))
            continue;
        bool drag = false;
        ScrollBox* raw = box.get();
        bool changed = m->press_bar(
            p, bar, raw->scroll(), raw->max_scroll(), raw->get_position().height,
            [&](int y) { m->set_box_scroll(raw, y); }, drag);
        if (drag)
            m->dragging.hold(m->doc, m->dom_element(raw->dom_index()));
        return changed;
    }
    for (const auto& box : alive_items(m->container.scroll_boxes())) {
        plat::Rect bar = m->bottom_bar_rect(box.get());
        auto pl = m->placement(box);
        if (bar.empty() || !pl || !bar.intersect(pl->second).contains(p))
            continue;
        // The bottom bar works as the side bar does, turned on its side.
        auto across = [](plat::Rect r) { return plat::Rect { r.top, r.left, r.bottom, r.right }; };
        bool drag = false;
        ScrollBox* raw = box.get();
        bool changed = m->press_bar(
            { p.y, p.x }, across(bar), raw->scroll_x(), raw->max_scroll_x(), raw->get_position().width,
            [&](int x) { m->set_box_scroll_x(raw, x); }, drag);
        if (drag) {
            m->dragging.hold(m->doc, m->dom_element(raw->dom_index()));
            m->dragging_across = true;
        }
        return changed;
    }
    m->pressed.hold(m->page.document_ref(), element_at(p));
    return false;
}

bool View::mouse_up(plat::Point p)
{
    check_thread();
    if (!m->dragging.empty() || m->dragging_page) {
        m->dragging.clear();
        m->dragging_across = false;
        m->dragging_page = false;
        return false;
    }
    auto down_doc = m->page.document_ref();
    Element* down = m->pressed.get(down_doc);
    m->pressed.clear();
    if (!down)
        return false;
    Element* up = element_at(p);
    // element_at lays the page out again; a handler of the press cannot have run in between.
    if (!up || m->page.document_ref() != down_doc)
        return false;
    // The click goes to the innermost element holding both ends of the press.
    Element* target = nullptr;
    for (Element* e = up; e && !target; e = e->parent())
        if (e->contains(*down))
            target = e;
    if (!target)
        return false;
    uint64_t before = down_doc->revision();
    auto alive = m->alive;
    m->page.click(*target);
    // A handler may have closed the window and this view with it.
    if (!*alive)
        return true;
    return m->page.document_ref() != down_doc || down_doc->revision() != before;
}

namespace {

// How far a notch of the wheel moves what scrolls in `el`: kWheelLines lines of its text.
int wheel_step(const litehtml::element::ptr& el)
{
    int line = el ? el->line_height() : 0;
    return View::kWheelLines * std::clamp(line > 0 ? line : 16, 8, 200);
}

} // namespace

bool View::wheel(plat::Point p, int notches)
{
    m->update();
    if (notches == 0 || !m->lh)
        return false;
    notches = std::clamp(notches, -1000, 1000);
    auto step = wheel_step;
    // Blocks nest: one that is already at its end in the wheel's direction lets the turn through
    // to the block or page around it, as a browser does.
    for (ScrollBox* box = m->block_under(p); box; box = m->outer_block(box)) {
        int before = box->scroll();
        if ((notches > 0 && before <= 0) || (notches < 0 && before >= box->max_scroll()))
            continue;
        m->set_box_scroll(box, before - notches * step(box->shared_from_this()));
        return box->scroll() != before;
    }
    if (!m->page_bar)
        return false;
    int before = m->scroll.y;
    litehtml::element::ptr body;
    if (auto root = m->lh->root())
        for (size_t i = 0; i < root->get_children_count() && !body; ++i)
            if (root->get_child(int(i))->is_body())
                body = root->get_child(int(i));
    m->scroll.y -= notches * step(body);
    m->clamp_scroll();
    return m->scroll.y != before;
}

bool View::wheel_across(plat::Point p, int notches)
{
    m->update();
    if (notches == 0 || !m->lh)
        return false;
    notches = std::clamp(notches, -1000, 1000);
    for (ScrollBox* box = m->block_under(p, true); box; box = m->outer_block(box, true)) {
        int before = box->scroll_x();
        if ((notches < 0 && before <= 0) || (notches > 0 && before >= box->max_scroll_x()))
            continue;
        m->set_box_scroll_x(box, before + notches * wheel_step(box->shared_from_this()));
        return box->scroll_x() != before;
    }
    return false;
}

namespace {

// The offset a scroll key asks for, from `current` in a span that shows `shown` pixels of content
// `max` pixels longer, moving `line` pixels a line.
int key_target(View::ScrollKey key, int current, int max, int shown, int line)
{
    int page = std::max(line, shown - line);
    switch (key) {
    case View::ScrollKey::LineUp: return current - line;
    case View::ScrollKey::LineDown: return current + line;
    case View::ScrollKey::PageUp: return current - page;
    case View::ScrollKey::PageDown: return current + page;
    case View::ScrollKey::Home: return 0;
    case View::ScrollKey::End: return max;
    }
    return current;
}

bool key_moves_back(View::ScrollKey key)
{
    return key == View::ScrollKey::LineUp || key == View::ScrollKey::PageUp || key == View::ScrollKey::Home;
}

} // namespace

bool View::scroll_key(const Element* focus, ScrollKey key)
{
    m->update();
    if (!m->lh)
        return false;
    bool back = key_moves_back(key);
    auto can_move = [back](ScrollBox* box) {
        return box && box->max_scroll() > 0 && (back ? box->scroll() > 0 : box->scroll() < box->max_scroll());
    };
    // The block that holds the focus, innermost first, then the blocks around it.
    ScrollBox* box = nullptr;
    bool focus_in_block = false;
    if (focus) {
        ScrollBox* inner = nullptr;
        if (auto el = m->engine_element(focus)) {
            for (auto a = el->parent(); a && !inner; a = a->parent())
                inner = dynamic_cast<ScrollBox*>(a.get());
        } else if (auto [w, k] = m->unlaid_row_of(*focus); w) {
            inner = m->engine_block(*w);
        }
        focus_in_block = inner != nullptr;
        for (ScrollBox* b = inner && inner->max_scroll() > 0 ? inner : (inner ? m->outer_block(inner) : nullptr); b;
             b = m->outer_block(b))
            if (can_move(b)) {
                box = b;
                break;
            }
    }
    // Nothing focused in a block: the page's main list, the tallest block that scrolls and shows.
    if (!box && !focus_in_block) {
        int tallest = -1;
        for (const auto& b : alive_items(m->container.scroll_boxes())) {
            if (b->max_scroll() <= 0)
                continue;
            auto pl = m->placement(b);
            if (pl && !pl->second.empty() && pl->first.height() > tallest) {
                tallest = pl->first.height();
                box = b.get();
            }
        }
        if (box && !can_move(box))
            box = nullptr;
    }
    if (box) {
        auto pl = m->placement(box->shared_from_this());
        int shown = pl ? pl->second.height() - (box->max_scroll_x() > 0 ? kScrollBarWidth : 0) : 0;
        int line = std::clamp(box->line_height() > 0 ? box->line_height() : 16, 8, 200);
        int before = box->scroll();
        m->set_box_scroll(box, key_target(key, before, box->max_scroll(), shown, line));
        bool moved = box->scroll() != before;
        // A long list laid out a window at a time learns its true length as it goes (and keeps the
        // row at its top in place): either end is reached again once the rows there are laid out.
        if (key == ScrollKey::End || key == ScrollKey::Home)
            for (int pass = 0; pass < 4; ++pass) {
                const Element* block = m->dom_element(box->dom_index());
                m->update();
                box = block ? m->scroll_box_of(block) : nullptr;
                int end = box && key == ScrollKey::End ? box->max_scroll() : 0;
                if (!box || box->scroll() == end)
                    break;
                m->set_box_scroll(box, end);
            }
        return moved;
    }
    if (!m->page_bar)
        return false;
    int before = m->scroll.y;
    int line = 16;
    m->scroll.y = key_target(key, before, std::max(0, m->lh->height() - m->size.cy), m->size.cy, line);
    m->clamp_scroll();
    return m->scroll.y != before;
}

bool View::clickable_at(plat::Point p)
{
    for (Element* e = element_at(p); e; e = e->parent()) {
        if ((e->is("a") && e->has_attr("href")) || e->is("button"))
            return true;
        if (e->is("input")) {
            std::string t = e->input_type();
            return t == "image" || t == "checkbox" || t == "radio" || t == "button" || t == "submit";
        }
    }
    return false;
}

std::string View::tooltip_at(plat::Point p)
{
    for (Element* e = element_at(p); e; e = e->parent()) {
        if (const std::string* t = e->attr("title"); t && !t->empty())
            return *t;
        if (e->is("img") || e->is_input("image"))
            if (const std::string* a = e->attr("alt"); a && !a->empty())
                return *a;
    }
    return {};
}

} // namespace html
