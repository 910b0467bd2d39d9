// Device context primitives against small expected pictures: '#' is a pixel of the ink colour,
// '.' anything else (other letters where a test tells colours apart).
#include "platform/draw/dc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

namespace dc_test {

using namespace plat;

constexpr ColorRef kInk = rgb(255, 0, 0);
constexpr ColorRef kWhite = rgb(255, 255, 255);

// Compares whole pixels, alpha included, so a blended or half-transparent ink pixel shows as '.'.
// Rows are joined by a newline with none after the last, which is the form pic() builds, so the
// two strings can be compared directly.
std::string art(const Surface& s, ColorRef ink = kInk)
{
    std::string out;
    for (int y = 0; y < s.height(); ++y) {
        if (y)
            out += '\n';
        for (int x = 0; x < s.width(); ++x)
            out += s.pixel(x, y) == to_pixel(ink) ? '#' : '.';
    }
    return out;
}

// Several colours: each known colour has its letter, anything else is '?'.
std::string art(const Surface& s, const std::map<ColorRef, char>& letters)
{
    std::string out;
    for (int y = 0; y < s.height(); ++y) {
        if (y)
            out += '\n';
        for (int x = 0; x < s.width(); ++x) {
            // A pixel that matches no entry keeps the '?', so an unexpected colour, such as a
            // blended edge, shows up in the failure text instead of passing for background.
            char ch = '?';
            for (auto [c, l] : letters)
                if (s.pixel(x, y) == to_pixel(c))
                    ch = l;
            out += ch;
        }
    }
    return out;
}

// The separator is added once something has been written, so an empty string as the first row
// would leave no line behind. Rows are expected to be non-empty and of equal width.
std::string pic(std::initializer_list<const char*> rows)
{
    std::string out;
    for (const char* r : rows) {
        if (!out.empty())
            out += '\n';
        out += r;
    }
    return out;
}

// Relies on DC::memory() starting out opaque white, which
// StateSettersReturnThePreviousValueAndMemoryDcsMove checks. The surface belongs to the DC, so
// tests reach the pixels through surface().
DC white_dc(int w, int h) { return DC::memory(w, h); }

void use_pen(DC& dc, int width, ColorRef c = kInk) { dc.set_pen({ PenStyle::Solid, width, c }); }

TEST(DcTest, FillIsClippedToTheUnionOfSeveralRectsAndHonoursTheOrigin)
{
    // Starts transparent rather than white, so that a pixel that was painted can be told from one
    // that was left alone by its alpha.
    Surface s(8, 6, kTransparent);
    // Overlapping clip rectangles must not be a problem; logical (0, 0) sits at (2, 1).
    DC dc(&s, { 2, 1 }, { { 0, 0, 3, 2 }, { 2, 1, 5, 3 }, { 7, 4, 20, 20 } });
    // The origin (2, 1) turns this into target (0, 0) to (8, 6), the whole surface, so the picture
    // shows exactly the union of the clip rectangles. Those are given in target coordinates, and
    // the last one is cut at the surface's edge.
    dc.fill_rect({ -2, -1, 6, 5 }, kInk);
    EXPECT_EQ(art(s), pic({
                          "###.....",
                          "#####...",
                          "..###...",
                          "........",
                          ".......#",
                          ".......#",
                      }));
    // Painted pixels are opaque; the others were never touched.
    EXPECT_EQ(alpha_of(s.pixel(0, 0)), 255);
    EXPECT_EQ(s.pixel(6, 0), kTransparent);

    // Unlike the constructor's clip list, this rectangle is logical: with the origin added it is
    // target (2, 1) to (3, 11). It meets the first clip rectangle in row 1 and the second in rows
    // 1 and 2, which leaves two pixels.
    dc.intersect_clip({ 0, 0, 1, 10 }); // target column 2
    dc.fill_rect({ -10, -10, 10, 10 }, rgb(0, 0, 255));
    EXPECT_EQ(art(s, rgb(0, 0, 255)), pic({
                                          "........",
                                          "..#.....",
                                          "..#.....",
                                          "........",
                                          "........",
                                          "........",
                                      }));
    // The box comes back in logical coordinates: target (2, 1) to (3, 3) less the origin (2, 1).
    EXPECT_EQ(dc.clip_box(), (Rect { 0, 0, 1, 2 }));

    dc.set_clip({}); // the whole target again
    dc.fill_rect({ -2, -1, 6, 5 }, kInk);
    EXPECT_EQ(art(s), pic({ "########", "########", "########", "########", "########", "########" }));
}

// A surface's fill covers its rectangle and nothing else, whatever the width (one pixel at a time
// up to a few, then copies of the filled part) and wherever the rectangle sticks out.
TEST(DcTest, SurfaceFillCoversExactlyItsRectangleAtEveryWidth)
{
    for (int w : { 1, 15, 16, 17, 31, 33, 64, 100, 333 }) {
        SCOPED_TRACE(w);
        // Leaves three columns to the left of the filled area and six to the right, so a fill that
        // runs too far on either side hits a pixel the loop below checks.
        Surface s(w + 9, 6, to_pixel(kWhite));
        s.fill({ 3, 1, 3 + w, 4 }, to_pixel(kInk));
        // Sticks out on the left and at the bottom; what remains is columns 0 and 1 of row 5, a
        // row the first fill does not reach.
        s.fill({ -5, 5, 2, 99 }, to_pixel(kInk));
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) {
                bool inside = (x >= 3 && x < 3 + w && y >= 1 && y < 4) || (x < 2 && y == 5);
                ASSERT_EQ(s.pixel(x, y), to_pixel(inside ? kInk : kWhite)) << x << "," << y;
            }
    }
}

// The run scan that settles whole rows of a composition sees every pixel of the run, whichever
// place in the run (and in its steps of four) the odd one takes.
TEST(DcTest, PixelScanSeesEveryPixelOfTheRun)
{
    // Lengths 1 to 11 give zero, one and two full steps of four, each with every possible
    // remainder.
    for (size_t n = 1; n <= 11; ++n)
        for (size_t odd = 0; odd < n; ++odd) {
            SCOPED_TRACE(testing::Message() << n << " pixels, the odd one at " << odd);
            std::vector<Pixel> run(n + 1, kTransparent);   // one past the run that must not count
            // Fills n pixels and leaves the extra one transparent. If the scan read it, the AND
            // checked at the end of the loop would lose its alpha bits.
            std::fill(run.begin(), run.begin() + long(n), to_pixel(kInk));
            run[odd] = kTransparent;
            Pixel all = 0, any = 0;
            // `all` receives the AND of the run and `any` the OR, so the top byte of `all` is 255
            // when every pixel is opaque, and that of `any` is 0 when every pixel is transparent.
            scan_pixels(run.data(), n, all, any);
            EXPECT_NE(all >> 24, 255u);
            // With n = 1 the odd pixel is the whole run, so no opaque pixel contributes to the OR.
            EXPECT_EQ(any >> 24, n > 1 ? 255u : 0u);
            run[odd] = to_pixel(kInk);
            // The results are not reset before this second call. The scan has to overwrite them,
            // because an AND carried over from the first call could not return to 255.
            scan_pixels(run.data(), n, all, any);
            EXPECT_EQ(all >> 24, 255u);
        }
}

TEST(DcTest, RectangleOutlineIsCentredOnTheBorderPath)
{
    struct Case {
        int width;
        std::string expected;
    };
    // Right and bottom are exclusive: the rectangle (2, 2) to (10, 8) has its border path on
    // columns 2 and 9 and rows 2 and 7, which is what the 1-pixel pen paints.
    const Case cases[] = {
        { 1, pic({ "............", "............", "..########..", "..#......#..", "..#......#..", "..#......#..",
                 "..#......#..", "..########..", "............", "............" }) },
        // 2 px: the extra pixel goes outside.
        { 2, pic({ "............", ".##########.", ".##########.", ".##......##.", ".##......##.", ".##......##.",
                 ".##......##.", ".##########.", ".##########.", "............" }) },
        // 3 px: one pixel outside the rectangle, one on its border, one inside.
        { 3, pic({ "............", ".##########.", ".##########.", ".##########.", ".###....###.", ".###....###.",
                 ".##########.", ".##########.", ".##########.", "............" }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        DC dc = white_dc(12, 10);
        use_pen(dc, c.width);
        // A brush whose first field is true fills nothing, so the inside keeps its white and only
        // the outline can show in the picture.
        dc.set_brush({ true });
        dc.rectangle({ 2, 2, 10, 8 });
        EXPECT_EQ(art(*dc.surface()), c.expected);
    }
}

TEST(DcTest, ButtonHighlightLosesItsOuterHalfToTheButtonClip)
{
    Surface s(12, 10, to_pixel(kWhite));
    DC dc(&s, { 2, 2 }, { { 2, 2, 10, 8 } });
    use_pen(dc, 3);
    dc.set_brush({ true });
    // At the origin (2, 2) this is exactly the clip rectangle. The 3-pixel stroke would cover
    // target columns 1 to 3 on the left side; the clip removes column 1 and two pixels of the
    // stroke stay visible.
    dc.rectangle({ 0, 0, 8, 6 });
    EXPECT_EQ(art(s), pic({
                          "............",
                          "............",
                          "..########..",
                          "..########..",
                          "..##....##..",
                          "..##....##..",
                          "..########..",
                          "..########..",
                          "............",
                          "............",
                      }));
}

TEST(DcTest, RectangleFillsWithTheBrushAndNullPenDrawsNoOutline)
{
    DC dc = white_dc(6, 5);
    use_pen(dc, 1, rgb(0, 0, 0));
    dc.set_brush({ false, kInk });
    // The border path takes columns 1 to 4 and rows 1 to 3, so just the two pixels in the middle
    // of row 2 are left for the brush.
    dc.rectangle({ 1, 1, 5, 4 });
    EXPECT_EQ(art(*dc.surface(), std::map<ColorRef, char> { { kInk, 'r' }, { 0, 'k' }, { kWhite, '.' } }),
        pic({ "......", ".kkkk.", ".krrk.", ".kkkk.", "......" }));

    DC dc2 = white_dc(6, 5);
    dc2.set_pen({ PenStyle::Null });
    dc2.set_brush({ true });
    dc2.rectangle({ 1, 1, 5, 4 });
    dc2.polyline(std::vector<Point> { { 0, 0 }, { 5, 4 } });
    // Equal start and end points mean the whole ellipse, so with a visible pen this call would
    // mark the surface.
    dc2.arc({ 0, 0, 6, 5 }, {}, {});
    // White is the ink here: a full block of '#' means that none of the three calls touched a
    // pixel.
    EXPECT_EQ(art(*dc2.surface(), kWhite), pic({ "######", "######", "######", "######", "######" }));
}

TEST(DcTest, ThreePixelPolylineHasFilledJoints)
{
    DC dc = white_dc(11, 8);
    use_pen(dc, 3);
    std::vector<Point> pts { { 1, 1 }, { 5, 5 }, { 9, 1 } };
    // The expected picture is what a 3 x 3 square set on every path pixel gives. At the lowest
    // point (5, 5) the square covers rows 4 to 6 and columns 4 to 6, which fills the joint without
    // a notch.
    dc.polyline(pts);
    EXPECT_EQ(art(*dc.surface()), pic({
                                      "###.....###",
                                      "####...####",
                                      "#####.#####",
                                      ".#########.",
                                      "..#######..",
                                      "...#####...",
                                      "....###....",
                                      "...........",
                                  }));
}

TEST(DcTest, LineToLeavesOutTheLastPixelOfThinLinesAndMovesThePosition)
{
    DC dc = white_dc(8, 5);
    use_pen(dc, 1);
    // move_to() returns the position it replaces, and a new DC starts at (0, 0).
    EXPECT_EQ(dc.move_to({ 1, 1 }), (Point { 0, 0 }));
    // The path runs (1, 1), (2, 1), (3, 2), (4, 2), (5, 3) and ends at (6, 3), which stays
    // unpainted. Since the position moves there all the same, a following line_to() would begin
    // with that pixel and no joint is painted twice.
    dc.line_to({ 6, 3 });
    EXPECT_EQ(dc.current_position(), (Point { 6, 3 }));
    EXPECT_EQ(art(*dc.surface()), pic({
                                      "........",
                                      ".##.....",
                                      "...##...",
                                      ".....#..",
                                      "........",
                                  }));

    // A 3-px line covers its end point; the rubber band line is drawn this way.
    DC wide = white_dc(7, 5);
    use_pen(wide, 3);
    wide.move_to({ 1, 2 });
    // The stroke reaches one pixel around both end points, so columns 0 to 6 of rows 1 to 3 are
    // painted.
    wide.line_to({ 5, 2 });
    EXPECT_EQ(art(*wide.surface()), pic({ ".......", "#######", "#######", "#######", "......." }));
}

TEST(DcTest, HostileCoordinatesAreClippedNotWalked)
{
    DC dc = white_dc(5, 5);
    use_pen(dc, 1);
    // The distance of 2,000,000,000 fits in an int but twice that does not, so error terms need a
    // wider type. Walking the line pixel by pixel would take far too long, yet the clipped part
    // must still lie exactly on the diagonal.
    dc.move_to({ -1000000000, -1000000000 });
    dc.line_to({ 1000000000, 1000000000 });
    EXPECT_EQ(art(*dc.surface()), pic({ "#....", ".#...", "..#..", "...#.", "....#" }));

    DC dc2 = white_dc(5, 5);
    use_pen(dc2, 3);
    dc2.set_brush({ false, kInk });
    // INT_MAX - INT_MIN does not fit in an int, so width, height and centre cannot be computed in
    // int here, and growing the box by the pen's outer pixel would pass the limits as well.
    dc2.rectangle({ INT_MIN, INT_MIN, INT_MAX, INT_MAX });
    dc2.ellipse({ INT_MIN, INT_MIN, INT_MAX, INT_MAX }); // too large: nothing
    dc2.fill_rect({ INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX }, 0);
    dc2.polyline(std::vector<Point> { { INT_MIN, 0 }, { INT_MAX, 4 }, { INT_MIN, INT_MAX } });
    dc2.bitblt({ INT_MIN, INT_MIN, INT_MAX, INT_MAX }, dc, { INT_MAX, INT_MIN }, RasterOp::SrcCopy);
    dc2.draw_text("x", { INT_MIN, INT_MIN, INT_MAX, INT_MAX }, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc2.draw_focus_rect({ INT_MIN, INT_MIN, INT_MAX, INT_MAX });
    // The pixels of dc2 are not compared. The calls pass by returning, without a crash or an
    // endless loop.
    SUCCEED();
}

// A box given by its corner and size: the far edges stop at the range of int instead of
// wrapping round (a hostile page's layout can put a box anywhere).
TEST(DcTest, BoxesPastTheRangeOfIntEndAtItsLimit)
{
    struct Case {
        int x, y, w, h;
        Rect want;
    } cases[] = {
        { 2, 3, 4, 5, { 2, 3, 6, 8 } },
        { INT_MAX - 10, 0, 100, 1, { INT_MAX - 10, 0, INT_MAX, 1 } },
        { 0, INT_MIN + 10, 1, -100, { 0, INT_MIN + 10, 1, INT_MIN } },
        { INT_MAX, INT_MAX, INT_MAX, INT_MAX, { INT_MAX, INT_MAX, INT_MAX, INT_MAX } },
    };
    // A negative height is kept as given: the box ends above its top, with the bottom stopped at
    // INT_MIN, and the corners are not swapped.
    for (const Case& c : cases)
        EXPECT_EQ(Rect::from_xywh(c.x, c.y, c.w, c.h), c.want) << c.x << "," << c.y << " " << c.w << "x" << c.h;

    DC dc = white_dc(5, 5);
    // 3 + INT_MAX wrapped round would be a negative right edge and the rectangle would paint
    // nothing. Stopped at INT_MAX, it covers columns 3 and 4; the bottom, -5 + INT_MAX, fits as it
    // is.
    dc.fill_rect(Rect::from_xywh(3, -5, INT_MAX, INT_MAX), kInk);
    EXPECT_EQ(art(*dc.surface()), pic({ "...##", "...##", "...##", "...##", "...##" }));
}

TEST(DcTest, TwoPixelRingIsClosedAndSymmetric)
{
    // The click ring: radius 4 in a 10 x 10 window, start and end both at the top-left corner.
    DC dc = white_dc(10, 10);
    use_pen(dc, 2);
    // The bounds are 8 x 8 and a 2-pixel pen adds its second pixel outside, so the ring fills the
    // 10 x 10 surface to its edges.
    dc.arc({ 1, 1, 9, 9 }, { 1, 1 }, { 1, 1 });
    EXPECT_EQ(art(*dc.surface()), pic({
                                      "..######..",
                                      ".########.",
                                      "###....###",
                                      "##......##",
                                      "##......##",
                                      "##......##",
                                      "##......##",
                                      "###....###",
                                      ".########.",
                                      "..######..",
                                  }));
}

// True when the pixel at p cannot be reached from the surface border through unpainted pixels
// (4-connected), i.e. the outline around it is closed.
bool enclosed(const Surface& s, Point p)
{
    // A flood fill from outside: all border pixels are seeds, and whatever the fill cannot reach
    // is enclosed. The explicit stack keeps the depth independent of the surface's size.
    std::vector<char> seen(size_t(s.width() * s.height()), 0);
    std::vector<Point> stack;
    auto push = [&](int x, int y) {
        // The bounds test has to come first, because the index of a point outside would leave the
        // vector or land in another row.
        if (!s.bounds().contains({ x, y }) || seen[size_t(y * s.width() + x)] || s.pixel(x, y) == to_pixel(kInk))
            return;
        // Marked when pushed, not when popped, so a pixel is on the stack at most once.
        seen[size_t(y * s.width() + x)] = 1;
        stack.push_back({ x, y });
    };
    for (int x = 0; x < s.width(); ++x) {
        push(x, 0);
        push(x, s.height() - 1);
    }
    for (int y = 0; y < s.height(); ++y) {
        push(0, y);
        push(s.width() - 1, y);
    }
    while (!stack.empty()) {
        Point q = stack.back();
        stack.pop_back();
        push(q.x + 1, q.y);
        push(q.x - 1, q.y);
        push(q.x, q.y + 1);
        push(q.x, q.y - 1);
    }
    // An inked pixel is never marked either and would count as enclosed, so callers check first
    // that p is unpainted.
    return !seen[size_t(p.y * s.width() + p.x)];
}

TEST(DcTest, EllipseOutlinesAreClosedSymmetricAndTouchTheirBoundsAtEverySize)
{
    for (int pen = 1; pen <= 3; ++pen) {
        for (int w = 1; w <= 26; ++w) {
            for (int h = 1; h <= 26; ++h) {
                SCOPED_TRACE(testing::Message() << "pen " << pen << " size " << w << "x" << h);
                // The margin of 4 on every side leaves room for the stroke outside the bounds and
                // makes the surface symmetric about them.
                const Rect b = Rect::from_xywh(4, 4, w, h);
                DC dc = white_dc(w + 8, h + 8);
                use_pen(dc, pen);
                dc.arc(b, { 0, 0 }, { 0, 0 });
                const Surface& s = *dc.surface();
                // The pen's pixels inside (lo) and outside (hi) the path: 0 and 0 for width 1, 0
                // and 1 for width 2, 1 and 1 for width 3.
                const int lo = (pen - 1) / 2, hi = pen / 2;
                Rect painted;
                bool mirror_ok = true;
                for (int y = 0; y < s.height(); ++y) {
                    for (int x = 0; x < s.width(); ++x) {
                        bool on = s.pixel(x, y) == to_pixel(kInk);
                        if (!on)
                            continue;
                        // `painted` starts empty, and uniting with an empty rectangle must give
                        // the other one; otherwise (0, 0) would be drawn into the result.
                        painted = painted.unite({ x, y, x + 1, y + 1 });
                        // Right and bottom are exclusive, hence the -1: with w = 5 the columns run
                        // from 4 to 8 and x = 4 maps to 4 + 9 - 1 - 4 = 8. Given the equal
                        // margins, the mirrored point is always on the surface.
                        int mx = b.left + b.right - 1 - x, my = b.top + b.bottom - 1 - y;
                        mirror_ok = mirror_ok && s.pixel(mx, y) == to_pixel(kInk) && s.pixel(x, my) == to_pixel(kInk);
                    }
                }
                ASSERT_TRUE(mirror_ok);
                // The path runs through the outermost pixels of the bounds; the stroke reaches `hi`
                // beyond them.
                ASSERT_EQ(painted, b.inflate(hi, hi));
                // Where the stroke leaves an inside, it is closed around it.
                Point centre { (b.left + b.right - 1) / 2, (b.top + b.bottom - 1) / 2 };
                // Each side uses one path pixel and `lo` more inside it, so a 3-pixel pen needs a
                // size of at least 5 to leave a pixel free. The centre can still be painted in
                // flat or narrow ellipses; those have no inside to test there.
                if (w > 2 + 2 * lo && h > 2 + 2 * lo && s.pixel(centre.x, centre.y) != to_pixel(kInk)) {
                    ASSERT_TRUE(enclosed(s, centre));
                }
            }
        }
    }
}

TEST(DcTest, PartialArcRunsCounterClockwiseFromStartToEnd)
{
    DC dc = white_dc(11, 11);
    use_pen(dc, 1);
    // From the right end of the horizontal axis to the top: the upper-right quarter only.
    dc.arc({ 0, 0, 11, 11 }, { 20, 5 }, { 5, -20 });
    // The start and end points only give directions from the centre (5, 5): one lies far to the
    // right, the other far above. With y growing downwards, counter-clockwise on the screen leads
    // from the right through the upper right to the top.
    const Surface& s = *dc.surface();
    int count = 0;
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x)
            if (s.pixel(x, y) == to_pixel(kInk)) {
                ++count;
                EXPECT_TRUE(x >= 5 && y <= 5) << x << "," << y;
            }
    // Without a minimum count, an arc that painted next to nothing would satisfy the quarter check
    // in the loop.
    EXPECT_GT(count, 5);
    EXPECT_EQ(s.pixel(10, 5), to_pixel(kInk));
    EXPECT_EQ(s.pixel(5, 0), to_pixel(kInk));
}

TEST(DcTest, EllipseFillsItsInsideWithTheBrush)
{
    DC dc = white_dc(9, 7);
    use_pen(dc, 1, rgb(0, 0, 0));
    dc.set_brush({ false, kInk });
    // A 1-pixel pen stays within the bounds, so the ellipse fits the surface exactly. A blended
    // pixel or a gap between outline and filling would appear as '?' or '.'.
    dc.ellipse({ 0, 0, 9, 7 });
    EXPECT_EQ(art(*dc.surface(), std::map<ColorRef, char> { { kInk, 'r' }, { 0, 'k' }, { kWhite, '.' } }),
        pic({
            "..kkkkk..",
            ".krrrrrk.",
            "krrrrrrrk",
            "krrrrrrrk",
            "krrrrrrrk",
            ".krrrrrk.",
            "..kkkkk..",
        }));
}

TEST(DcTest, FramesAndThreeDRectangles)
{
    const ColorRef a = rgb(1, 2, 3), b = rgb(4, 5, 6);
    const std::map<ColorRef, char> letters { { a, 'a' }, { b, 'b' }, { kWhite, '.' } };
    DC dc = white_dc(7, 6);
    // The first colour takes the top and left edges, the second the right and bottom. The second
    // also gets both corners where the colours meet, top right and bottom left.
    dc.draw_3d_rect({ 1, 1, 6, 5 }, a, b);
    EXPECT_EQ(art(*dc.surface(), letters), pic({ ".......", ".aaaab.", ".a...b.", ".a...b.", ".bbbbb.", "......." }));

    DC fr = white_dc(6, 5);
    fr.frame_rect({ 1, 1, 5, 4 }, a);
    EXPECT_EQ(art(*fr.surface(), letters), pic({ "......", ".aaaa.", ".a..a.", ".aaaa.", "......" }));
}

TEST(DcTest, FocusRectangleIsDottedAndUndoesItself)
{
    DC dc = white_dc(5, 4);
    // Every other pixel of the outline is inverted, namely those whose distances from the
    // rectangle's own top-left corner add up to an even number. The one-row case below starts at y
    // = 1 and still begins with a dot.
    dc.draw_focus_rect({ 0, 0, 5, 4 });
    EXPECT_EQ(art(*dc.surface(), rgb(0, 0, 0)), pic({ "#.#.#", ".....", "#...#", ".#.#." }));
    // Inverting is its own inverse, so the same call again restores the white without any saved
    // background.
    dc.draw_focus_rect({ 0, 0, 5, 4 });
    EXPECT_EQ(art(*dc.surface(), kWhite), pic({ "#####", "#####", "#####", "#####" }));
    // One pixel thin: each pixel is inverted once.
    dc.draw_focus_rect({ 0, 1, 5, 2 });
    EXPECT_EQ(art(*dc.surface(), rgb(0, 0, 0)), pic({ ".....", "#.#.#", ".....", "....." }));
}

TEST(DcTest, MaskedCopyKeepsTheBackgroundUnderKeyPixels)
{
    const ColorRef bg = rgb(0, 0, 200), ink = rgb(10, 120, 30);
    const ColorRef near_key = rgb(255, 238, 254); // one off in blue: drawn
    Surface picture(4, 2, to_pixel(ink));
    picture.set_pixel(0, 0, to_pixel(kPictureKey));
    picture.set_pixel(3, 0, to_pixel(kPictureKey));
    picture.set_pixel(1, 1, to_pixel(near_key));

    DC screen = white_dc(6, 3);
    screen.fill_rect({ 0, 0, 6, 3 }, bg);
    DC mask = white_dc(4, 2);
    DC pict = white_dc(4, 2);
    mask.surface()->copy_from(DC::make_mask(picture, kPictureKey), { 0, 0, 4, 2 }, { 0, 0 });
    pict.surface()->copy_from(DC::blacken_key(picture, kPictureKey), { 0, 0, 4, 2 }, { 0, 0 });
    // The AND must come before the OR. The mask is white under key pixels and black elsewhere, so
    // this step keeps the background there and clears the rest; the OR then adds the picture,
    // whose key pixels are black and change nothing. In the reverse order the mask would wipe out
    // the picture.
    screen.bitblt({ 1, 1, 5, 3 }, mask, { 0, 0 }, RasterOp::SrcAnd);
    screen.bitblt({ 1, 1, 5, 3 }, pict, { 0, 0 }, RasterOp::SrcPaint);
    EXPECT_EQ(art(*screen.surface(), std::map<ColorRef, char> { { bg, 'b' }, { ink, 'p' }, { near_key, 'n' } }),
        pic({ "bbbbbb", "bbppbb", "bpnppb" }));
}

TEST(DcTest, RasterOpsCombineRgbBitsAndMakeOpaquePixels)
{
    // One byte worked through: red 0x0F with 0x33 gives 0x03 for AND, 0x3F for OR and 0x3C for
    // XOR. The alphas 0x00 and 0x80 both end as 0xFF.
    const Pixel s = 0x000F0FF0, d = 0x80335577; // alpha bits play no part
    struct Case {
        RasterOp op;
        Pixel expected;
    };
    const Case cases[] = {
        { RasterOp::SrcCopy, 0xFF0F0FF0 },
        { RasterOp::SrcAnd, 0xFF030570 },
        { RasterOp::SrcPaint, 0xFF3F5FF7 },
        { RasterOp::SrcInvert, 0xFF3C5A87 },
        { RasterOp::NotSrcCopy, 0xFFF0F00F },
        { RasterOp::Blackness, 0xFF000000 },
        { RasterOp::Whiteness, 0xFFFFFFFF },
    };
    for (const Case& c : cases) {
        // New surfaces for each case, because bitblt overwrites the destination that the next
        // operation has to start from.
        Surface src(1, 1, s), dst(1, 1, d);
        DC from(&src), to(&dst);
        to.bitblt({ 0, 0, 1, 1 }, from, { 0, 0 }, c.op);
        EXPECT_EQ(dst.pixel(0, 0), c.expected) << int(c.op);
    }
}

TEST(DcTest, BitbltReadsBackTheComposedScreenThroughTheHook)
{
    Surface window(40, 40, to_pixel(kWhite)); // what the window itself holds: not what shows
    DC win(&window, { 10, 20 });
    std::vector<Rect> asked;
    // When the hook is set, bitblt reads its source through it and not from the window's surface,
    // which is white and would give itself away in the results.
    win.read_back = [&](const Rect& r, Surface& out) {
        asked.push_back(r);
        // A failed ASSERT in here returns from the lambda alone; the test itself goes on.
        ASSERT_EQ(out.width(), r.width());
        ASSERT_EQ(out.height(), r.height());
        // Red and green carry the target coordinates, so a copied pixel tells where it was read.
        // Its alpha is 0, and the expected values below are opaque, so the copy has to set alpha
        // itself.
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                out.set_pixel(x, y, argb(uint8_t(r.left + x), uint8_t(r.top + y), 7, 0));
    };
    DC snap = DC::memory(8, 8);
    snap.intersect_clip({ 0, 0, 4, 8 }); // only part of the destination can change
    // The clip cuts the destination to (1, 1) to (4, 4). The matching source starts at (2, 3) plus
    // the origin (10, 20), which is (12, 23), and is 3 x 3 pixels.
    snap.bitblt({ 1, 1, 6, 4 }, win, { 2, 3 }, RasterOp::SrcCopy);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (Rect { 12, 23, 15, 26 })); // target space of the window, visible part only
    EXPECT_EQ(snap.surface()->pixel(1, 1), argb(12, 23, 7));
    EXPECT_EQ(snap.surface()->pixel(3, 3), argb(14, 25, 7));
    EXPECT_EQ(snap.surface()->pixel(4, 1), 0xFFFFFFFFu);
    EXPECT_EQ(snap.surface()->pixel(0, 0), 0xFFFFFFFFu);
}

TEST(DcTest, BitbltWithinOneSurfaceAndPastTheSourceEdge)
{
    Surface s(5, 1);
    for (int x = 0; x < 5; ++x)
        s.set_pixel(x, 0, argb(uint8_t(x), 0, 0));
    DC dc(&s);
    // Copying in place from left to right would read pixels it had just written and spread the
    // first one over the whole row.
    dc.bitblt({ 1, 0, 5, 1 }, dc, { 0, 0 }, RasterOp::SrcCopy); // overlapping: reads the old pixels
    EXPECT_EQ(s.pixel(1, 0), argb(0, 0, 0));
    EXPECT_EQ(s.pixel(2, 0), argb(1, 0, 0));
    EXPECT_EQ(s.pixel(4, 0), argb(3, 0, 0));

    Surface small(2, 2, to_pixel(kInk));
    DC from(&small);
    DC to = white_dc(4, 4);
    // Source column -1 does not exist, so destination column 0 keeps its white and the 2 x 2
    // source lands on columns 1 and 2. Places without a source pixel are left alone, not cleared.
    to.bitblt({ 0, 0, 4, 4 }, from, { -1, 0 }, RasterOp::SrcCopy);
    EXPECT_EQ(art(*to.surface()), pic({ ".##.", ".##.", "....", "...." }));
}

TEST(DcTest, DrawImageCopiesTheTopLeftOfThePictureClipped)
{
    Surface px(4, 3);
    // Each pixel holds its own position, ten times x in red and ten times y in green, so a shifted
    // or scaled copy gives wrong values.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            px.set_pixel(x, y, argb(uint8_t(10 * x), uint8_t(10 * y), 1));
    Image img(px);
    Surface s(6, 5, to_pixel(kWhite));
    DC dc(&s, { 1, 1 }, { { 1, 0, 6, 5 } });
    // The last argument is a size that cuts the picture and does not stretch it: 3 x 2 pixels are
    // taken, so target column 3 and row 3 stay white.
    dc.draw_image(img, { -1, 0 }, { 3, 2 });
    // Picture (0..2, 0..1) at target (0..2, 1..2); target column 0 is clipped away.
    EXPECT_EQ(s.pixel(0, 1), to_pixel(kWhite));
    EXPECT_EQ(s.pixel(1, 1), argb(10, 0, 1));
    EXPECT_EQ(s.pixel(2, 2), argb(20, 10, 1));
    EXPECT_EQ(s.pixel(3, 1), to_pixel(kWhite));
    EXPECT_EQ(s.pixel(1, 3), to_pixel(kWhite));

    // A size beyond the picture is cut to the picture.
    Surface t(6, 5, to_pixel(kWhite));
    DC dc2(&t);
    dc2.draw_image(img, { 1, 1 }, { 100, 100 });
    EXPECT_EQ(t.pixel(4, 3), argb(30, 20, 1));
    EXPECT_EQ(t.pixel(5, 3), to_pixel(kWhite));
    EXPECT_EQ(t.pixel(4, 4), to_pixel(kWhite));
}

TEST(DcTest, DisabledImageIsEmbossed)
{
    Surface px(3, 2, to_pixel(kWhite));
    px.set_pixel(0, 0, to_pixel(0));
    DC dc = white_dc(4, 3);
    dc.fill_rect({ 0, 0, 4, 3 }, kColor3DFace);
    // The black pixel leaves a shadow in its own place and a highlight one pixel to the right and
    // below. The white pixels of the picture draw nothing, so the face colour shows through.
    dc.draw_image_disabled(Image(px), { 0, 0 });
    EXPECT_EQ(art(*dc.surface(),
                  std::map<ColorRef, char> { { kColor3DFace, '.' }, { kColor3DHighlight, 'h' }, { kColor3DShadow, 's' } }),
        pic({ "s...", ".h..", "...." }));
}

TEST(DcTest, TintBlendsAndEverythingDrawnIsOpaque)
{
    Surface s(3, 1, kTransparent);
    DC dc(&s);
    dc.fill_rect({ 0, 0, 2, 1 }, kWhite);
    dc.tint_rect({ 0, 0, 1, 1 }, rgb(255, 0, 0), 128);
    // At strength 128 of 255 the white's green and blue keep 255 * 127 / 255 = 127, while red is
    // 255 in both colours and stays.
    EXPECT_EQ(s.pixel(0, 0), argb(255, 127, 127));
    dc.tint_rect({ 1, 0, 2, 1 }, rgb(0, 0, 0), 999); // clamped to 255
    EXPECT_EQ(s.pixel(1, 0), argb(0, 0, 0));
    EXPECT_EQ(s.pixel(2, 0), kTransparent);
}

TEST(DcTest, StateSettersReturnThePreviousValueAndMemoryDcsMove)
{
    DC dc = DC::memory(3, 2);
    EXPECT_EQ(dc.surface()->pixel(2, 1), 0xFFFFFFFFu);
    // Setters hand back what they replace, so a caller can save the old pen and restore it later,
    // as the next lines do. The first calls also pin down the defaults of a new DC.
    Pen old = dc.set_pen({ PenStyle::Solid, 3, kInk });
    EXPECT_EQ(old, Pen {});
    EXPECT_EQ(dc.set_pen(old).width, 3);
    EXPECT_EQ(dc.set_brush({ true }), Brush {});
    EXPECT_EQ(dc.set_text_color(kInk), 0u);
    EXPECT_EQ(dc.set_bk_color(0), 0xFFFFFFu);
    EXPECT_EQ(dc.set_bk_mode(BkMode::Transparent), BkMode::Opaque);
    FontRef f = Font::create("宋体", 16);
    EXPECT_EQ(dc.set_font(f), nullptr);
    EXPECT_EQ(dc.font(), f);

    // The surface keeps its address when the DC is moved, so a pointer taken earlier can still be
    // used as long as the new owner lives. Pens, colours and the other state move along.
    Surface* pixels = dc.surface();
    DC moved = std::move(dc);
    EXPECT_EQ(moved.surface(), pixels);
    moved.fill_rect({ 0, 0, 1, 1 }, kInk);
    EXPECT_EQ(pixels->pixel(0, 0), to_pixel(kInk));
    EXPECT_EQ(moved.set_text_color(0), kInk);

    // 2^20 by 2^20 is 2^40 pixels, a count that overflows a 32-bit int. The DC still has a surface
    // to point to, but an empty one, and drawing on it does nothing.
    DC huge = DC::memory(1 << 20, 1 << 20); // refused, not thrown
    EXPECT_TRUE(huge.surface()->empty());
    huge.fill_rect({ 0, 0, 10, 10 }, kInk);
}

} // namespace dc_test
