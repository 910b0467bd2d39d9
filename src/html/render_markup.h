#pragma once
// The markup a view hands to the layout engine: our Document written out again, tidied for an
// engine that has no notion of the old presentational attributes or quirks.
// - Every element carries data-qxv="N", its index in `elements`, so boxes map back to our DOM.
// - Presentational attributes (body background and margins, bgcolor, cellpadding, table border,
//   align, valign, width, height, nowrap) become CSS in data-qxv-hints; the view adds them with
//   the weight of presentational hints (below any style sheet).
// - Unitless lengths in style attributes ("WIDTH:25") get "px", as the old browser read them.
// - Blocks that scroll (overflow, overflow-x or overflow-y auto or scroll) are marked
//   data-qxv-scroll with the directions that scroll ("x", "y" or "xy") and lose the overflow
//   declarations; the view scrolls and clips them itself.
// - Scripts are left out.
// - A table given a row window is written with only the rows of the window, between spacer
//   blocks of the window's heights.
#include "html/document.h"
#include "html/row_window.h"

#include <string>
#include <string_view>
#include <vector>

namespace html {

struct RenderMarkup {
    std::string html;
    std::vector<Element*> elements;
};

struct TableWindow {
    const Element* table { nullptr };
    RowWindow rows;
    // The rows are the element children of `table` (a scrolling block of many blocks), and the
    // spacers go inside it.
    bool children { false };
};

// The rows a window counts: a table's rows, or a block's element children.
std::vector<Element*> window_rows(const Element& el, bool children);

RenderMarkup build_render_markup(const Document& doc, const std::vector<TableWindow>& windows = {});

// The directions in which a <div> scrolls, from its style attribute: auto or scroll, where a
// direction left visible computes to auto when the other is neither visible nor unset.
struct ScrollAxes {
    bool x { false };
    bool y { false };
};
ScrollAxes scroll_axes(const Element& el);
// Blocks the view scrolls itself: a <div> that scrolls in either direction.
bool is_scroll_block(const Element& el);

// "WIDTH:25; height:26px; line-height:1.5" → "width:25px; height:26px; line-height:1.5".
std::string normalize_inline_lengths(std::string_view style);
// A presentational length ("730px", "100%", "25") as CSS, or empty when it is none.
std::string css_length_from_attribute(std::string_view value);

} // namespace html
