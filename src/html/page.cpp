#include "html/page.h"

#include "html/location.h"

namespace html {

namespace {

std::shared_ptr<Document> make_blank_document()
{
    auto doc = std::make_shared<Document>();
    doc->root().append_element("head");
    doc->root().append_element("body");
    doc->charset = "utf-8";
    return doc;
}

// What a failed navigation shows: the address and, in the learner's words, why (the detail is the
// Page's error(), for the log).
std::shared_ptr<Document> make_error_document(std::string_view location, LoadFailure failure)
{
    auto doc = make_blank_document();
    Element& body = *doc->body();
    body.set_attr("style", "background:white; color:black; font-size:12pt");
    body.append_element("h3").append_text("无法显示该网页");
    body.append_element("p").append_text(std::string(location));
    body.append_element("p").append_text(failure_text(failure));
    return doc;
}

} // namespace

// Counts nested dispatches and runs deferred work when the outermost one ends, unless a handler
// destroyed the page.
class Page::DispatchScope {
public:
    explicit DispatchScope(Page& page) : m_page(page), m_alive(page.m_alive) { ++m_page.m_dispatch_depth; }
    ~DispatchScope()
    {
        if (!*m_alive)
            return;
        if (--m_page.m_dispatch_depth > 0)
            return;
        while (*m_alive && !m_page.m_deferred.empty()) {
            auto tasks = std::move(m_page.m_deferred);
            m_page.m_deferred.clear();
            for (auto& task : tasks) {
                task();
                if (!*m_alive)
                    return;
            }
        }
    }
    bool alive() const { return *m_alive; }

private:
    Page& m_page;
    std::shared_ptr<bool> m_alive;
};

Page::Page() : m_doc(make_blank_document()), m_alive(std::make_shared<bool>(true)) { }

Page::~Page() { *m_alive = false; }

void Page::install(std::shared_ptr<Document> doc, std::string error)
{
    m_doc = std::move(doc);
    m_error = std::move(error);
    m_scripts = find_page_scripts(*m_doc);
    m_selected_rows.assign(m_scripts.row_selections.size(), -1);
    m_table_rows.assign(m_scripts.row_selections.size(), TableRows {});
    m_hover = nullptr;

    // A copy: the callback may replace itself, navigate again or destroy the page.
    if (on_document_complete) {
        auto callback = on_document_complete;
        callback();
    }
}

void Page::release_document()
{
    m_scripts = {};
    m_selected_rows.clear();
    m_table_rows.clear();
    m_hover = nullptr;
    m_doc = make_blank_document();
}

bool Page::navigate(std::string_view location)
{
    if (is_about_blank(location) || location.empty()) {
        install(make_blank_document(), {});
        return true;
    }
    std::optional<std::string> path = location_to_path(location);
    // The old document goes before the new one is read (the view's layout of it went with it or
    // is rebuilt from the new one before anything is drawn).
    if (path)
        release_document();
    LoadResult r;
    if (!path) {
        r.error = "not a page this program can show: " + std::string(location);
        r.failure = LoadFailure::NotAPage;
    } else {
        r = load_page_file(*path, limits);
    }
    bool ok = bool(r);
    if (ok)
        install(std::move(r.document), {});
    else
        install(make_error_document(location, r.failure), r.error);
    return ok;
}

bool Page::load_html(std::string_view bytes, std::string base_folder)
{
    LoadResult r = load_page(bytes, limits);
    bool ok = bool(r);
    if (ok) {
        r.document->base_folder = std::move(base_folder);
        install(std::move(r.document), {});
    } else {
        install(make_error_document("", r.failure), r.error);
    }
    return ok;
}

bool Page::click_id(std::string_view id)
{
    Element* el = m_doc->find_by_id(id);
    if (!el)
        return false;
    click(*el);
    return true;
}

void Page::click(Element& target)
{
    if (&target.document() != m_doc.get())
        return;
    // Keeps the document (and so `target`) alive whatever the handlers do to this page.
    std::shared_ptr<Document> doc = m_doc;
    DispatchScope scope(*this);

    // A disabled control takes no clicks at all.
    if (is_form_control(target) && target.has_attr("disabled"))
        return;

    default_action(target);
    run_row_selection(target);

    uint64_t structure = doc->structure_revision();
    auto still_here = [&] {
        if (!scope.alive() || m_doc != doc)
            return false;
        if (doc->structure_revision() != structure && !doc->holds(&target))
            return false;
        return true;
    };

    // Copied, so a handler may change the map (or the page may go) while we walk it.
    std::vector<EventMap::Entry> entries = m_events.entries();
    for (const auto& entry : entries) {
        Element* matched = EventMap::match(entry, target);
        if (!matched || !entry.handler)
            continue;
        entry.handler(Click { *matched, target });
        if (!still_here())
            return;
    }
    follow_link(target);
}

void Page::default_action(Element& target)
{
    if (target.is_input("checkbox")) {
        if (target.has_attr("checked"))
            target.remove_attr("checked");
        else
            target.set_attr("checked", "checked");
    } else if (target.is_input("radio")) {
        std::string name = target.attr_or("name");
        if (!name.empty())
            for (Element* r : m_doc->radio_group(name))
                if (r != &target)
                    r->remove_attr("checked");
        target.set_attr("checked", "checked");
    }
}

void Page::run_row_selection(Element& target)
{
    for (size_t s = 0; s < m_scripts.row_selections.size(); ++s) {
        const RowSelectionScript& script = m_scripts.row_selections[s];
        // The script took the rows of the first element with the table's id.
        Element* table = m_doc->find_by_id(script.table_id);
        if (!table)
            continue;
        const std::vector<Element*>& rows = m_table_rows[s].of(*table);
        // The click bubbles through every row it lies in, innermost first.
        for (Element* e = &target; e; e = e->parent()) {
            if (!e->is("tr"))
                continue;
            int index = -1;
            for (size_t k = 0; k < rows.size(); ++k)
                if (rows[k] == e)
                    index = int(k);
            if (index < 0)
                continue;
            // The order matters: on a second click of the selected row the reset hits the row
            // itself, so it ends up with the "previous" class.
            e->set_attr("class", script.selected_class);
            int& selected = m_selected_rows[s];
            if (selected != -1 && selected < int(rows.size()) && !script.previous_class.empty())
                rows[size_t(selected)]->set_attr("class", script.previous_class);
            selected = index;
            if (!script.seq_id.empty())
                m_doc->set_value(script.seq_id, std::to_string(index));
        }
    }
}

void Page::follow_link(Element& target)
{
    Element* a = target.closest("a");
    if (!a)
        return;
    const std::string* href = a->attr("href");
    if (!href)
        return;
    if (auto id = parse_hideaction_href(*href)) {
        if (!m_scripts.defines_hideaction)
            return;
        Element* block = m_doc->find_by_id(*id);
        if (!block)
            return;
        block->set_style_property("display", block->style_property("display") == "none" ? "" : "none");
        return;
    }
    // Same-page anchors and script URLs do nothing; a link to another file opens it here.
    if (href->empty() || (*href)[0] == '#')
        return;
    std::optional<std::string> path = resolve_reference(m_doc->base_folder, *href);
    if (!path)
        return;
    std::string location = *path;
    defer([this, location] { navigate(location); });
}

void Page::defer(std::function<void()> task)
{
    if (!task)
        return;
    if (m_dispatch_depth > 0) {
        m_deferred.push_back(std::move(task));
        return;
    }
    task();
}

Element* Page::hovered() const
{
    if (m_hover && m_doc->structure_revision() != m_hover_structure && !m_doc->holds(m_hover))
        return nullptr;
    return m_hover;
}

void Page::run_rollover(Element& el, std::string_view attribute)
{
    const std::string* handler = el.attr(attribute);
    if (!handler)
        return;
    if (auto src = parse_src_assignment(*handler))
        el.set_attr("src", *src);
}

void Page::hover(Element* el)
{
    if (el && &el->document() != m_doc.get())
        el = nullptr;
    Element* old = hovered();
    m_hover = el;
    m_hover_structure = m_doc->structure_revision();
    if (old != el) {
        // Every element left behind gets its mouse-out, innermost first.
        for (Element* e = old; e; e = e->parent())
            if (!el || !e->contains(*el))
                run_rollover(*e, "onmouseout");
    }
    // Mouse moves bubble up from the element under the pointer.
    for (Element* e = el; e; e = e->parent())
        run_rollover(*e, "onmousemove");
    for (Element* e = el; e && old != el; e = e->parent())
        if (!old || !e->contains(*old))
            run_rollover(*e, "onmouseover");
}

bool Page::exchange(Exchange::Direction direction, const std::function<void(Exchange&)>& body)
{
    Exchange dx(*m_doc, direction);
    if (body)
        body(dx);
    return !dx.failed();
}

bool is_question_hook_key(int vk, bool ctrl_down)
{
    constexpr int kF1 = 0x70, kF12 = 0x7B;
    return ctrl_down || (vk >= kF1 && vk <= kF12);
}

} // namespace html
