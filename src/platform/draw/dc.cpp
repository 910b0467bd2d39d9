/*
 * Draws shapes, lines, ellipses and pictures in software into a Surface of 32-bit pixels. Callers
 * pass logical coordinates; to_target adds the origin and clamps them, and the raster helpers work
 * in target coordinates from there on. Shapes and lines end in fill_target, while the picture,
 * blit, tint and focus code walks the rows itself. Both paths rely on m_clip holding disjoint
 * rectangles inside the surface: that keeps row access in bounds and makes blending or inverting
 * touch a pixel once. Pen, brush, colours and font are state that stays set until replaced, and
 * line_to continues from the point that move_to or the last line_to left.
 */
#include "platform/draw/dc.h"

#include "platform/draw/clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

namespace plat {

namespace {

// Alpha is the top byte, above red, green and blue. The raster operations and blend put it back at
// 255, so the target stays opaque.
constexpr Pixel kOpaque = 0xFF000000u;
constexpr Pixel kRgbMask = 0x00FFFFFFu;
// Pens wider than this are drawn at this width; nothing the program draws comes near it.
constexpr int kMaxPenWidth = 255;
// Ellipses with a side longer than this draw nothing (the tracer walks every column).
constexpr int kMaxEllipseSide = 1 << 16;
// A memory DC larger than this gets an empty surface, as a failed bitmap allocation would.
constexpr int kMaxMemorySide = 16384;
// The side limit alone would allow four times as much; 16384 by 4096 is exactly at this limit and
// still passes.
constexpr int64_t kMaxMemoryPixels = 64ll * 1024 * 1024;

// Accepts corners given in either order, so a rectangle dragged up or to the left is drawn like
// any other.
Rect normalized(Rect r)
{
    if (r.right < r.left)
        std::swap(r.left, r.right);
    if (r.bottom < r.top)
        std::swap(r.top, r.bottom);
    return r;
}

// Appends the parts of r outside e.
void subtract(const Rect& r, const Rect& e, std::vector<Rect>& out)
{
    if (!r.intersects(e)) {
        out.push_back(r);
        return;
    }
    // The bands above and below take the full width and the side pieces only the rows between, so
    // the pieces never overlap. Taking {2,3,5,6} from {0,0,10,10} leaves {0,0,10,3}, {0,6,10,10},
    // {0,3,2,6} and {5,3,10,6}.
    if (r.top < e.top)
        out.push_back({ r.left, r.top, r.right, e.top });
    if (e.bottom < r.bottom)
        out.push_back({ r.left, e.bottom, r.right, r.bottom });
    int top = std::max(r.top, e.top);
    int bottom = std::min(r.bottom, e.bottom);
    if (r.left < e.left)
        out.push_back({ r.left, top, e.left, bottom });
    if (e.right < r.right)
        out.push_back({ e.right, top, r.right, bottom });
}

} // namespace

// Earlier rectangles stay whole and each later one loses what they already cover: {0,0,10,10}
// followed by {5,0,15,10} gives the first unchanged and then {10,0,15,10}. The result is empty
// when nothing lies within the bounds.
std::vector<Rect> disjoint_rects(const std::vector<Rect>& rects, const Rect& bounds)
{
    std::vector<Rect> out;
    std::vector<Rect> pieces;
    std::vector<Rect> next;
    for (const Rect& r0 : rects) {
        Rect r = r0.intersect(bounds);
        if (r.empty())
            continue;
        pieces.assign(1, r);
        // Each accepted rectangle cuts all pieces still left; the two vectors swap roles, so their
        // storage is reused.
        for (const Rect& e : out) {
            next.clear();
            for (const Rect& p : pieces)
                subtract(p, e, next);
            pieces.swap(next);
            if (pieces.empty())
                break;
        }
        // Appended after the loop over `out`, because growing it during that loop would invalidate
        // the iteration.
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
    return out;
}

namespace {

// Rounds down where C++ division rounds towards zero: -7 / 2 gives -4, not -3. Lines running left
// or up and ellipses at negative coordinates need this to stay even.
int64_t floor_div(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Mixes c over dst with weight a, which must be 0 to 255 or `ia` wraps. Adding 127 rounds the
// quotient: 200 over 100 at a = 128 gives (25600 + 12700 + 127) / 255 = 150. At 255 the result is
// exactly c, at 0 the old colour.
Pixel blend(Pixel dst, ColorRef c, uint32_t a)
{
    uint32_t ia = 255 - a;
    uint32_t r = (red_of(c) * a + ((dst >> 16) & 255) * ia + 127) / 255;
    uint32_t g = (green_of(c) * a + ((dst >> 8) & 255) * ia + 127) / 255;
    uint32_t b = (blue_of(c) * a + (dst & 255) * ia + 127) / 255;
    return kOpaque | (r << 16) | (g << 8) | b;
}

// The operation is a template parameter, so the choice is made once per blit rather than per
// pixel. SrcInvert and NotSrcCopy mask the alpha out before setting it, as inverting would
// otherwise disturb it.
template <RasterOp Op>
void raster_row(Pixel* d, const Pixel* s, int n)
{
    for (int i = 0; i < n; ++i) {
        if constexpr (Op == RasterOp::SrcCopy)
            d[i] = s[i] | kOpaque;
        else if constexpr (Op == RasterOp::SrcAnd)
            d[i] = (s[i] & d[i]) | kOpaque;
        else if constexpr (Op == RasterOp::SrcPaint)
            d[i] = s[i] | d[i] | kOpaque;
        else if constexpr (Op == RasterOp::SrcInvert)
            d[i] = ((s[i] ^ d[i]) & kRgbMask) | kOpaque;
        else if constexpr (Op == RasterOp::NotSrcCopy)
            d[i] = (~s[i] & kRgbMask) | kOpaque;
    }
}

using RowOp = void (*)(Pixel*, const Pixel*, int);

// Null means that the operation has no row loop. bitblt handles Blackness and Whiteness before it
// asks and draws nothing for any other null.
RowOp row_op(RasterOp op)
{
    switch (op) {
    case RasterOp::SrcCopy:
        return raster_row<RasterOp::SrcCopy>;
    case RasterOp::SrcAnd:
        return raster_row<RasterOp::SrcAnd>;
    case RasterOp::SrcPaint:
        return raster_row<RasterOp::SrcPaint>;
    case RasterOp::SrcInvert:
        return raster_row<RasterOp::SrcInvert>;
    case RasterOp::NotSrcCopy:
        return raster_row<RasterOp::NotSrcCopy>;
    default:
        return nullptr;
    }
}

// Coordinates are clamped to this range after the origin is applied, far beyond any surface, so
// that hostile values cannot overflow the arithmetic that follows.
constexpr int kCoordLimit = 1 << 29;
// Two clamped values differ by at most 2^30, so widths still fit an int, and the product 2 * i *
// dx in stroke_line stays within 2^61.
int clamp_coord(int64_t v) { return int(std::clamp<int64_t>(v, -kCoordLimit, kCoordLimit)); }

// A pen of width 0 or less still draws one pixel.
int clamp_pen_width(int w) { return std::clamp(w, 1, kMaxPenWidth); }

} // namespace

// The target is borrowed and must outlive the DC, except where memory() hands over ownership.
// Going through set_clip establishes the clip rules from the start.
DC::DC(Surface* target, Point origin, std::vector<Rect> clip)
    : m_target(target)
    , m_origin(origin)
{
    set_clip(std::move(clip));
}

DC DC::memory(int w, int h)
{
    w = std::clamp(w, 0, kMaxMemorySide);
    h = std::clamp(h, 0, kMaxMemorySide);
    // The product is taken in 64 bits. A zero-sized surface leaves the clip empty, so drawing on
    // it does nothing.
    if (int64_t(w) * h > kMaxMemoryPixels)
        w = h = 0;
    auto owned = std::make_unique<Surface>(w, h, 0xFFFFFFFFu);
    // The DC is built on the raw pointer first; moving the unique_ptr afterwards leaves the
    // surface at the same address, so m_target stays valid.
    DC dc(owned.get());
    dc.m_owned = std::move(owned);
    return dc;
}

DC::DC(DC&&) noexcept = default;
DC& DC::operator=(DC&&) noexcept = default;
DC::~DC() = default;

Rect DC::to_target(Rect r) const
{
    // Added in 64 bits, since a coordinate near the int limit plus the origin would overflow
    // before the clamp could act.
    return { clamp_coord(int64_t(r.left) + m_origin.x), clamp_coord(int64_t(r.top) + m_origin.y),
        clamp_coord(int64_t(r.right) + m_origin.x), clamp_coord(int64_t(r.bottom) + m_origin.y) };
}

Point DC::to_target(Point p) const
{
    return { clamp_coord(int64_t(p.x) + m_origin.x), clamp_coord(int64_t(p.y) + m_origin.y) };
}

Rect DC::target_bounds() const { return m_target ? m_target->bounds() : Rect {}; }

// Takes target coordinates, unlike intersect_clip. An empty list means the whole surface, whereas
// a list lying wholly outside the surface leaves an empty clip and nothing is drawn.
void DC::set_clip(std::vector<Rect> clip_target)
{
    Rect bounds = target_bounds();
    if (clip_target.empty()) {
        m_clip.clear();
        if (!bounds.empty())
            m_clip.push_back(bounds);
        return;
    }
    m_clip = disjoint_rects(clip_target, bounds);
}

// Can only shrink the clip. Cutting disjoint rectangles keeps them disjoint, so they need no new
// split. The result must not go through set_clip, which would take an empty list for the whole
// surface.
void DC::intersect_clip(Rect logical)
{
    Rect t = to_target(logical);
    for (Rect& c : m_clip)
        c = c.intersect(t);
    std::erase_if(m_clip, [](const Rect& c) { return c.empty(); });
}

// The bounding box in logical coordinates; with several clip rectangles it can include pixels that
// are not drawable.
Rect DC::clip_box() const
{
    Rect box;
    for (const Rect& c : m_clip)
        box = box.unite(c);
    return box.offset(-m_origin.x, -m_origin.y);
}

// The setters return the previous value, so a caller can keep it and put it back when done.
Pen DC::set_pen(Pen pen) { return std::exchange(m_pen, pen); }
Brush DC::set_brush(Brush brush) { return std::exchange(m_brush, brush); }
ColorRef DC::set_text_color(ColorRef c) { return std::exchange(m_text_color, c); }
ColorRef DC::set_bk_color(ColorRef c) { return std::exchange(m_bk_color, c); }
BkMode DC::set_bk_mode(BkMode mode) { return std::exchange(m_bk_mode, mode); }
FontRef DC::set_font(FontRef font) { return std::exchange(m_font, std::move(font)); }
FontRef DC::font() const { return m_font ? m_font : default_gui_font(); }

// ---- raster helpers (target coordinates) ----

void DC::fill_target(const Rect& r, Pixel p)
{
    if (!m_target || r.empty())
        return;
    Rect in = r.intersect(m_target->bounds());
    if (in.empty())
        return;
    // As the clip rectangles are disjoint, no pixel is written twice within one call.
    for (const Rect& c : m_clip) {
        Rect x = in.intersect(c);
        for (int y = x.top; y < x.bottom; ++y) {
            Pixel* row = m_target->row(y);
            std::fill(row + x.left, row + x.right, p);
        }
    }
}

void DC::fill_span(int y, int x0, int x1, Pixel p) { fill_target({ x0, y, x1, y + 1 }, p); }

// Covers lo_x pixels before x, x itself and hi_x after it, likewise for y. Callers take lo = (w -
// 1) / 2 and hi = w / 2, which add up to w - 1: a pen of width 4 reaches 1 back and 2 forward.
void DC::stamp(int x, int y, int lo_x, int hi_x, int lo_y, int hi_y, Pixel p)
{
    fill_target({ x - lo_x, y - lo_y, x + hi_x + 1, y + hi_y + 1 }, p);
}

// ---- primitives ----

void DC::fill_rect(Rect r, ColorRef c) { fill_target(to_target(r), to_pixel(c)); }

void DC::rectangle(Rect r)
{
    r = to_target(normalized(r));
    if (r.empty())
        return;
    // The interior goes first so that the inner part of a wide pen lies over it.
    if (!m_brush.null)
        fill_target(r, to_pixel(m_brush.color));
    if (m_pen.style == PenStyle::Null)
        return;
    int w = clamp_pen_width(m_pen.width);
    int lo = (w - 1) / 2; // towards the inside
    int hi = w / 2;       // towards the outside
    Pixel p = to_pixel(m_pen.color);
    // The path runs through the last pixels inside the rectangle: {0,0,10,10} has it at 0 and 9. A
    // pen of width 3 then covers rows -1 to 1 at the top and 8 to 10 at the bottom.
    int l = r.left, t = r.top, rr = r.right - 1, b = r.bottom - 1; // the path, inclusive
    fill_target({ l - hi, t - hi, rr + hi + 1, t + lo + 1 }, p);
    fill_target({ l - hi, b - lo, rr + hi + 1, b + hi + 1 }, p);
    fill_target({ l - hi, t - hi, l + lo + 1, b + hi + 1 }, p);
    fill_target({ rr - lo, t - hi, rr + hi + 1, b + hi + 1 }, p);
}

// Stamps a pen-sized square at each step along the longer axis. Both points are in target
// coordinates, and include_last tells whether the pixel at b is drawn.
void DC::stroke_line(Point a, Point b, bool include_last)
{
    if (!m_target || m_clip.empty())
        return;
    int w = clamp_pen_width(m_pen.width);
    int lo = (w - 1) / 2;
    int hi = w / 2;
    Pixel p = to_pixel(m_pen.color);
    int64_t dx = int64_t(b.x) - a.x;
    int64_t dy = int64_t(b.y) - a.y;
    int64_t steps = std::max(std::abs(dx), std::abs(dy));
    int64_t last = include_last ? steps : steps - 1;
    // When a equals b there are no steps: nothing is drawn without the last pixel, and a single
    // stamp with it.
    if (last < 0)
        return;
    if (dx == 0 || dy == 0) {
        // Straight lines are one rectangle.
        int64_t ex = a.x + (steps ? dx / steps : 0) * last;
        // The quotient is the direction, -1, 0 or 1. From (2,5) to (6,5) without the last pixel,
        // steps is 4, last is 3 and the line covers x 2 to 5.
        int64_t ey = a.y + (steps ? dy / steps : 0) * last;
        int64_t x0 = std::min<int64_t>(a.x, ex), x1 = std::max<int64_t>(a.x, ex);
        int64_t y0 = std::min<int64_t>(a.y, ey), y1 = std::max<int64_t>(a.y, ey);
        Rect vis = target_bounds();
        x0 = std::max<int64_t>(x0 - lo, vis.left - 1);
        y0 = std::max<int64_t>(y0 - lo, vis.top - 1);
        x1 = std::min<int64_t>(x1 + hi + 1, vis.right + 1);
        y1 = std::min<int64_t>(y1 + hi + 1, vis.bottom + 1);
        if (x0 < x1 && y0 < y1)
            fill_target({ int(x0), int(y0), int(x1), int(y1) }, p);
        return;
    }
    // Walk only the steps whose major coordinate can reach the visible area.
    Rect vis;
    for (const Rect& c : m_clip)
        vis = vis.unite(c);
    bool x_major = std::abs(dx) >= std::abs(dy);
    int64_t major_start = x_major ? a.x : a.y;
    int64_t major_dir = x_major ? (dx > 0 ? 1 : -1) : (dy > 0 ? 1 : -1);
    // The range is widened by the pen's reach, since a stamp centred outside the visible area can
    // still touch it. With vis from 100 to 200, width 4 and a line going right from x -1000, only
    // steps 1097 to 1201 are walked.
    int64_t vis_lo = (x_major ? vis.left : vis.top) - hi - 1;
    int64_t vis_hi = (x_major ? vis.right : vis.bottom) + lo;
    int64_t i0, i1;
    if (major_dir > 0) {
        i0 = vis_lo - major_start;
        i1 = vis_hi - major_start;
    } else {
        // The coordinate falls as i grows, so the far edge gives the first step.
        i0 = major_start - vis_hi;
        i1 = major_start - vis_lo;
    }
    i0 = std::max<int64_t>(i0, 0);
    i1 = std::min<int64_t>(i1, last);
    // A line that misses the visible area has i1 below i0 and draws nothing.
    for (int64_t i = i0; i <= i1; ++i) {
        // The pixel nearest to the exact line, halves rounding up (coordinates are clamped, so
        // this cannot overflow).
        int64_t x = a.x + floor_div(2 * i * dx + steps, 2 * steps);
        // From (0,0) to (4,2) the y values are 0, 1, 1, 2, 2. On the longer axis the same formula
        // gives exactly one pixel per step in either direction, which depends on rounding down.
        int64_t y = a.y + floor_div(2 * i * dy + steps, 2 * steps);
        if (x < vis.left - hi - 1 || x > vis.right + lo || y < vis.top - hi - 1 || y > vis.bottom + lo)
            continue;
        stamp(int(x), int(y), lo, hi, lo, hi, p);
    }
}

void DC::polyline(std::span<const Point> points)
{
    if (m_pen.style == PenStyle::Null || points.size() < 2)
        return;
    // A thin line leaves out each segment's end, which is drawn as the next segment's start; so
    // only the polyline's very last point stays out, as in the window system.
    bool wide = clamp_pen_width(m_pen.width) > 1;
    for (size_t i = 1; i < points.size(); ++i)
        stroke_line(to_target(points[i - 1]), to_target(points[i]), wide);
}

// The position is kept in logical coordinates and converted only when a line is drawn.
Point DC::move_to(Point p) { return std::exchange(m_pos, p); }

void DC::line_to(Point p)
{
    if (m_pen.style != PenStyle::Null)
        stroke_line(to_target(m_pos), to_target(p), clamp_pen_width(m_pen.width) > 1);
    // Moves on even with a null pen, so the next line starts in the right place.
    m_pos = p;
}

// Works out one quadrant and mirrors it about the centre, for the interior as well as the outline.
// Bounds are logical, but start and end must already be in target coordinates. They matter only
// when `full` is false and serve as directions from the centre, so they need not lie on the curve.
void DC::stroke_ellipse(Rect bounds, bool full, Point start, Point end, bool fill_interior)
{
    Rect r = normalized(bounds);
    // Compared in 64 bits, as the difference of extreme edges would overflow an int.
    if (int64_t(r.right) - r.left > kMaxEllipseSide || int64_t(r.bottom) - r.top > kMaxEllipseSide)
        return;
    r = to_target(r);
    if (r.empty() || !m_target || m_clip.empty())
        return;
    // Doubled coordinates keep the centre exact for even sizes.
    const int64_t cx2 = int64_t(r.left) + r.right - 1;
    const int64_t cy2 = int64_t(r.top) + r.bottom - 1;
    const double a = (r.width() - 1) / 2.0;
    const double b = (r.height() - 1) / 2.0;
    const double cx = cx2 / 2.0;
    const double cy = cy2 / 2.0;
    // For columns 0 to 9, cx2 is 9 and the first column is 5, whose mirror is 4. For columns 0 to
    // 8, cx2 is 8 and the first column is 4, its own mirror.
    const int x_first = int(floor_div(cx2 + 1, 2)); // first column right of (or on) the centre
    const int y_first = int(floor_div(cy2 + 1, 2));
    const int x_last = r.right - 1;
    const int n = x_last - x_first + 1;

    // Bottom-right quadrant: the lowest row the path reaches within each column, taken at the
    // column's edge nearer the centre (so the top and bottom rows of the bounds are always reached,
    // also for even widths where no column sits on the vertical axis).
    std::vector<int> rows(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        double dx = std::max(0.0, (x_first + k) - cx - 0.5);
        // An ellipse one pixel wide has a = 0, and the test avoids dividing by it.
        double t = a > 0 ? dx / a : 0.0;
        double yy = b * std::sqrt(std::max(0.0, 1.0 - t * t));
        int y = int(std::floor(cy + yy + 0.5));
        // Rounding must not carry the row out of the quadrant, because its mirror image is taken
        // from it.
        rows[size_t(k)] = std::clamp(y, y_first, r.bottom - 1);
    }

    if (fill_interior && !m_brush.null) {
        Pixel bp = to_pixel(m_brush.color);
        for (int k = 0; k < n; ++k) {
            int x = x_first + k;
            int y = rows[size_t(k)];
            int top = int(cy2 - y);
            fill_target({ x, top, x + 1, y + 1 }, bp);
            int mx = int(cx2 - x);
            // With an odd width the centre column is its own mirror and needs filling only once.
            if (mx != x)
                fill_target({ mx, top, mx + 1, y + 1 }, bp);
        }
    }
    if (m_pen.style == PenStyle::Null)
        return;

    const int w = clamp_pen_width(m_pen.width);
    const int lo = (w - 1) / 2; // towards the centre
    const int hi = w / 2;       // away from it
    const Pixel p = to_pixel(m_pen.color);

    double a_start = 0, sweep = 0;
    if (!full) {
        constexpr double two_pi = 2 * std::numbers::pi;
        // y grows downwards, so it is subtracted from cy to make angles grow anticlockwise on the
        // screen. A start to the right of the centre and an end straight above it give a sweep of
        // a quarter turn, the upper right part.
        a_start = std::atan2(cy - start.y, start.x - cx);
        double a_end = std::atan2(cy - end.y, end.x - cx);
        // The two added turns keep the argument of fmod positive, so the sweep falls between zero
        // and one turn. Start and end in the same direction give 0, which is taken as the whole
        // ellipse.
        sweep = std::fmod(a_end - a_start + 2 * two_pi, two_pi);
        if (sweep == 0)
            full = true;
    }
    auto on_arc = [&](int x, int y) {
        if (full)
            return true;
        constexpr double two_pi = 2 * std::numbers::pi;
        double ang = std::atan2(cy - y, x - cx);
        // The pixel's angle is measured from the start with the same wrap, so an arc crossing the
        // angle where atan2 jumps needs no special case.
        double d = std::fmod(ang - a_start + 2 * two_pi, two_pi);
        return d <= sweep;
    };
    auto put = [&](int x, int y) {
        // Stamp the four mirror images, each square reaching outwards by `hi`.
        int mx = int(cx2 - x);
        int my = int(cy2 - y);
        if (on_arc(x, y))
            stamp(x, y, lo, hi, lo, hi, p);
        // Mirrored images swap lo and hi, so a pen of even width grows outwards on all sides.
        if (on_arc(mx, y))
            stamp(mx, y, hi, lo, lo, hi, p);
        if (on_arc(x, my))
            stamp(x, my, lo, hi, hi, lo, p);
        if (on_arc(mx, my))
            stamp(mx, my, hi, lo, hi, lo, p);
    };
    for (int k = 0; k < n; ++k) {
        int x = x_first + k;
        int y = rows[size_t(k)];
        // Reach down to the next column's row so that steep parts have no gaps; the last column
        // runs to the horizontal axis, where the mirror image joins it.
        int y_to = k + 1 < n ? std::min(y, rows[size_t(k + 1)] + 1) : y_first;
        // If this column reaches row 9 and the next row 6, rows 7 to 9 are stamped here; if both
        // reach 9, only row 9 is.
        for (int yy = y_to; yy <= y; ++yy)
            put(x, yy);
    }
}

void DC::arc(Rect bounds, Point start, Point end)
{
    if (m_pen.style == PenStyle::Null)
        return;
    Brush saved = std::exchange(m_brush, Brush { true, 0 });
    // Start and end are converted here because stroke_ellipse converts only the bounds. Equal
    // points ask for the whole ellipse.
    stroke_ellipse(bounds, start == end, to_target(start), to_target(end), false);
    m_brush = saved;
}

void DC::ellipse(Rect bounds) { stroke_ellipse(bounds, true, {}, {}, true); }

// The second colour owns the top right and bottom left corners, as the first two edges stop one
// pixel short. A rectangle of a single pixel shows only the second colour.
void DC::draw_3d_rect(Rect r, ColorRef top_left, ColorRef bottom_right)
{
    r = to_target(r);
    if (r.empty())
        return;
    Pixel tl = to_pixel(top_left);
    Pixel br = to_pixel(bottom_right);
    fill_target({ r.left, r.top, r.right - 1, r.top + 1 }, tl);
    fill_target({ r.left, r.top, r.left + 1, r.bottom - 1 }, tl);
    fill_target({ r.right - 1, r.top, r.right, r.bottom }, br);
    fill_target({ r.left, r.bottom - 1, r.right, r.bottom }, br);
}

void DC::frame_rect(Rect r, ColorRef c)
{
    r = to_target(r);
    if (r.empty())
        return;
    Pixel p = to_pixel(c);
    fill_target({ r.left, r.top, r.right, r.top + 1 }, p);
    fill_target({ r.left, r.bottom - 1, r.right, r.bottom }, p);
    fill_target({ r.left, r.top, r.left + 1, r.bottom }, p);
    fill_target({ r.right - 1, r.top, r.right, r.bottom }, p);
}

// Inverts every other pixel along the frame, so drawing the same rectangle again under the same
// clip restores the picture.
void DC::draw_focus_rect(Rect r)
{
    r = to_target(r);
    if (r.empty() || !m_target)
        return;
    Rect in = r.intersect(m_target->bounds());
    auto invert = [&](int x, int y) {
        // The pattern is counted from the corner of r, not from the visible part, so partial
        // repaints under different clips line up.
        if (((x - r.left) + (y - r.top)) % 2 != 0)
            return;
        for (const Rect& c : m_clip) {
            if (c.contains({ x, y })) {
                Pixel& px = m_target->row(y)[x];
                px = (~px & kRgbMask) | kOpaque;
                return;
            }
        }
    };
    // Each frame pixel once, even for frames one pixel thin.
    int rows[2] = { r.top, r.bottom - 1 };
    // A frame one row high has the same top and bottom row; going over it twice would undo the
    // inversion.
    for (int k = 0; k < (rows[1] == rows[0] ? 1 : 2); ++k) {
        if (rows[k] < in.top || rows[k] >= in.bottom)
            continue;
        for (int x = in.left; x < in.right; ++x)
            invert(x, rows[k]);
    }
    int cols[2] = { r.left, r.right - 1 };
    for (int k = 0; k < (cols[1] == cols[0] ? 1 : 2); ++k) {
        if (cols[k] < in.left || cols[k] >= in.right)
            continue;
        // The corner rows were already inverted above, so the columns leave them out.
        for (int y = std::max(in.top, r.top + 1); y < std::min(in.bottom, r.bottom - 1); ++y)
            invert(cols[k], y);
    }
}

void DC::draw_image(const Image& image, Point at, Size size)
{
    if (!m_target)
        return;
    const Surface& src = image.pixels();
    // The size only crops: a size larger than the picture is cut to the picture, never stretched.
    int w = std::min(size.cx, src.width());
    int h = std::min(size.cy, src.height());
    if (w <= 0 || h <= 0)
        return;
    at = to_target(at);
    Rect dst = Rect::from_xywh(at.x, at.y, w, h).intersect(m_target->bounds());
    for (const Rect& c : m_clip) {
        Rect x = dst.intersect(c);
        if (x.empty())
            continue;
        for (int y = x.top; y < x.bottom; ++y) {
            // x lies within dst, which starts at `at`, so both offsets into the source are zero or
            // more.
            const Pixel* s = src.row(y - at.y) + (x.left - at.x);
            Pixel* d = m_target->row(y) + x.left;
            // Most pictures are opaque: such a row is copied whole (the scan vectorises).
            Pixel all = 0xFFFFFFFFu;
            for (int i = 0; i < x.width(); ++i)
                all &= s[i];
            // The AND of all pixels has a top byte of 255 only if each alpha is 255.
            if ((all >> 24) == 255) {
                std::memcpy(d, s, size_t(x.width()) * sizeof(Pixel));
                continue;
            }
            for (int i = 0; i < x.width(); ++i) {
                Pixel sp = s[i];
                // The colour is not premultiplied; blend does the weighting by alpha. Zero alpha
                // leaves the target pixel alone.
                uint32_t a = sp >> 24;
                if (a == 255)
                    d[i] = sp;
                else if (a != 0)
                    d[i] = blend(d[i], to_colorref(sp), a);
            }
        }
    }
}

// Embosses the picture's dark shape: first in the highlight colour one pixel down and right, then
// in the shadow colour in place, so that the shadow lies on top.
void DC::draw_image_disabled(const Image& image, Point at)
{
    if (!m_target)
        return;
    const Surface& src = image.pixels();
    Pixel light = to_pixel(kColor3DHighlight);
    Pixel shadow = to_pixel(kColor3DShadow);
    auto ink = [](Pixel p) {
        if ((p >> 24) < 128)
            return false;
        // The weights add up to 1000, so lum runs from 0 to 255. Opaque red gives 76 and counts as
        // ink, while yellow gives 225 and is left out.
        uint32_t lum = (((p >> 16) & 255) * 299 + ((p >> 8) & 255) * 587 + (p & 255) * 114) / 1000;
        return lum < 192;
    };
    at = to_target(at);
    for (int pass = 0; pass < 2; ++pass) {
        int off = pass == 0 ? 1 : 0;
        Pixel color = pass == 0 ? light : shadow;
        for (int y = 0; y < src.height(); ++y) {
            const Pixel* s = src.row(y);
            int x = 0;
            while (x < src.width()) {
                if (!ink(s[x])) {
                    ++x;
                    continue;
                }
                // Neighbouring ink pixels are gathered into one run and filled together.
                int x0 = x;
                while (x < src.width() && ink(s[x]))
                    ++x;
                fill_span(y + at.y + off, x0 + at.x + off, x + at.x + off, color);
            }
        }
    }
}

// Copies without scaling, taking the size from the destination. The source can be a DC with a
// read_back callback, this same surface or another one; each case sets `from` and `from_origin`
// for the one row loop at the end.
void DC::bitblt(Rect dst_logical, const DC& src, Point src_logical, RasterOp op)
{
    if (!m_target || m_clip.empty())
        return;
    Rect dst = to_target(dst_logical);
    if (dst.empty())
        return;
    // These two need no source, so src is not looked at.
    if (op == RasterOp::Blackness || op == RasterOp::Whiteness) {
        fill_target(dst, op == RasterOp::Blackness ? kOpaque : 0xFFFFFFFFu);
        return;
    }
    // Only what can be seen is read.
    Rect vis;
    for (const Rect& c : m_clip)
        vis = vis.unite(c);
    Rect need = dst.intersect(vis);
    if (need.empty())
        return;
    // A destination at (50,20) and a source at (10,5) give a shift of (-40,-15), so target pixel
    // (60,30) reads source pixel (20,15).
    Point shift = src.to_target(src_logical) - dst.top_left(); // target -> source coordinates
    Rect src_need = need.offset(shift);

    // `from` holds the source pixels; `from_origin` is where its (0, 0) lies in source coordinates.
    Surface staged;
    const Surface* from = nullptr;
    Point from_origin;
    if (src.read_back) {
        staged = Surface(src_need.width(), src_need.height());
        src.read_back(src_need, staged);
        // The callback may have changed the surface's size, while the row loop counts on the size
        // asked for.
        if (staged.width() != src_need.width() || staged.height() != src_need.height())
            staged.resize(src_need.width(), src_need.height());
        from = &staged;
        from_origin = src_need.top_left();
    } else if (src.m_target == m_target) {
        // Same pixels on both sides: stage the source so overlapping copies read the old pixels.
        Rect part = src_need.intersect(m_target->bounds());
        if (part.empty())
            return;
        staged = Surface(part.width(), part.height());
        staged.copy_from(*m_target, part, { 0, 0 });
        from = &staged;
        from_origin = part.top_left();
    } else {
        from = src.m_target;
        if (!from)
            return;
    }
    Rect from_rect = Rect::from_xywh(from_origin.x, from_origin.y, from->width(), from->height());
    RowOp fn = row_op(op);
    if (!fn)
        return;
    for (const Rect& c : m_clip) {
        Rect x = need.intersect(c);
        if (x.empty())
            continue;
        // Keep to the source pixels that exist.
        Rect s = x.offset(shift).intersect(from_rect);
        if (s.empty())
            continue;
        // The target part shrinks along with the source part, so pixels without a source keep
        // their colour. Asking for columns 90 to 110 of a source 100 wide changes only the first
        // 10.
        x = s.offset(-shift.x, -shift.y);
        for (int y = 0; y < x.height(); ++y) {
            Pixel* d = m_target->row(x.top + y) + x.left;
            const Pixel* sp = from->row(s.top - from_origin.y + y) + (s.left - from_origin.x);
            fn(d, sp, x.width());
        }
    }
}

// White where the picture has the key colour and black elsewhere, ignoring alpha. Drawn with
// SrcAnd, the mask keeps the target under key pixels and blackens the rest; the result of
// blacken_key drawn with SrcPaint then fills in the picture.
Surface DC::make_mask(const Surface& picture, ColorRef key)
{
    Surface mask(picture.width(), picture.height());
    Pixel k = to_pixel(key) & kRgbMask;
    for (int y = 0; y < picture.height(); ++y) {
        const Pixel* s = picture.row(y);
        Pixel* d = mask.row(y);
        for (int x = 0; x < picture.width(); ++x)
            d[x] = (s[x] & kRgbMask) == k ? 0xFFFFFFFFu : kOpaque;
    }
    return mask;
}

// Works on a copy and leaves the picture unchanged. Key pixels must be black because SrcPaint with
// black keeps the target's colour.
Surface DC::blacken_key(const Surface& picture, ColorRef key)
{
    Surface out = picture;
    Pixel k = to_pixel(key) & kRgbMask;
    for (int y = 0; y < out.height(); ++y) {
        Pixel* d = out.row(y);
        for (int x = 0; x < out.width(); ++x)
            if ((d[x] & kRgbMask) == k)
                d[x] = kOpaque;
    }
    return out;
}

void DC::tint_rect(Rect r, ColorRef c, int alpha)
{
    if (!m_target)
        return;
    // An alpha of 300 counts as 255 and gives a plain fill; 0 or less leaves the colours as they
    // are.
    uint32_t a = uint32_t(std::clamp(alpha, 0, 255));
    Rect t = to_target(r).intersect(m_target->bounds());
    for (const Rect& clip : m_clip) {
        Rect x = t.intersect(clip);
        for (int y = x.top; y < x.bottom; ++y) {
            Pixel* d = m_target->row(y);
            // Blending the same pixel twice would darken or colour it too strongly, which the
            // disjoint clip rectangles rule out.
            for (int i = x.left; i < x.right; ++i)
                d[i] = blend(d[i], c, a);
        }
    }
}

} // namespace plat
