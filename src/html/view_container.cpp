/*
 * Gives the layout engine what it cannot do for itself: fonts and text widths, pictures, imported
 * style sheets, the element objects of a page, and the painting of what was laid out.
 * begin_document resets the per-document state, and must run before the engine builds elements
 * because create_element adds to the lists it empties. While building and laying out, the engine
 * asks for elements, sheets, fonts and sizes. While painting, it hands back a PaintContext pointer
 * as its opaque drawing handle. Solid fills and text are cut to that context's clip, the view, the
 * surface and a stack of rectangles intersected, so each push needs its pop.
 */
#include "html/view_container.h"

#include "html/location.h"
#include "platform/base/codepage.h"
#include "platform/base/files.h"
#include "platform/draw/dc.h"

#include <algorithm>
#include <filesystem>

namespace html::view {

namespace {

// Alpha is dropped, so a partly transparent colour paints solid. Alpha 0 has to be tested apart,
// as draw_text, draw_background and draw_borders do.
plat::ColorRef to_ref(const litehtml::web_color& c) { return plat::rgb(c.red, c.green, c.blue); }

// The font's leading (its line spacing beyond the cell), half above and half below the characters.
int leading_above(const plat::Font& f) { return std::max(0, f.normal_line_height() - f.height()) / 2; }
// Takes what leading_above left rather than halving again, so the two always add up to the whole
// leading: 5 pixels split into 2 above and 3 below.
int leading_below(const plat::Font& f) { return std::max(0, f.normal_line_height() - f.height()) - leading_above(f); }

// Blends channel by channel, percent_b running from 0 (all a) to 100 (all b). A channel of 100
// mixed 70 percent towards 255 gives (3000 + 17850) / 100 = 208, rounded down.
plat::ColorRef mix(plat::ColorRef a, plat::ColorRef b, int percent_b)
{
    auto m = [&](uint8_t x, uint8_t y) { return uint8_t((x * (100 - percent_b) + y * percent_b) / 100); };
    return plat::rgb(m(plat::red_of(a), plat::red_of(b)), m(plat::green_of(a), plat::green_of(b)),
        m(plat::blue_of(a), plat::blue_of(b)));
}

// An absent attribute and an empty one look the same to the caller; create_element relies on that
// for its hints and scroll axes.
std::string attr(const litehtml::string_map& attrs, const char* name)
{
    auto it = attrs.find(name);
    return it == attrs.end() ? std::string() : it->second;
}

// The first family of a CSS font-family list, without quotes.
std::string first_family(const char* list)
{
    std::string s = list ? list : "";
    size_t comma = s.find(',');
    if (comma != std::string::npos)
        s.resize(comma);
    // Quotes count as blanks, so spaces and quotes come off the ends in any order while inner
    // spaces stay: 'Courier New', serif is cut at the comma and ends as Courier New.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '"' || c == '\''; };
    while (!s.empty() && blank(s.front()))
        s.erase(s.begin());
    while (!s.empty() && blank(s.back()))
        s.pop_back();
    // A null list, an empty one or one starting with a comma ends here with nothing left, and
    // create_font still needs a face to ask for.
    return s.empty() ? "宋体" : s;
}

// The engine passes an @import's address as written: quoted, or inside url(...).
std::string import_target(std::string_view s)
{
    auto trim = [](std::string_view v) {
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t'))
            v.remove_prefix(1);
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
            v.remove_suffix(1);
        return v;
    };
    s = trim(s);
    // Five characters is the least that holds "url(" and ")", which keeps size() - 5 from
    // wrapping. In url("a.css"), 12 characters long, the 7 in the middle remain, and the next step
    // takes off their quotes.
    if (s.size() >= 5 && plat::iequals_ascii(s.substr(0, 4), "url(") && s.back() == ')')
        s = trim(s.substr(4, s.size() - 5));
    // The length test keeps a single quote character from counting as both the opening and the
    // closing one.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return std::string(s);
}

// Draws a round list marker pixel by pixel, with one clipped fill each, which suits the few pixels
// of a bullet. The circle takes the shorter side of r as its diameter and sits at r's top left. A
// ring keeps only the pixels whose centres lie within 1.2 of the rim.
void fill_disc(PaintContext& pc, const plat::Rect& r, plat::ColorRef color, bool ring)
{
    int d = std::min(r.width(), r.height());
    double rad = d / 2.0;
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
            // Distances are measured from pixel centres, hence the 0.5, and compared squared to
            // save a root. With d = 4 the radius is 2: the corner pixel gives 1.5² + 1.5² = 4.5,
            // over 4, and is left out, while its neighbour gives 2.5 and is drawn.
            double dx = x + 0.5 - rad, dy = y + 0.5 - rad, dist = dx * dx + dy * dy;
            if (dist <= rad * rad && (!ring || dist >= (rad - 1.2) * (rad - 1.2)))
                Container::fill(pc, plat::Rect::from_xywh(r.left + x, r.top + y, 1, 1), color);
        }
}

} // namespace

// Worked out afresh on each call, so a push or pop on clips takes effect at the next fill.
// Rectangles that do not overlap leave an empty result, which the painting helpers take as nothing
// to draw.
plat::Rect PaintContext::clip() const
{
    plat::Rect c = view;
    if (surface)
        c = c.intersect(surface->bounds());
    for (const auto& r : clips)
        c = c.intersect(r);
    return c;
}

// Fonts are not cleared here, so handles given out for an earlier document still resolve. The base
// folder is only a starting point: set_base_url may move it while the document loads.
void Container::begin_document(std::string base_folder, plat::Size viewport)
{
    m_base_folder = std::move(base_folder);
    m_viewport = viewport;
    m_scroll_boxes.clear();
    m_fields.clear();
    m_imports = 0;
    m_line_runs.clear();
    m_line_runs_found = false;
}

// Searches the document once, from its root, whichever element asks first; later calls return the
// same result until begin_document resets the flag.
const LineRuns& Container::line_runs(const litehtml::element& any)
{
    if (!m_line_runs_found) {
        // Set before the search, so an element without a document does not cause a new attempt on
        // each call.
        m_line_runs_found = true;
        if (auto doc = any.get_document())
            m_line_runs.find(doc->root());
    }
    return m_line_runs;
}

// Handles are positions in m_fonts plus one, which leaves 0 free to mean no font. Callers must
// cope with null for 0 or a number out of range.
plat::FontRef Container::font(litehtml::uint_ptr handle) const
{
    if (handle == 0 || handle > m_fonts.size())
        return nullptr;
    return m_fonts[handle - 1];
}

// The clipping point for solid painting: backgrounds, borders, scroll bars and bullets come
// through here, so they need no clip tests of their own. The context must have a surface.
void Container::fill(PaintContext& pc, const plat::Rect& r, plat::ColorRef color)
{
    plat::Rect c = r.intersect(pc.clip());
    if (!c.empty())
        pc.surface->fill(c, plat::to_pixel(color));
}

void Container::frame_3d(PaintContext& pc, const plat::Rect& r, plat::ColorRef top_left, plat::ColorRef bottom_right)
{
    if (r.empty())
        return;
    // The top and left lines stop one pixel short, leaving the top right and bottom left corners
    // to the second colour. On a 10 by 10 box at the origin the top line covers x 0 to 8, and the
    // pixel at (9, 0) belongs to the right edge.
    fill(pc, { r.left, r.top, r.right - 1, r.top + 1 }, top_left);
    fill(pc, { r.left, r.top, r.left + 1, r.bottom - 1 }, top_left);
    fill(pc, { r.right - 1, r.top, r.right, r.bottom }, bottom_right);
    fill(pc, { r.left, r.bottom - 1, r.right, r.bottom }, bottom_right);
}

// Hands the clip to the font as its only rectangle, since text does not pass through fill.
// top_left is the top of the character cell, not the baseline.
void Container::paint_text(PaintContext& pc, const plat::Font& font, plat::Point top_left, std::string_view utf8,
    plat::ColorRef color)
{
    plat::Rect c = pc.clip();
    if (c.empty())
        return;
    font.draw(*pc.surface, top_left, utf8, color, { c });
}

void Container::draw_bottom_scroll_bar(PaintContext& pc, const plat::Rect& track, int scroll, int max_scroll,
    int view_width)
{
    // The side bar turned on its side: arrow boxes at the ends, a track and a thumb.
    const plat::ColorRef face = plat::rgb(236, 233, 216), edge = plat::rgb(160, 160, 160),
                         thumb = plat::rgb(200, 200, 196), arrow = plat::rgb(77, 97, 133);
    fill(pc, track, plat::rgb(244, 243, 238));
    int h = track.height();
    // Arrow boxes are square until the track is shorter than two of them; then each takes half, so
    // they never overlap.
    plat::Rect left = plat::Rect::from_xywh(track.left, track.top, std::min(h, track.width() / 2), h);
    plat::Rect right = plat::Rect::from_xywh(track.right - left.width(), track.top, left.width(), h);
    for (const plat::Rect& b : { left, right }) {
        fill(pc, b, face);
        frame_3d(pc, b, edge, edge);
    }
    // Builds each arrow from four columns 1, 3, 5 and 7 pixels high, with the tip on the outer
    // side.
    for (int i = 0; i < 4; ++i) {
        int cy = track.top + h / 2;
        fill(pc, plat::Rect::from_xywh(left.left + left.width() / 2 - 2 + i, cy - i, 1, 2 * i + 1), arrow);
        fill(pc, plat::Rect::from_xywh(right.left + right.width() / 2 + 2 - i, cy - i, 1, 2 * i + 1), arrow);
    }
    int span = right.left - left.right;
    int content = view_width + max_scroll;
    // With nothing to scroll, or too little room between the arrows, the bar stays without a
    // thumb. This also guards the divisions below against zero.
    if (span <= 4 || content <= 0 || max_scroll <= 0)
        return;
    // The thumb's share of the span is the view's share of the content, computed in 64 bits so the
    // product cannot overflow. On a track 200 wide and 16 high the span is 168; a view of 200 with
    // 200 more to scroll gives 168 * 200 / 400 = 84. At the far end the thumb starts at 16 + 84 =
    // 100 and ends at 184, where the right arrow begins.
    int tw = std::min(span, std::max(8, int(int64_t(span) * view_width / content)));
    int tx = left.right + int(int64_t(span - tw) * scroll / max_scroll);
    plat::Rect t = plat::Rect::from_xywh(tx, track.top + 1, tw, h - 2);
    fill(pc, t, thumb);
    frame_3d(pc, t, edge, edge);
}

void Container::draw_scroll_bar(PaintContext& pc, const plat::Rect& track, int scroll, int max_scroll, int view_height)
{
    // A flat bar: arrow boxes at both ends, a track and a thumb sized to the visible share.
    const plat::ColorRef face = plat::rgb(236, 233, 216), edge = plat::rgb(160, 160, 160),
                         thumb = plat::rgb(200, 200, 196), arrow = plat::rgb(77, 97, 133);
    fill(pc, track, plat::rgb(244, 243, 238));
    int w = track.width();
    // Limited to half the track, so that on a very short bar the two arrow boxes meet instead of
    // overlapping.
    plat::Rect up = plat::Rect::from_xywh(track.left, track.top, w, std::min(w, track.height() / 2));
    plat::Rect down = plat::Rect::from_xywh(track.left, track.bottom - up.height(), w, up.height());
    for (const plat::Rect& b : { up, down }) {
        fill(pc, b, face);
        frame_3d(pc, b, edge, edge);
    }
    // Rows of 1, 3, 5 and 7 pixels form each arrow, growing downwards from the tip in the upper
    // box and upwards in the lower.
    for (int i = 0; i < 4; ++i) {
        int cx = track.left + w / 2;
        fill(pc, plat::Rect::from_xywh(cx - i, up.top + up.height() / 2 - 2 + i, 2 * i + 1, 1), arrow);
        fill(pc, plat::Rect::from_xywh(cx - i, down.top + down.height() / 2 + 2 - i, 2 * i + 1, 1), arrow);
    }
    int span = down.top - up.bottom;
    int content = view_height + max_scroll;
    if (span <= 4 || content <= 0 || max_scroll <= 0)
        return;
    // At least 8 pixels, so the thumb of a very long block can still be seen. With a span of 200,
    // a view of 232 and 696 to scroll, it is 200 * 232 / 928 = 50 high.
    int th = std::max(8, int(int64_t(span) * view_height / content));
    // The span may be only 5 to 7 pixels, less than the minimum just applied. Without this the
    // thumb would run into the lower arrow and span - th would turn negative.
    th = std::min(th, span);
    // Scroll 0 puts the thumb against the upper arrow and max_scroll against the lower one. In the
    // example above, scroll 348 of 696 moves it 150 / 2 = 75 pixels down from the upper arrow.
    int ty = up.bottom + int(int64_t(span - th) * scroll / max_scroll);
    plat::Rect t = plat::Rect::from_xywh(track.left + 1, ty, w - 2, th);
    fill(pc, t, thumb);
    frame_3d(pc, t, edge, edge);
}

// Turns a reference from the page or a sheet into a path, relative to baseurl when there is one,
// else to the document's base folder. An empty result means there is nothing to load, and callers
// test for it.
std::string Container::resolve(const char* src, const char* baseurl) const
{
    if (!src || !*src)
        return {};
    std::string base = baseurl && *baseurl ? std::string(baseurl) : m_base_folder;
    auto path = resolve_reference(base, src);
    return path ? *path : std::string();
}

litehtml::uint_ptr Container::create_font(const litehtml::tchar_t* face, int size, int weight,
    litehtml::font_style italic, unsigned int decoration, litehtml::font_metrics* fm)
{
    // The size comes from the page's styles, so it is held to a range the font code can be asked
    // for.
    size = std::clamp(size, 1, 400);
    plat::FontRef f = plat::Font::create(first_family(face), -size, weight, italic == litehtml::fontStyleItalic,
        (decoration & litehtml::font_decoration_underline) != 0);
    if (!f)
        f = plat::default_gui_font();
    // Each call adds an entry, even for a font asked for before, and entries are never removed or
    // moved, because the handle returned is the position in this list.
    m_fonts.push_back(f);
    if (fm) {
        // The engine takes a text box's height, and "line-height: normal", from these: the face's
        // own line spacing, so lines of text do not touch, its leading shared above and below the
        // characters as in CSS.
        fm->ascent = f->ascent() + leading_above(*f);
        // A face with ascent 12, descent 4, a cell of 16 and a line spacing of 21 has a leading of
        // 5: the engine is told ascent 14, descent 7 and height 21, which agree.
        fm->descent = f->descent() + leading_below(*f);
        fm->height = f->normal_line_height();
        // An estimate, half the ascent, since the font is not asked for its real x-height; at
        // least 1 for tiny fonts.
        fm->x_height = std::max(1, f->ascent() / 2);
        // Has the engine draw the spaces between words as well, so that an underline runs on
        // through them.
        fm->draw_spaces = true;
    }
    return m_fonts.size();
}

// Measures with the same font object that draw_text later draws with, so laid out and painted
// widths agree. An unknown handle or null text counts as 0 wide.
int Container::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr handle)
{
    plat::FontRef f = font(handle);
    return f && text ? f->measure(text) : 0;
}

// Finds the top of the character cell by working up from the bottom of the text box. In a box 21
// high, with 3 of leading below and a cell of 16, the characters start 2 pixels down; a box too
// small for that draws from its top.
void Container::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr handle,
    litehtml::web_color color, const litehtml::position& pos)
{
    auto* pc = reinterpret_cast<PaintContext*>(hdc);
    plat::FontRef f = font(handle);
    if (!pc || !f || !text || color.alpha == 0)
        return;
    // The engine hands the line's text box, the font's leading below the characters included; the
    // font draws from the top of its cell.
    paint_text(*pc, *f, { pos.x, pos.y + std::max(0, pos.height - leading_below(*f) - f->height()) }, text,
        to_ref(color));
}

void Container::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker)
{
    auto* pc = reinterpret_cast<PaintContext*>(hdc);
    if (!pc)
        return;
    plat::Rect r = to_rect(marker.pos);
    // An image takes the place of the bullet altogether: when it cannot be loaded the marker stays
    // blank rather than falling back to a disc or number.
    if (!marker.image.empty()) {
        if (auto img = m_images.get(resolve(marker.image.c_str(), marker.baseurl))) {
            plat::DC dc(pc->surface, {}, { pc->clip() });
            dc.draw_image(*img, { r.left, r.top });
        }
        return;
    }
    plat::ColorRef c = to_ref(marker.color);
    switch (marker.marker_type) {
    case litehtml::list_style_type_none: return;
    case litehtml::list_style_type_circle: fill_disc(*pc, r, c, true); return;
    case litehtml::list_style_type_square: fill(*pc, r, c); return;
    case litehtml::list_style_type_disc: fill_disc(*pc, r, c, false); return;
    default: break;
    }
    if (plat::FontRef f = font(marker.font)) {
        // Types not handled above are numbered in decimal. The text is set against the right edge
        // of the marker box, so the points of "9." and "10." line up, and is centred by height.
        std::string s = std::to_string(marker.index) + ".";
        paint_text(*pc, *f, { r.right - f->measure(s), r.top + r.height() / 2 - f->height() / 2 }, s, c);
    }
}

void Container::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool)
{
    std::string path = resolve(src, baseurl);
    // The picture returned is dropped: get_image_size and the drawing methods ask m_images again
    // with the same resolved path.
    if (!path.empty())
        m_images.get(path);
}

void Container::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz)
{
    // Set before anything can fail, so a picture that cannot be found or read takes up 0 by 0.
    sz.width = sz.height = 0;
    std::string path = resolve(src, baseurl);
    if (path.empty())
        return;
    if (auto img = m_images.get(path)) {
        sz.width = img->width();
        sz.height = img->height();
    }
}

void Container::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg)
{
    auto* pc = reinterpret_cast<PaintContext*>(hdc);
    if (!pc || !pc->surface)
        return;
    // The root's background covers the whole view, however short the page.
    plat::Rect area = bg.is_root ? pc->view : to_rect(bg.clip_box);
    // Confines both the colour and the picture to the area. There must be no return between here
    // and the pop at the end, or the clip would stay on for everything painted later.
    pc->clips.push_back(area);
    if (bg.color.alpha)
        fill(*pc, area, to_ref(bg.color));
    std::string path = bg.image.empty() ? std::string() : resolve(bg.image.c_str(), bg.baseurl.c_str());
    plat::ImageRef img;
    if (!path.empty()) {
        img = m_images.get(path);
        // Only a picture that loaded is scaled, and only to a size with both sides above 0;
        // otherwise it is drawn at its own size.
        if (img && bg.image_size.width > 0 && bg.image_size.height > 0)
            img = m_images.scaled(path, { bg.image_size.width, bg.image_size.height });
    }
    plat::Rect clip = pc->clip();
    // The size tests matter beyond saving work: width and height are divisors and loop steps
    // below, so a 0 would divide by zero or never finish.
    if (img && img->width() > 0 && img->height() > 0 && !clip.empty()) {
        int w = img->width(), h = img->height();
        bool rx = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
        bool ry = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
        int x0 = bg.position_x, y0 = bg.position_y;
        // Moves the first tile by whole widths to just left of the clip, so the pattern keeps its
        // alignment. With x0 = 100, the clip at 30 and tiles 40 wide, it moves (70 / 40 + 1) * 40
        // = 80 back, to 20. With x0 far to the left it moves right instead, so few tiles are
        // passed over.
        if (rx)
            x0 -= ((x0 - clip.left) / w + 1) * w;
        if (ry)
            y0 -= ((y0 - clip.top) / h + 1) * h;
        plat::DC dc(pc->surface, {}, { clip });
        // Without repetition the limit is y0 + 1, which gives exactly one pass; the loop across
        // works the same way.
        for (int y = y0; y < (ry ? clip.bottom : y0 + 1); y += h) {
            if (y + h <= clip.top)
                continue;
            for (int x = x0; x < (rx ? clip.right : x0 + 1); x += w) {
                if (x + w <= clip.left)
                    continue;
                dc.draw_image(*img, { x, y });
            }
        }
    }
    pc->clips.pop_back();
}

// Paints each side as a plain rectangle over its full length, with square corners. Where two sides
// meet the later fill wins, so the bottom border covers the lower corners and the right one covers
// the top right.
void Container::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
    bool)
{
    auto* pc = reinterpret_cast<PaintContext*>(hdc);
    if (!pc)
        return;
    plat::Rect r = to_rect(draw_pos);
    // Suggests light from the top left: inset darkens the top and left sides and lightens the
    // others, outset does the reverse. Groove and ridge get the same single shade as these two.
    // From a grey of 128, light is 216 and dark is 89; other styles keep the plain colour.
    auto side_colors = [](const litehtml::border& b, bool top_or_left) {
        plat::ColorRef c = to_ref(b.color);
        plat::ColorRef light = mix(c, plat::rgb(255, 255, 255), 70), dark = mix(c, plat::rgb(0, 0, 0), 30);
        switch (b.style) {
        case litehtml::border_style_inset:
        case litehtml::border_style_groove: return top_or_left ? dark : light;
        case litehtml::border_style_outset:
        case litehtml::border_style_ridge: return top_or_left ? light : dark;
        default: return c;
        }
    };
    auto visible = [](const litehtml::border& b) {
        return b.width > 0 && b.style != litehtml::border_style_none && b.style != litehtml::border_style_hidden
            && b.color.alpha > 0;
    };
    if (visible(borders.top))
        fill(*pc, { r.left, r.top, r.right, r.top + borders.top.width }, side_colors(borders.top, true));
    if (visible(borders.left))
        fill(*pc, { r.left, r.top, r.left + borders.left.width, r.bottom }, side_colors(borders.left, true));
    if (visible(borders.right))
        fill(*pc, { r.right - borders.right.width, r.top, r.right, r.bottom }, side_colors(borders.right, false));
    if (visible(borders.bottom))
        fill(*pc, { r.left, r.bottom - borders.bottom.width, r.right, r.bottom }, side_colors(borders.bottom, false));
}

void Container::set_base_url(const litehtml::tchar_t* base_url)
{
    if (!base_url || !*base_url)
        return;
    // Resolved against the current base, so a relative address works too; one that cannot be
    // resolved leaves the old base in force.
    if (auto path = resolve_reference(m_base_folder, base_url))
        m_base_folder = *path;
}

// Changes ASCII letters only. The bytes of a multi-byte UTF-8 character lie outside both letter
// ranges, so Chinese text passes through unharmed. When capitalizing, a letter counts as a word's
// first at the start of the text or after any non-letter: "ab-cd" becomes "Ab-Cd".
void Container::transform_text(litehtml::tstring& text, litehtml::text_transform tt)
{
    bool start = true;
    for (char& c : text) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (tt == litehtml::text_transform_uppercase || (tt == litehtml::text_transform_capitalize && start && letter)) {
            if (c >= 'a' && c <= 'z')
                c = char(c - 32);
        } else if (tt == litehtml::text_transform_lowercase) {
            if (c >= 'A' && c <= 'Z')
                c = char(c + 32);
        }
        start = !letter;
    }
}

void Container::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl)
{
    // Cleared first, so that every early return below hands the engine an empty sheet.
    text.clear();
    // Counts each attempt in the document, failed ones included. This is what ends a chain of
    // sheets that import one another in a circle.
    if (++m_imports > kMaxImports)
        return;
    std::string path = resolve(import_target(url).c_str(), baseurl.c_str());
    if (path.empty())
        return;
    auto found = plat::resolve_path(path);
    if (!found)
        return;
    auto bytes = plat::read_file(*found, kMaxCssBytes);
    if (!bytes)
        return;
    // Our sheets are UTF-8; one saved by an old editor may be GBK.
    text = plat::is_valid_utf8(*bytes) ? *bytes : plat::gbk_to_utf8(*bytes);
    // Addresses inside the imported sheet are relative to its own folder, so the engine must get
    // that folder back for nested imports and pictures.
    baseurl = std::filesystem::path(*found).parent_path().string();
}

// Pushes a clip for the engine, to be taken off by del_clip. Outside painting there is no context
// and both do nothing. Corner radii are ignored, so the clip is always a rectangle.
void Container::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool valid_x, bool valid_y)
{
    if (!painting)
        return;
    plat::Rect r = to_rect(pos);
    // Stands for no limit in a direction that is not clipped. It is far beyond any view, yet small
    // enough that the width between the two ends, 2 to the power 29, still fits an int.
    constexpr int kFar = 1 << 28;
    if (!valid_x) {
        r.left = -kFar;
        r.right = kFar;
    }
    if (!valid_y) {
        r.top = -kFar;
        r.bottom = kFar;
    }
    painting->clips.push_back(r);
}

void Container::del_clip()
{
    if (painting && !painting->clips.empty())
        painting->clips.pop_back();
}

// Reports the size given to begin_document, always from the origin: layout is done in page
// coordinates, whatever the scroll position.
void Container::get_client_rect(litehtml::position& client) const
{
    client = litehtml::position(0, 0, m_viewport.cx, m_viewport.cy);
}

// Chooses the class behind each tag. The order of tests matters: a scrolling div is caught before
// the ordinary div, and li and input are settled before the split on whether the element carries
// hints. Scroll boxes and form fields are also recorded in lists as they are made. Returning null
// leaves the element to the engine's own class.
std::shared_ptr<litehtml::element> Container::create_element(const litehtml::tchar_t* tag_name,
    const litehtml::string_map& attributes, const std::shared_ptr<litehtml::document>& doc)
{
    std::string tag = tag_name ? tag_name : "";
    std::string hints = attr(attributes, "data-qxv-hints");
    std::shared_ptr<litehtml::element> el;

    // A div becomes a scroll box only when this attribute is present and not empty; the letters x
    // and y in it say which directions scroll. A missing data-qxv number is read as 0.
    if (std::string axes = attr(attributes, "data-qxv-scroll"); tag == "div" && !axes.empty()) {
        auto box = std::make_shared<ScrollBox>(doc, hints, std::atoi(attr(attributes, "data-qxv").c_str()),
            axes.find('x') != std::string::npos, axes.find('y') != std::string::npos);
        m_scroll_boxes.push_back(box);
        el = box;
    } else if (tag == "li") {
        el = std::make_shared<ListItem>(doc, hints);
    } else if (tag == "input") {
        std::string type = plat::ascii_lower(attr(attributes, "type"));
        if (type == "image") {
            el = std::make_shared<Hinted<litehtml::el_image>>(doc, hints);
        } else if (type == "hidden") {
            // The hint takes the place of any the page gave, so the field has no box, and it is
            // not entered in m_fields.
            el = std::make_shared<Hinted<litehtml::html_tag>>(doc, "display:none;");
        } else {
            // Any other type, or none at all, is treated as a text box, as browsers do with types
            // they do not know.
            if (type != "checkbox" && type != "radio" && type != "password" && type != "button" && type != "submit"
                && type != "reset")
                type = "text";
            auto field = std::make_shared<FieldElement>(doc, hints, type);
            m_fields.push_back(field);
            el = field;
        }
    } else if (hints.empty()) {
        // The engine's own classes for these tags, ours around them so that style sheet rules are
        // read once; the head's elements are left to the engine.
        if (tag == "br")
            el = std::make_shared<Hinted<litehtml::el_break>>(doc, hints);
        else if (tag == "p")
            el = std::make_shared<Hinted<litehtml::el_para>>(doc, hints);
        else if (tag == "img")
            el = std::make_shared<Hinted<litehtml::el_image>>(doc, hints);
        else if (tag == "table")
            el = std::make_shared<Table>(doc, hints);
        else if (tag == "td" || tag == "th")
            el = std::make_shared<Cell>(doc, hints);
        else if (tag == "a")
            el = std::make_shared<Hinted<litehtml::el_anchor>>(doc, hints);
        else if (tag == "tr")
            el = std::make_shared<Hinted<litehtml::el_tr>>(doc, hints);
        else if (tag == "body")
            el = std::make_shared<Hinted<litehtml::el_body>>(doc, hints);
        else if (tag == "div")
            el = std::make_shared<Hinted<litehtml::el_div>>(doc, hints);
        else if (tag == "font")
            el = std::make_shared<Hinted<litehtml::el_font>>(doc, hints);
        else if (tag == "link" || tag == "title" || tag == "style" || tag == "base" || tag == "script")
            return nullptr;
        else
            el = std::make_shared<Hinted<litehtml::html_tag>>(doc, hints);
    } else if (tag == "body") {
        el = std::make_shared<Hinted<litehtml::el_body>>(doc, hints);
    } else if (tag == "table") {
        el = std::make_shared<Table>(doc, hints);
    } else if (tag == "td" || tag == "th") {
        el = std::make_shared<Cell>(doc, hints);
    } else if (tag == "tr") {
        el = std::make_shared<Hinted<litehtml::el_tr>>(doc, hints);
    } else if (tag == "div") {
        el = std::make_shared<Hinted<litehtml::el_div>>(doc, hints);
    } else if (tag == "img") {
        el = std::make_shared<Hinted<litehtml::el_image>>(doc, hints);
    } else {
        // With hints, tags not named above, such as p, a and font, become a plain html_tag, so the
        // attributes their engine classes would read have to arrive through the hints.
        el = std::make_shared<Hinted<litehtml::html_tag>>(doc, hints);
    }
    el->set_tagName(tag.c_str());
    return el;
}

// Answers media queries. Width and height follow the view, while the device figures are constants,
// so a query on the device's size gives the same result on every screen.
void Container::get_media_features(litehtml::media_features& media) const
{
    media.type = litehtml::media_type_screen;
    media.width = m_viewport.cx;
    media.height = m_viewport.cy;
    media.device_width = 1024;
    media.device_height = 768;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 96;
}

void Container::get_language(litehtml::tstring& language, litehtml::tstring& culture) const
{
    language = "zh";
    culture = "zh-CN";
}

// The default style sheet that page styles build on. Some rules work in chains: td and th inherit
// vertical-align from tr, which inherits it from tbody, so cells there are centred by height
// unless a page says otherwise. Form fields set their own font instead of taking the page's, and
// border-box makes their given width include padding and border. Only an anchor with an href looks
// like a link.
const char* master_css()
{
    return R"CSS(
html { display: block; }
head, script, style, title, meta, link, base, noscript, template, area, map, param { display: none; }
body { display: block; margin: 15px 10px; }
div, p, ul, ol, dl, dt, dd, form, center, blockquote, address, pre, fieldset, h1, h2, h3, h4, h5, h6, hr, menu, dir { display: block; }
li { display: list-item; }
br { display: block; }
p { margin-top: 1em; margin-bottom: 1em; }
h1 { font-size: 2em; margin: 0.67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: 0.83em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: 1em 0; font-weight: bold; }
h4 { margin: 1.33em 0; font-weight: bold; }
h5 { font-size: 0.83em; margin: 1.67em 0; font-weight: bold; }
h6 { font-size: 0.67em; margin: 2.33em 0; font-weight: bold; }
ul, ol, menu, dir { margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; }
dd { margin-left: 40px; }
blockquote { margin: 1em 40px; }
center { text-align: center; }
pre { white-space: pre; font-family: monospace; margin: 1em 0; }
hr { border: 1px inset #808080; margin: 0.5em auto; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; padding: 1px; vertical-align: inherit; }
th { font-weight: bold; text-align: center; }
caption { display: table-caption; text-align: center; }
col { display: table-column; }
colgroup { display: table-column-group; }
b, strong { font-weight: bold; }
i, em, cite, var, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
tt, code, kbd, samp { font-family: monospace; }
big { font-size: larger; }
small { font-size: smaller; }
sub { vertical-align: sub; font-size: smaller; }
sup { vertical-align: super; font-size: smaller; }
nobr { white-space: nowrap; }
a[href] { color: #0000ff; text-decoration: underline; cursor: pointer; }
img { display: inline-block; }
input, select, textarea, button { display: inline-block; font-family: 宋体; font-size: 13px; font-weight: normal; font-style: normal; cursor: default; box-sizing: border-box; }
input { vertical-align: middle; }
button { padding: 1px 6px; border: 2px outset #d4d0c8; background-color: #d4d0c8; text-align: center; cursor: pointer; }
textarea { border: 2px inset #808080; background-color: white; white-space: pre; }
)CSS";
}

} // namespace html::view
