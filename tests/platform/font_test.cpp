// Fonts (face mapping, metrics, drawing) and the text layout of the device context.
#include "control_fixture.h"

#include "platform/base/control_codes.h"
#include "platform/controls/edit.h"
#include "platform/controls/static_ctl.h"
#include "platform/draw/dc.h"
#include "platform/draw/font.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace font_test {

using namespace plat;

constexpr Pixel kPaper = 0xFFFFFFFFu;

// The bounding box of every pixel that differs from `paper`.
Rect ink_box(const Surface& s, Pixel paper = kPaper)
{
    Rect box;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) != paper)
                box = box.unite({ x, y, x + 1, y + 1 });
    return box;
}

bool ends_with(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(FontTest, FacesResolveToTheDebianFonts)
{
    struct Case {
        const char* face;
        int weight;
        const char* file;
    };
    const Case cases[] = {
        { "宋体", 400, "/uming.ttc" },
        { "新宋体", 400, "/uming.ttc" },
        { "SimSun", 400, "/uming.ttc" },
        { "NSimSun", 400, "/uming.ttc" },
        { "楷体", 400, "/ukai.ttc" },
        { "楷体_GB2312", 400, "/ukai.ttc" },
        { "KaiTi", 400, "/ukai.ttc" },
        { "黑体", 400, "/wqy-zenhei.ttc" },
        { "SimHei", 400, "/wqy-zenhei.ttc" },
        { "微软雅黑", 400, "/wqy-zenhei.ttc" },
        { "Microsoft YaHei", 400, "/wqy-zenhei.ttc" },
        { "Microsoft Sans Serif", 400, "/DejaVuSans.ttf" },
        { "MS Sans Serif", 400, "/DejaVuSans.ttf" },
        { "arial", 400, "/DejaVuSans.ttf" },
        { "Tahoma", 400, "/DejaVuSans.ttf" },
        { "Times New Roman", 400, "/DejaVuSerif.ttf" },
        { "Courier New", 400, "/DejaVuSansMono.ttf" },
        { "Arial", 700, "/DejaVuSans-Bold.ttf" },
        { "No Such Face", 400, "/uming.ttc" },
        { "", 400, "/uming.ttc" },
        { "宋体", 700, "/uming.ttc" }, // no bold Song: synthesised
    };
    for (const Case& c : cases) {
        FontRef f = Font::create(c.face, 12, c.weight);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(ends_with(f->file(), c.file)) << c.face << " -> " << f->file();
        EXPECT_EQ(f->face(), c.face);
    }
}

TEST(FontTest, SongMetricsMatchTheUiFace)
{
    FontRef f = Font::create("宋体", 12);
    EXPECT_EQ(f->height(), 12);
    EXPECT_EQ(f->ascent() + f->descent(), 12);
    EXPECT_GT(f->ascent(), f->descent());
    int cjk = f->measure("考试");
    EXPECT_GT(cjk, 0);
    EXPECT_EQ(cjk, 2 * f->measure("考"));
    EXPECT_EQ(f->measure("考"), 2 * f->measure("a")); // full width is twice half width
    EXPECT_EQ(f->measure("考试"), Font::create("宋体", 12)->measure("考试"));
    EXPECT_EQ(Font::create("宋体", 12), f); // the same request is the same font

    // Negative heights ask for the character height, as the window system's font request does.
    FontRef em16 = Font::create("宋体", -16);
    EXPECT_EQ(em16->measure("考"), 16);
    EXPECT_EQ(Font::create("宋体", 0)->height(), 12);
    EXPECT_EQ(default_gui_font()->height(), 12);
    EXPECT_EQ(default_gui_font()->face(), "宋体");

    // Per-character advances add up to the measured width; line breaks have no width.
    std::vector<int> adv = f->advances(U"考a\n");
    ASSERT_EQ(adv.size(), 3u);
    EXPECT_EQ(adv[0] + adv[1], f->measure("考a"));
    EXPECT_EQ(adv[2], 0);

    // Bold is wider (synthesised by one pixel a glyph at this size) and heavier.
    FontRef bold = Font::create("宋体", 12, 700);
    EXPECT_GT(bold->measure("考试"), cjk);
}

TEST(FontTest, MalformedUtf8IsDrawnAsReplacementCharacters)
{
    FontRef f = default_gui_font();
    const std::string fffd = "\xef\xbf\xbd";
    struct Case {
        std::string input;
        std::string same_as;
    };
    const Case cases[] = {
        { "\xff\xfe", fffd + fffd },
        { "a\xc3", "a" + fffd },
        { "\xe8\x80", fffd + fffd },         // cut short: each byte on its own
        { "\xed\xa0\x80", fffd + fffd + fffd }, // an encoded surrogate
        { std::string("\0x", 2), "x" },        // control characters have no width
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f->measure(c.input), f->measure(c.same_as));
        EXPECT_GT(f->measure(c.input), 0);
        Surface surf(80, 20, kPaper);
        f->draw(surf, { 2, 2 }, c.input, 0, {});
        Rect box = ink_box(surf);
        EXPECT_FALSE(box.empty());
        EXPECT_GE(box.top, 2);
        EXPECT_LE(box.bottom, 2 + f->height());
    }
}

TEST(FontTest, DrawingStaysInsideTheTextBoxAndTheClip)
{
    // Hei's ideographs are a little larger than its em, which is the cell, so they may touch one
    // pixel beyond it.
    struct Case {
        const char* face;
        int slack;
    };
    for (auto [face, slack] : { Case { "宋体", 0 }, Case { "楷体", 0 }, Case { "Arial", 0 }, Case { "黑体", 1 } }) {
        SCOPED_TRACE(face);
        FontRef f = Font::create(face, 12);
        const std::string text = "考试Ag测验";
        Surface s(120, 30, kPaper);
        f->draw(s, { 10, 8 }, text, rgb(0, 0, 0), {});
        Rect box = ink_box(s);
        Rect cell = Rect { 10, 8, 10 + f->measure(text), 8 + f->height() }.inflate(0, slack);
        EXPECT_FALSE(box.empty());
        EXPECT_EQ(cell.intersect(box), box) << box.left << "," << box.top << "," << box.right << "," << box.bottom;
        EXPECT_EQ(s.pixel(box.left, box.top) >> 24, 255u);

        Surface c(120, 30, kPaper);
        f->draw(c, { 10, 8 }, text, rgb(0, 0, 0), { { 0, 0, 30, 30 }, { 50, 0, 60, 12 } });
        Rect clipped = ink_box(c);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 120; ++x) {
                if (c.pixel(x, y) != kPaper) {
                    ASSERT_TRUE(x < 30 || (x >= 50 && x < 60 && y < 12)) << x << "," << y;
                }
            }
        }
        EXPECT_FALSE(clipped.empty());
    }
}

TEST(FontTest, TextOverUnpaintedPixelsKeepsItsCoverageAsAlpha)
{
    FontRef f = Font::create("黑体", 24); // outlines, anti-aliased
    Surface s(60, 40, kTransparent);
    f->draw(s, { 2, 2 }, "考", rgb(0, 0, 0), {});
    int opaque = 0, partial = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            uint8_t a = alpha_of(s.pixel(x, y));
            opaque += a == 255;
            partial += a > 0 && a < 255;
        }
    EXPECT_GT(opaque, 0);
    EXPECT_GT(partial, 0);
}

TEST(FontTest, MeasuringFromSeveralThreadsAgrees)
{
    const std::string text = "多线程测量 measure 文本";
    const int expected = default_gui_font()->measure(text);
    std::vector<int> results(4, -1);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            int last = 0;
            for (int i = 0; i < 50; ++i) {
                FontRef f = Font::create(t % 2 ? "宋体" : "SimSun", 12);
                last = f->measure(text);
                Font::create("楷体", 10 + i % 7)->measure(text);
            }
            results[size_t(t)] = last;
        });
    }
    for (auto& th : threads)
        th.join();
    for (int r : results)
        EXPECT_EQ(r, expected);
}

// ---- text layout of the device context ----

DC text_dc(int w, int h)
{
    DC dc = DC::memory(w, h);
    dc.set_font(Font::create("宋体", 12));
    dc.set_bk_mode(BkMode::Transparent);
    return dc;
}

TEST(TextLayoutTest, WordBreakSplitsChineseBetweenAnyTwoCharactersAndLatinAtSpaces)
{
    DC dc = text_dc(10, 10);
    struct Case {
        const char* text;
        int width;
        unsigned format;
        int lines;
        int widest; // -1: do not check
    };
    const Case cases[] = {
        // 17 characters of 12 px in 60 px: 5 a line.
        { "这是一个用于测试自动换行的中文句子", 60, DT_WORDBREAK, 4, 60 },
        { "这是一个用于测试自动换行的中文句子", 60, DT_WORDBREAK | DT_SINGLELINE, 1, -1 },
        { "这是一个用于测试自动换行的中文句子", 60, 0, 1, 17 * 12 },
        // "hello world" (66 px) does not fit in 54; "world foo" does.
        { "hello world foo", 54, DT_WORDBREAK, 2, 54 },
        // A word longer than the line is broken between its letters.
        { "abcdefghij", 30, DT_WORDBREAK, 2, 30 },
        // Closing punctuation never starts a line: "一" / "二。" / "三".
        { "一二。三", 24, DT_WORDBREAK, 3, 24 },
        { "一二」三", 24, DT_WORDBREAK, 3, 24 },
        // Opening punctuation never ends one: "一" / "（二" / "三".
        { "一（二三", 24, DT_WORDBREAK, 3, 24 },
        // Nor do blanks part them from their character: "一二" / "（ 三" / "四", "一" / "二 。" / "三".
        { "一二（ 三四", 36, DT_WORDBREAK, 3, -1 },
        { "一二 。三", 36, DT_WORDBREAK, 3, -1 },
        // Mixed text breaks between Chinese and Latin too.
        { "考试abc考试", 48, DT_WORDBREAK, 2, -1 },
        // Line breaks: CR LF counts once.
        { "a\nb\r\nc", 100, 0, 3, 6 },
        { "", 100, DT_WORDBREAK, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Rect r { 0, 0, c.width, 100 };
        EXPECT_EQ(dc.draw_text(c.text, r, c.format | DT_CALCRECT), c.lines * 12);
        Rect calc = dc.calc_text_rect(c.text, r, c.format);
        EXPECT_EQ(calc.height(), c.lines * 12);
        if (c.widest >= 0) {
            EXPECT_EQ(calc.width(), c.widest);
        }
    }
    // DT_CALCRECT draws nothing.
    dc.draw_text("考试", { 0, 0, 10, 10 }, DT_CALCRECT);
    EXPECT_TRUE(ink_box(*dc.surface()).empty());
}

TEST(TextLayoutTest, AlignmentPlacesTheTextInItsRectangle)
{
    struct Case {
        unsigned format;
        Rect expected_cell; // the 12 x 12 cell of "考" in a 40 x 30 rectangle at (0, 0)
    };
    const Case cases[] = {
        { DT_SINGLELINE, { 0, 0, 12, 12 } },
        { DT_SINGLELINE | DT_CENTER | DT_VCENTER, { 14, 9, 26, 21 } },
        { DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, { 28, 18, 40, 30 } },
        { DT_WORDBREAK | DT_CENTER | DT_VCENTER, { 14, 0, 26, 12 } }, // vertical only for single lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        DC dc = text_dc(40, 30);
        EXPECT_EQ(dc.draw_text("考", { 0, 0, 40, 30 }, c.format), 12);
        Rect box = ink_box(*dc.surface());
        EXPECT_FALSE(box.empty());
        EXPECT_EQ(c.expected_cell.intersect(box), box);
        EXPECT_GT(box.width(), 8); // most of the cell is used
    }
}

TEST(TextLayoutTest, OpaqueModeFillsTheTextBoxAndOutputIsClippedToTheRectangle)
{
    const ColorRef bk = rgb(0, 255, 0);
    DC dc = text_dc(60, 20);
    dc.set_bk_mode(BkMode::Opaque);
    dc.set_bk_color(bk);
    dc.draw_text("ab", { 2, 2, 60, 20 }, DT_SINGLELINE);
    const Surface& s = *dc.surface();
    EXPECT_EQ(s.pixel(2, 2), to_pixel(bk));
    EXPECT_EQ(s.pixel(13, 13), to_pixel(bk));
    EXPECT_EQ(s.pixel(14, 2), kPaper);
    EXPECT_EQ(s.pixel(2, 14), kPaper);

    // Longer than its rectangle: nothing outside it.
    DC clip = text_dc(60, 20);
    clip.draw_text("考试考试考试", { 5, 2, 29, 14 }, DT_SINGLELINE);
    Rect box = ink_box(*clip.surface());
    EXPECT_FALSE(box.empty());
    EXPECT_EQ(Rect({ 5, 2, 29, 14 }).intersect(box), box);

    // text_out in opaque mode paints the extent.
    DC out = text_dc(60, 20);
    out.set_bk_mode(BkMode::Opaque);
    out.set_bk_color(bk);
    out.text_out({ 1, 1 }, "ab");
    EXPECT_EQ(ink_box(*out.surface()), (Rect { 1, 1, 13, 13 }));
    EXPECT_EQ(out.get_text_extent("ab"), (Size { 12, 12 }));
}

TEST(TextLayoutTest, PrefixCharactersAndEllipsis)
{
    DC dc = text_dc(60, 20);
    EXPECT_EQ(dc.calc_text_rect("&File", { 0, 0, 100, 20 }, DT_SINGLELINE).width(), 4 * 6);
    EXPECT_EQ(dc.calc_text_rect("&File", { 0, 0, 100, 20 }, DT_SINGLELINE | DT_NOPREFIX).width(), 5 * 6);
    EXPECT_EQ(dc.calc_text_rect("a&&b", { 0, 0, 100, 20 }, DT_SINGLELINE).width(), 3 * 6);

    // The marked letter is underlined: ink on the underline row below "F" only.
    dc.draw_text("&Fi", { 0, 0, 60, 20 }, DT_SINGLELINE);
    FontRef f = dc.font();
    int row = f->underline_offset();
    EXPECT_EQ(dc.surface()->pixel(0, row), to_pixel(0));
    EXPECT_EQ(dc.surface()->pixel(5, row), to_pixel(0));
    EXPECT_EQ(dc.surface()->pixel(6, row), kPaper);

    Rect r = dc.calc_text_rect("abcdefghij", { 0, 0, 40, 20 }, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_LE(r.width(), 40);
    EXPECT_GT(r.width(), 0);
}

// The rows holding ink inside r (pixels other than the background), as runs of consecutive rows.
std::vector<std::pair<int, int>> ink_row_runs(const Surface& s, Rect r, Pixel background)
{
    std::vector<std::pair<int, int>> runs;
    for (int y = r.top; y < r.bottom; ++y) {
        bool ink = false;
        for (int x = r.left; x < r.right && !ink; ++x)
            ink = s.pixel(x, y) != background;
        if (!ink)
            continue;
        if (!runs.empty() && runs.back().second == y)
            runs.back().second = y + 1;
        else
            runs.push_back({ y, y + 1 });
    }
    return runs;
}

// Lines of text in the sizes where the glyphs fill the cell from its top row (ideographs) to its
// bottom row (the underscore), in each control that lays out lines: every line shows whole, as
// high as the same text drawn alone, with a blank row between its underscore and the next line.
TEST(TextLayoutTest, EveryLineShowsItsUnderscoresClearOfTheNextLine)
{
    struct Face {
        const char* face;
        int height;
    };
    const Face faces[] = { { "宋体", -13 }, { "宋体", 16 }, { "楷体", -14 }, { "黑体", 14 }, { "宋体", 12 } };
    const std::string line = "国_g02_21_05";
    for (const Face& face : faces) {
        FontRef f = Font::create(face.face, face.height);
        SCOPED_TRACE(std::string(face.face) + " " + std::to_string(face.height));
        // The line alone.
        DC alone = DC::memory(200, 60);
        alone.set_font(f);
        alone.set_bk_mode(BkMode::Transparent);
        alone.draw_text(line, { 0, 20, 200, 60 }, DT_SINGLELINE | DT_NOPREFIX);
        auto single = ink_row_runs(*alone.surface(), { 0, 0, 200, 60 }, kPaper);
        ASSERT_EQ(single.size(), 1u);
        const int line_ink = single[0].second - single[0].first;

        for (const char* where : { "draw_text", "static", "edit" }) {
            SCOPED_TRACE(where);
            const std::string text = line + "\r\n" + line + "\r\n" + line;
            std::vector<std::pair<int, int>> runs;
            if (std::string(where) == "draw_text") {
                DC dc = DC::memory(200, 80);
                dc.set_font(f);
                dc.set_bk_mode(BkMode::Transparent);
                int total = dc.draw_text(text, { 0, 0, 200, 80 }, DT_WORDBREAK | DT_NOPREFIX);
                EXPECT_EQ(total, 3 * f->line_height());
                EXPECT_EQ(dc.calc_text_rect(text, { 0, 0, 200, 80 }, DT_WORDBREAK | DT_NOPREFIX).height(), total);
                runs = ink_row_runs(*dc.surface(), { 0, 0, 200, 80 }, kPaper);
            } else if (std::string(where) == "static") {
                ctltest::Hosted<Static> s({ 10, 10, 210, 90 }, SS_LEFT | SS_NOPREFIX, 1, text);
                set_font(s.hwnd, f, true);
                s.drv.run();
                const Surface& px = *window_surface(s.hwnd);
                runs = ink_row_runs(px, { 0, 0, 200, 80 }, px.pixel(199, 79));
            } else {
                ctltest::Hosted<Edit> e({ 10, 10, 210, 90 }, ES_MULTILINE | ES_READONLY | WS_BORDER, 1, text);
                set_font(e.hwnd, f, true);
                e.drv.run();
                const Surface& px = *window_surface(e.hwnd);
                runs = ink_row_runs(px, { 1, 1, 199, 79 }, px.pixel(197, 77));
            }
            ASSERT_EQ(runs.size(), 3u) << "lines that touch run together";
            for (const auto& [top, bottom] : runs)
                EXPECT_EQ(bottom - top, line_ink) << "a line lost rows of its glyphs";
            EXPECT_EQ(runs[1].first - runs[0].first, f->line_height());
        }
    }
}

} // namespace font_test
