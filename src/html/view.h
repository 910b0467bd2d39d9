#pragma once
// Draws a Page with the litehtml layout engine into a platform surface, and turns pixels back into
// page elements. The view owns no page state: the Page's Document is the truth. Changes that only
// repaint (a row's class that changes colours, a picture swapped for one of its size, a check
// mark) are applied to the layout in place; any other change lays the page out again on the
// view's next use.
//
// Blocks whose overflow is auto or scroll scroll inside the page, with their own flat bars, wheel
// and bar dragging: down when their content is taller than they are, across (a bar along the
// bottom) when it is wider. A direction left visible beside one that is not scrolls too, as in CSS;
// overflow hidden clips. Form fields are drawn in place; a window that
// wants real controls (editing, input methods) places them on form_fields() and keeps the
// element's value attribute in step.
//
// A view never shows a context menu: right presses are not its business. It must not outlive its
// Page; a click handler may destroy the view itself (a window closing), which the view notices.
#include "html/page.h"
#include "platform/base/color.h"
#include "platform/base/geometry.h"
#include "platform/draw/font.h"
#include "platform/draw/surface.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace html {

struct FieldBox {
    Element* element { nullptr };   // the page's <input>
    std::string type;               // "text", "password", "checkbox", "radio" or "button"
    plat::Rect box;                 // its border box, view coordinates
    plat::Rect visible;             // the part the view shows (scrolling blocks clip it); empty when hidden
    // How the page styles it (style attribute, sheets, inheritance), for a real control on its box.
    plat::FontRef font;
    plat::ColorRef text_color { 0 };
    plat::ColorRef background { 0xFFFFFF };   // white unless the page gives the field a background
};

struct ScrollBlock {
    Element* element { nullptr };   // the scrolling <div>
    plat::Rect box;                 // its padding box, view coordinates
    int scroll { 0 };
    int max_scroll { 0 };           // 0: everything fits, no bar
    int scroll_x { 0 };             // the same across, with the bar along the bottom
    int max_scroll_x { 0 };
};

class View {
public:
    static constexpr int kScrollBarWidth = 16;
    static constexpr int kWheelLines = 3;     // lines of text per wheel notch
    static constexpr int kArrowStep = 16;     // pixels per arrow click

    explicit View(Page& page);
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    void set_size(plat::Size size);
    plat::Size size() const;

    // Lays the page out again if its document, anything in it, or the size changed. Everything
    // below calls it first.
    void update();
    // Lets go of the layout and of the document it was made from (the page is about to load a new
    // one: see Page::release_document); the next use lays out whatever the page holds then.
    void release();
    // Draws the view with its top left at `at`; with `only` (view coordinates), just that part.
    void draw(plat::Surface& target, plat::Point at = {}, const plat::Rect* only = nullptr);
    // The parts of the view that look different since the last call (lays the page out first):
    // the whole view after a new layout or a scroll, else just the boxes that page changes
    // repainted in place (a row's class, a picture of the same size, a check mark), or none.
    std::vector<plat::Rect> take_damage();

    // A page's layout is bounded: past a budget of work (elements laid out, a few times each on
    // any page the program writes) the rest of it is passed by and the view shows, in place of the
    // page, that it was refused as too complex. The work of the last layout, and whether it was
    // refused.
    uint64_t layout_work();
    bool layout_refused();

    // Page scrolling (pages whose body hides overflow do not scroll).
    plat::Size content_size();
    plat::Point scroll() const;
    void set_scroll(plat::Point p);

    std::vector<ScrollBlock> scroll_blocks();
    // Sets a block's offset (clamped); false when `el` is no scrolling block of this page.
    bool set_block_scroll(const Element& el, int y);
    bool set_block_scroll_x(const Element& el, int x);

    // Keyboard focus in scrolling blocks, as a browser moves to what Tab reaches.
    // The part of the view an element shows in once scrolled into sight: its border box when no
    // scrolling block holds it, else the visible part of the innermost block around it. A row of
    // a long list that is not laid out now (see above) counts with its block. Nullopt when it
    // cannot show (hidden, or not laid out for another reason).
    std::optional<plat::Rect> sight_of(const Element& el);
    // Scrolls the blocks around `el`, innermost first, and then the page, by as little as brings
    // its border box into sight (its top when it is taller than the block). True when anything
    // moved.
    bool scroll_into_view(const Element& el);

    // The innermost element under a view pixel, or null.
    Element* element_at(plat::Point p);
    // An element's border box in view coordinates; nullopt when it is not laid out (hidden).
    std::optional<plat::Rect> element_box(const Element& el);
    // The page's text boxes, check boxes and radio buttons, where they are now; with typing_only,
    // only the fields typed into (text and password), the ones a host puts real edit boxes on.
    std::vector<FieldBox> form_fields(bool typing_only = false);

    // Pointer input in view coordinates. A press and release on the same element (or within one)
    // clicks it through the Page; presses on a scroll bar scroll. Each returns true when the view
    // should be painted again.
    bool mouse_move(plat::Point p);
    bool mouse_leave();
    bool mouse_down(plat::Point p);
    bool mouse_up(plat::Point p);
    // `notches` as a wheel reports them: positive moves the content down (scrolls up). The
    // innermost block under p that can still move that way scrolls, else the page; each notch
    // moves kWheelLines lines of the scrolling element's text.
    bool wheel(plat::Point p, int notches);
    // The sideways wheel: positive `notches` move the content left (scroll right), as a tilt to the
    // right reports them. The innermost block under p that can still move that way scrolls (the
    // page itself has no bar along its bottom).
    bool wheel_across(plat::Point p, int notches);

    // The keys that scroll a page as a browser's do: a line, a block's height less a line, or to
    // either end.
    enum class ScrollKey { LineUp, LineDown, PageUp, PageDown, Home, End };
    // Scrolls by a key: the innermost block around `focus` that can move that way (a block the
    // focus is in takes the key before the page), else, with no focus in a block, the tallest
    // block of the page that scrolls, else the page. True when anything moved.
    bool scroll_key(const Element* focus, ScrollKey key);

    // For the hand cursor and tooltips.
    bool clickable_at(plat::Point p);
    std::string tooltip_at(plat::Point p);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace html
