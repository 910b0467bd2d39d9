#pragma once
// A device context: where the program draws. It paints on a Surface it may or may not own, with a
// logical origin, a clip made of rectangles, and the drawing state the program selects and restores
// (pen, brush, colours, background mode, font).
//
// Pixel rules (ours, pinned by tests):
// - Everything drawn becomes opaque (alpha 255) in the target, except the anti-aliased edges of text
//   drawn over pixels nobody painted, which keep their coverage so that what lies below shows.
// - A pen of width w is centred on its path; the centre covers (w - 1) / 2 pixels on the inner or
//   left/top side and w / 2 on the outer or right/bottom side, so an even width puts its extra pixel
//   outside. A rectangle's path runs along left..right-1 and top..bottom-1: a 3-px outline of a
//   rectangle reaches one pixel outside it.
// - Ellipses: the path is the ellipse through the centres of the outermost pixels of the bounds; it
//   is traced one quadrant at a time as a gapless chain of pixels and mirrored, so the outline is
//   closed and symmetric at every size; each path pixel is stamped with a w x w square.
// - Lines: each step of a line between two points is stamped with a w x w square. A 1-px line leaves
//   out its last point, as the window system does; wider lines include both ends, so the joints of
//   a polyline are filled.
// - A null pen draws nothing; a null brush fills nothing.
#include "platform/base/geometry.h"
#include "platform/base/line_break.h"
#include "platform/draw/font.h"
#include "platform/draw/image.h"
#include "platform/draw/surface.h"

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace plat {

enum class PenStyle { Solid, Null };

struct Pen {
    PenStyle style { PenStyle::Solid };
    int width { 1 };
    ColorRef color { 0 };
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
    bool null { false };
    ColorRef color { 0xFFFFFF };
    friend bool operator==(const Brush&, const Brush&) = default;
};

enum class BkMode { Transparent, Opaque };

// Raster operations of bitblt; they combine the RGB bits of source and destination.
enum class RasterOp { SrcCopy, SrcAnd, SrcPaint, SrcInvert, NotSrcCopy, Blackness, Whiteness };

// Text layout flags of draw_text (the window system's values).
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_TOP = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_BOTTOM = 0x8;
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_NOCLIP = 0x100;
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;
constexpr unsigned DT_END_ELLIPSIS = 0x8000;

class DC {
public:
    // Draws on `target` (not owned; it must outlive the DC). Logical (0, 0) lies at `origin` in the
    // target. Output is clipped to the union of `clip` (target coordinates) and to the target's
    // bounds; an empty vector means the whole target.
    DC(Surface* target, Point origin = {}, std::vector<Rect> clip = {});
    // A memory DC owning an opaque white surface of w x h.
    static DC memory(int w, int h);

    DC(DC&&) noexcept;
    DC& operator=(DC&&) noexcept;
    DC(const DC&) = delete;
    DC& operator=(const DC&) = delete;
    ~DC();

    Surface* surface() const { return m_target; }
    Point origin() const { return m_origin; }
    // Target coordinates; an empty vector means the whole target.
    void set_clip(std::vector<Rect> clip_target);
    // Narrows the clip to a logical rectangle.
    void intersect_clip(Rect logical);
    // The clip as disjoint rectangles in target coordinates (empty: nothing can be drawn).
    const std::vector<Rect>& clip_rects() const { return m_clip; }
    // The clip's bounding box in logical coordinates (the window system's clip box).
    Rect clip_box() const;

    // State. Each setter returns the previous value.
    Pen set_pen(Pen pen);
    Brush set_brush(Brush brush);
    ColorRef set_text_color(ColorRef c);
    ColorRef set_bk_color(ColorRef c);
    BkMode set_bk_mode(BkMode mode);
    FontRef set_font(FontRef font);
    const Pen& pen() const { return m_pen; }
    const Brush& brush() const { return m_brush; }
    ColorRef text_color() const { return m_text_color; }
    // Never null: a DC without a selected font draws with default_gui_font().
    FontRef font() const;

    // Primitives, in logical coordinates.
    void fill_rect(Rect r, ColorRef c);
    // Pen outline along the rectangle's border (see the rules above), brush interior.
    void rectangle(Rect r);
    void polyline(std::span<const Point> points);
    Point move_to(Point p);
    void line_to(Point p);
    Point current_position() const { return m_pos; }
    // The outline of the ellipse inscribed in `bounds`, counter-clockwise from the ray through
    // `start` to the ray through `end` (both from the centre); start == end draws the whole ellipse.
    void arc(Rect bounds, Point start, Point end);
    void ellipse(Rect bounds);
    // 1-px: top and left edges in top_left, right and bottom edges in bottom_right; the top-right
    // and bottom-left corner pixels belong to the bottom-right colour.
    void draw_3d_rect(Rect r, ColorRef top_left, ColorRef bottom_right);
    // 1-px frame just inside r.
    void frame_rect(Rect r, ColorRef c);
    // 1-px dotted frame just inside r: every other pixel of the frame (starting with its top-left
    // one) has its RGB bits inverted, so drawing it twice restores what was there.
    void draw_focus_rect(Rect r);
    // Unscaled copy of the top-left `size` of the picture at `at` (clipped to the picture's size).
    // Transparent picture pixels leave the target alone; partly transparent ones are blended.
    void draw_image(const Image& image, Point at, Size size);
    void draw_image(const Image& image, Point at) { draw_image(image, at, image.size()); }
    // The embossed look of a disabled picture: its ink (pixels that are not near-white and not
    // transparent) in the highlight colour one pixel right and down, then in the shadow colour.
    void draw_image_disabled(const Image& image, Point at);
    // Copies the logical rectangle's worth of src, from src_logical in src, onto dst_logical. Source
    // pixels outside the source surface leave the destination alone. When src.read_back is set it
    // supplies the source pixels instead of src.surface().
    void bitblt(Rect dst_logical, const DC& src, Point src_logical, RasterOp op);
    // White (key) and black (anything else) masks, and the picture with its key pixels turned black:
    // SrcAnd the mask, then SrcPaint the blackened picture, and key pixels keep the background.
    static Surface make_mask(const Surface& picture, ColorRef key);
    static Surface blacken_key(const Surface& picture, ColorRef key);
    // Blends `c` over what is in r with the given alpha (0 leaves it, 255 replaces it).
    void tint_rect(Rect r, ColorRef c, int alpha);

    // Text. text_out puts the top-left of the text cell at p; the text is one line.
    void text_out(Point p, std::string_view utf8);
    // Lays out text in r by the DT_ flags and returns the height of the text. VCENTER and BOTTOM
    // apply to single-line text only, as in the window system. Unless DT_NOPREFIX, "&x" underlines x
    // and "&&" is a literal '&'. Word breaks fall at spaces, between any two CJK characters and
    // between CJK and Latin text; a word wider than the line is broken between characters. Output is
    // clipped to r unless DT_NOCLIP. With DT_CALCRECT nothing is drawn.
    int draw_text(std::string_view utf8, Rect r, unsigned format);
    // DT_CALCRECT's rectangle: r's top-left with the width and height the text needs (for word-broken
    // text the width never exceeds r's unless a single character is wider).
    Rect calc_text_rect(std::string_view utf8, Rect r, unsigned format);
    Size get_text_extent(std::string_view utf8) const;

    // Set by the window runtime on window DCs: supplies the composed screen pixels of a target-space
    // rectangle when this DC is a bitblt source. `out` arrives sized to the rectangle.
    std::function<void(const Rect& target_rect, Surface& out)> read_back;

private:
    // Raster helpers in target coordinates, clipped to m_clip.
    void fill_target(const Rect& r, Pixel p);
    void fill_span(int y, int x0, int x1, Pixel p);
    void stamp(int x, int y, int lo_x, int hi_x, int lo_y, int hi_y, Pixel p);
    void stroke_line(Point a, Point b, bool include_last);
    void stroke_ellipse(Rect bounds, bool full, Point start, Point end, bool fill_interior);
    struct Line;
    std::vector<Line> layout_text(std::string_view utf8, int width, unsigned format, const Font& font) const;
    Rect target_bounds() const;
    Rect to_target(Rect logical) const;
    Point to_target(Point logical) const;

    std::unique_ptr<Surface> m_owned;
    Surface* m_target { nullptr };
    Point m_origin;
    std::vector<Rect> m_clip;
    Pen m_pen;
    Brush m_brush;
    ColorRef m_text_color { 0 };
    ColorRef m_bk_color { 0xFFFFFF };
    BkMode m_bk_mode { BkMode::Opaque };
    FontRef m_font;
    Point m_pos;
};

} // namespace plat
