// The page loader, the page layer and the view on hostile bytes: both tree builders give the same
// tree; load, lay out and draw, click and hover at pixels, then click, hover and exchange values
// on whatever came out.
#include "../html/tree_dump.h"
#include "html/loader.h"
#include "html/page.h"
#include "html/view.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The quick tree builder builds the tree the full parser builds, or leaves the page to it.
    {
        std::string_view bytes(reinterpret_cast<const char*>(data), size);
        html::LoadLimits limits;
        limits.max_bytes = 1u << 20;
        html::LoadResult quick = html::load_page(bytes, limits);
        html::LoadResult full = html::load_page(bytes, limits, html::Parser::FullOnly);
        if (bool(quick) != bool(full) || (quick && html::dump_tree(*quick.document) != html::dump_tree(*full.document)))
            __builtin_trap();
    }

    html::Page page;
    page.limits.max_bytes = 1u << 20;
    page.events().on_click_class("filterrb", [&](const html::Click& c) { (void)c.number(); });
    page.events().on_click_id("btnStart", [&](const html::Click&) {
        int n = 0;
        page.exchange(html::Exchange::Direction::FromPage, [&](html::Exchange& dx) { dx.integer("seq", n); });
    });
    if (!page.load_html(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;

    // Links may navigate away; the first document stays alive for what follows.
    auto doc = page.document_ref();

    // The layout engine sees our markup written out again, style sheets and all.
    {
        html::View view(page);
        view.set_size({ 320, 240 });
        // One surface for every input: a fresh one of this size is a fresh mapping, and its page
    // faults cost more than the rest of a small page's layout and drawing.
    static plat::Surface surface(320, 240);
        view.draw(surface);
        for (int i = 0; i < 4; ++i) {
            plat::Point p { 37 + 71 * i, 23 + 53 * i };
            view.mouse_move(p);
            view.mouse_down(p);
            view.mouse_up(p);
            view.wheel(p, -2);
        }
        (void)view.form_fields();
        view.draw(surface);
    }
    if (page.document_ref() != doc)
        return 0;
    std::vector<html::Element*> elements;
    page.document().for_each_element([&](html::Element& e) {
        elements.push_back(&e);
        return elements.size() < 200;
    });
    for (html::Element* e : elements) {
        if (page.document_ref() != doc)
            break;
        if (!doc->holds(e))
            continue;
        page.hover(e);
        page.click(*e);
        (void)e->inner_text();
        (void)e->style_property("display");
    }
    std::string text;
    int index = 0;
    page.exchange(html::Exchange::Direction::ToPage, [&](html::Exchange& dx) {
        dx.text("seq", text);
        dx.radio("filter", index);
        dx.inner_text("tmdesc", text);
    });
    return 0;
}
