/*
 * Drawing helpers for the picture painters: fonts, gradients, bevels, labels and small marks,
 * built from a device context's basic calls. paint_caption_button combines several of them into a
 * finished button picture. Helpers that change the pen, font or text settings put the old ones
 * back, so the caller's settings survive a call. Blended colours all come from mix, in whole
 * numbers.
 */
#include "lib/paint.h"

#include <algorithm>

namespace tool {

namespace {

// Goes num/den of the way from a to b in each channel, dropping fractions. Keep num between 0 and
// den: beyond that a channel can leave 0 to 255 and wrap in the uint8_t.
plat::ColorRef mix(plat::ColorRef a, plat::ColorRef b, int num, int den)
{
    if (den <= 0)
        return a;
    auto ch = [&](int ca, int cb) { return uint8_t(ca + (cb - ca) * num / den); };
    return plat::rgb(ch(plat::red_of(a), plat::red_of(b)), ch(plat::green_of(a), plat::green_of(b)),
        ch(plat::blue_of(a), plat::blue_of(b)));
}

// amount is a percentage of the way to white: a channel of 18 with amount 30 becomes 18 + 71 = 89.
plat::ColorRef lighter(plat::ColorRef c, int amount)
{
    return mix(c, plat::rgb(255, 255, 255), amount, 100);
}

struct Theme {
    plat::ColorRef top, bottom, border, text;
};

// Blue shares the default branch, so a theme without a case of its own comes out blue.
Theme theme_colours(ButtonTheme theme)
{
    switch (theme) {
    case ButtonTheme::orange:
        return { plat::rgb(255, 190, 90), plat::rgb(232, 120, 20), plat::rgb(170, 80, 10), plat::rgb(255, 255, 255) };
    case ButtonTheme::grey:
        return { plat::rgb(246, 246, 246), plat::rgb(200, 204, 210), plat::rgb(120, 124, 132), plat::rgb(20, 20, 20) };
    case ButtonTheme::blue:
    default:
        return { plat::rgb(92, 160, 236), plat::rgb(18, 82, 176), plat::rgb(10, 50, 120), plat::rgb(255, 255, 255) };
    }
}

} // namespace

plat::FontRef song_font(int height, bool bold)
{
    return plat::Font::create("宋体", height, bold ? 700 : 400);
}

plat::FontRef hei_font(int height, bool bold)
{
    return plat::Font::create("黑体", height, bold ? 700 : 400);
}

// Draws one-pixel rows. Dividing by h - 1 makes the last row exactly the bottom colour: with 5
// rows the steps are 0/4 to 4/4. A single row gets the top colour, and an empty height draws
// nothing.
void fill_gradient(plat::DC& dc, plat::Rect r, plat::ColorRef top, plat::ColorRef bottom)
{
    int h = r.height();
    for (int y = 0; y < h; ++y)
        dc.fill_rect({ r.left, r.top + y, r.right, r.top + y + 1 }, mix(top, bottom, y, std::max(1, h - 1)));
}

// Two nested one-pixel frames; the sunken form swaps the light and dark sides.
void draw_bevel(plat::DC& dc, plat::Rect r, bool raised)
{
    using namespace plat;
    if (raised) {
        dc.draw_3d_rect(r, kColor3DHighlight, kColor3DDarkShadow);
        dc.draw_3d_rect(r.inflate(-1, -1), kColor3DFace, kColor3DShadow);
    } else {
        dc.draw_3d_rect(r, kColor3DShadow, kColor3DHighlight);
        dc.draw_3d_rect(r.inflate(-1, -1), kColor3DDarkShadow, kColor3DFace);
    }
}

// DT_NOPREFIX is added to every format, so an "&" in a text is drawn as itself and does not
// underline the next letter.
void draw_label(plat::DC& dc, plat::Rect r, std::string_view utf8, plat::ColorRef color, unsigned format,
    const plat::FontRef& font)
{
    auto old_font = dc.set_font(font);
    auto old_color = dc.set_text_color(color);
    auto old_mode = dc.set_bk_mode(plat::BkMode::Transparent);
    dc.draw_text(utf8, r, format | plat::DT_NOPREFIX);
    dc.set_bk_mode(old_mode);
    dc.set_text_color(old_color);
    dc.set_font(old_font);
}

void draw_tick(plat::DC& dc, plat::Rect box, plat::ColorRef color, int width)
{
    auto old = dc.set_pen({ plat::PenStyle::Solid, width, color });
    // Maps a 9 x 9 grid onto the box, with 8 landing on its last pixel. For the menu's 9 x 9 box
    // at (6, 4) the tick runs (6, 8), (9, 11), (14, 4).
    auto at = [&](int x9, int y9) { return plat::Point { box.left + x9 * (box.width() - 1) / 8, box.top + y9 * (box.height() - 1) / 8 }; };
    plat::Point pts[] = { at(0, 4), at(3, 7), at(8, 0) };
    dc.polyline(pts);
    dc.set_pen(old);
}

void draw_cross(plat::DC& dc, plat::Rect r, plat::ColorRef color, int width)
{
    auto old = dc.set_pen({ plat::PenStyle::Solid, width, color });
    // Right and bottom lie just outside the rectangle, hence the - 1.
    plat::Point a[] = { { r.left, r.top }, { r.right - 1, r.bottom - 1 } };
    plat::Point b[] = { { r.right - 1, r.top }, { r.left, r.bottom - 1 } };
    dc.polyline(a);
    dc.polyline(b);
    dc.set_pen(old);
}

void draw_arrow_right(plat::DC& dc, plat::Point at, plat::ColorRef color)
{
    // Columns of 9, 7, 5, 3 and 1 pixels form the triangle, so it takes 5 x 9 pixels with its
    // top-left corner at the given point.
    for (int i = 0; i < 5; ++i)
        dc.fill_rect({ at.x + i, at.y + i, at.x + i + 1, at.y + 9 - i }, color);
}

void draw_arrow_down(plat::DC& dc, plat::Point at, plat::ColorRef color)
{
    for (int i = 0; i < 5; ++i)
        dc.fill_rect({ at.x + i, at.y + i, at.x + 9 - i, at.y + i + 1 }, color);
}

plat::Surface paint_caption_button(plat::Size size, std::string_view caption, bool hot, ButtonTheme theme,
    int font_height, bool opaque)
{
    Theme t = theme_colours(theme);
    // Only the gradient is lightened, before it is drawn; the border keeps its colour.
    if (hot) {
        t.top = lighter(t.top, 35);
        t.bottom = lighter(t.bottom, 30);
    }
    plat::DC dc = plat::DC::memory(size.cx, size.cy);
    plat::Rect r { 0, 0, size.cx, size.cy };
    dc.fill_rect(r, plat::rgb(255, 255, 255));
    fill_gradient(dc, r.inflate(-1, -1), t.top, t.bottom);
    // A gloss on the upper half and a rounded 1-px border (corner pixels left to the background).
    dc.tint_rect({ 1, 1, size.cx - 1, size.cy / 2 }, plat::rgb(255, 255, 255), 40);
    dc.fill_rect({ 2, 0, size.cx - 2, 1 }, t.border);
    dc.fill_rect({ 2, size.cy - 1, size.cx - 2, size.cy }, t.border);
    dc.fill_rect({ 0, 2, 1, size.cy - 2 }, t.border);
    dc.fill_rect({ size.cx - 1, 2, size.cx, size.cy - 2 }, t.border);
    dc.fill_rect({ 1, 1, 2, 2 }, t.border);
    dc.fill_rect({ size.cx - 2, 1, size.cx - 1, 2 }, t.border);
    dc.fill_rect({ 1, size.cy - 2, 2, size.cy - 1 }, t.border);
    dc.fill_rect({ size.cx - 2, size.cy - 2, size.cx - 1, size.cy - 1 }, t.border);
    auto font = hei_font(font_height, false);
    unsigned fmt = plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE;
    // A shadow one pixel down and right, in the bottom colour darkened by half. It must come
    // before the caption, which is drawn over it. The grey theme has dark text and goes without.
    if (theme != ButtonTheme::grey)
        draw_label(dc, r.offset(1, 1), caption, mix(t.bottom, plat::rgb(0, 0, 0), 50, 100), fmt, font);
    draw_label(dc, r, caption, hot && theme == ButtonTheme::grey ? plat::rgb(0, 60, 160) : t.text, fmt, font);
    plat::Surface s = *dc.surface();
    // The page's background shows outside the corners (white dots on a dark toolbar otherwise).
    if (!opaque)
        for (int x : { 0, size.cx - 1 })
            for (int y : { 0, size.cy - 1 }) {
                // dx and dy point inwards, so each corner clears itself and its neighbour on
                // either edge: at 80 x 24 the top right clears (79, 0), (78, 0) and (79, 1). The
                // border left these pixels white, and an opaque button keeps them so.
                int dx = x == 0 ? 1 : -1, dy = y == 0 ? 1 : -1;
                for (plat::Point p : { plat::Point { x, y }, plat::Point { x + dx, y }, plat::Point { x, y + dy } })
                    s.set_pixel(p.x, p.y, plat::kTransparent);
            }
    return s;
}

} // namespace tool
