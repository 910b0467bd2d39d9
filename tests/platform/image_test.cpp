/*
 * Checks the BMP, JPEG and PNG decoders and the JPEG and PNG encoders against pictures whose
 * pixels are known. A test paints a Surface, turns it into file bytes, decodes them into a
 * DecodeResult and lets expect_same compare the pixels with the source. BMP bytes come from
 * hand-written little-endian writers here, so the reader is not checked against a matching
 * encoder; PNG and JPEG bytes come from libpng, TurboJPEG or the project's own encoders. Files
 * that must be refused start mostly from a good one that is cut short or patched at a known
 * offset. Tests share helpers but no state, and the two that touch the disk each use their own
 * temporary directory.
 */
#include "platform/draw/image.h"

#include "platform/base/files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <png.h>
#include <turbojpeg.h>

namespace image_test {

using namespace plat;
namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

// The span borrows the string's memory. A temporary such as the result of jpeg.substr() lives
// until the end of the full expression, so the decode call has to sit in that same expression.
std::span<const uint8_t> as_span(const std::string& s) { return { reinterpret_cast<const uint8_t*>(s.data()), s.size() }; }

// BMP numbers are little-endian, so the low byte goes first: 0x1234 is stored as 34 12. The caller
// must have sized the buffer, since nothing here grows it.
void put16(Bytes& b, size_t at, uint32_t v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void put32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// A small BMP writer: enough layouts to exercise every path of the reader.
struct BmpSpec {
    // The test tables fill these fields by position, as in { 40, 16, 3, false, { masks } }, so
    // reordering them would change the meaning of those tables.
    int info_size { 40 };
    int bpp { 24 };
    uint32_t compression { 0 };     // 0 RGB, 1 RLE8, 2 RLE4, 3 bit fields
    bool top_down { false };
    uint32_t masks[3] { 0, 0, 0 };  // bit fields only
};

// Encodes `src` (whose colours must fit the layout) as a BMP.
Bytes write_bmp(const Surface& src, const BmpSpec& spec)
{
    const int w = src.width();
    const int h = src.height();
    std::vector<Pixel> palette;
    std::map<Pixel, int> index;
    // Up to 8 bpp the pixels are palette indexes, given out in order of first appearance. The
    // picture may not hold more than 2^bpp colours, or the index would not fit its bits.
    if (spec.bpp <= 8) {
        if (spec.info_size == 12) // a core header has no colour count: the palette is always full
            palette.resize(size_t(1) << spec.bpp, argb(1, 2, 3));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Pixel p = src.pixel(x, y);
                if (!index.count(p)) {
                    int i = int(index.size());
                    index[p] = i;
                    // With a core header the palette already holds its full number of filler
                    // entries, so real colours overwrite them from the front. Otherwise the
                    // palette grows by one for each new colour.
                    if (size_t(i) < palette.size())
                        palette[size_t(i)] = p;
                    else
                        palette.push_back(p);
                }
            }
        }
    }
    // A 40-byte header has no room for masks, so they take 12 bytes right after it. Longer headers
    // contain the masks at the same file offset, 54, and need no extra space.
    const bool masks_after = spec.compression == 3 && spec.info_size == 40;
    const size_t entry = spec.info_size == 12 ? 3 : 4;
    // The palette follows the 14-byte file header, the info header and any separate masks. For a
    // 40-byte header at 8 bpp with 6 colours it starts at 54 and the pixels at 54 + 6 * 4 = 78.
    const size_t pal_at = 14 + size_t(spec.info_size) + (masks_after ? 12 : 0);
    const size_t data_at = pal_at + palette.size() * entry;
    // Rows are padded to a multiple of 4 bytes. Five pixels at 24 bpp need 120 bits: (120 + 31) /
    // 32 = 4 words, so 16 bytes, of which 15 are used.
    const size_t stride = (size_t(w) * size_t(spec.bpp) + 31) / 32 * 4;
    // The zero fill matters beyond padding: the 1 and 4 bpp cases below OR their bits into these
    // bytes, and header fields that are not written stay 0.
    Bytes b(data_at + stride * size_t(h), 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, uint32_t(b.size()));
    put32(b, 10, uint32_t(data_at));
    put32(b, 14, uint32_t(spec.info_size));
    if (spec.info_size == 12) {
        // The core header keeps width and height in 16 bits each, which moves the later fields
        // forward: the bit depth sits at 24 here but at 28 in the longer headers.
        put16(b, 18, uint32_t(w));
        put16(b, 20, uint32_t(h));
        put16(b, 22, 1);
        put16(b, 24, uint32_t(spec.bpp));
    } else {
        put32(b, 18, uint32_t(w));
        // A negative height marks a file whose rows run from top to bottom. The row offset
        // computed further down has to agree with this sign.
        put32(b, 22, uint32_t(spec.top_down ? -h : h));
        put16(b, 26, 1);
        put16(b, 28, uint32_t(spec.bpp));
        put32(b, 30, spec.compression);
        put32(b, 46, uint32_t(palette.size()));
        if (spec.compression == 3)
            for (int i = 0; i < 3; ++i)
                put32(b, 54 + size_t(i) * 4, spec.masks[i]);
    }
    for (size_t i = 0; i < palette.size(); ++i) {
        // Palette entries are stored blue, green, red, which is the order of a Pixel's bytes from
        // the lowest up. In a 4-byte entry the last byte stays 0.
        b[pal_at + i * entry] = uint8_t(palette[i]);
        b[pal_at + i * entry + 1] = uint8_t(palette[i] >> 8);
        b[pal_at + i * entry + 2] = uint8_t(palette[i] >> 16);
    }
    auto pack = [](Pixel p, uint32_t rm, uint32_t gm, uint32_t bm) {
        // Scales 0..255 channels into the masks (exact for 0 and 255).
        auto ch = [](uint32_t v, uint32_t m) {
            // This test must come first, because __builtin_ctz is undefined for 0. A channel
            // without a mask adds no bits.
            if (!m)
                return 0u;
            int shift = __builtin_ctz(m);
            uint32_t max = m >> shift;
            // Adding 127 rounds to the nearest step. For a 5-bit mask, 255 gives (255 * 31 + 127)
            // / 255 = 31 and 128 gives 4095 / 255 = 16. The shift then moves the value to its
            // place in the mask.
            return ((v * max + 127) / 255) << shift;
        };
        return ch((p >> 16) & 255, rm) | ch((p >> 8) & 255, gm) | ch(p & 255, bm);
    };
    uint32_t rm = spec.masks[0], gm = spec.masks[1], bm = spec.masks[2];
    // Without bit fields the layout is fixed by the format: 5-5-5 with an unused top bit at 16
    // bpp, and one byte per channel otherwise. The masks in the spec are ignored then.
    if (spec.compression != 3) {
        if (spec.bpp == 16) {
            rm = 0x7C00;
            gm = 0x3E0;
            bm = 0x1F;
        } else {
            rm = 0xFF0000;
            gm = 0xFF00;
            bm = 0xFF;
        }
    }
    for (int y = 0; y < h; ++y) {
        // Rows normally start with the bottom one, so in a picture 3 rows high, row 0 lands in
        // stored row 2. Only top_down keeps the order.
        size_t row = data_at + stride * size_t(spec.top_down ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) {
            Pixel p = src.pixel(x, y);
            switch (spec.bpp) {
            // The leftmost pixel takes the highest bit: x = 0 shifts by 7, and x = 9 goes to the
            // second byte with a shift of 6. At 4 bpp even columns likewise take the high nibble.
            case 1: b[row + size_t(x) / 8] |= uint8_t(index[p] << (7 - x % 8)); break;
            case 4: b[row + size_t(x) / 2] |= uint8_t(index[p] << (x % 2 ? 0 : 4)); break;
            case 8: b[row + size_t(x)] = uint8_t(index[p]); break;
            case 16: put16(b, row + size_t(x) * 2, pack(p, rm, gm, bm)); break;
            case 24:
                b[row + size_t(x) * 3] = uint8_t(p);
                b[row + size_t(x) * 3 + 1] = uint8_t(p >> 8);
                b[row + size_t(x) * 3 + 2] = uint8_t(p >> 16);
                break;
            // Plain 32 bpp gets a nonzero junk value in its fourth byte. A reader that took it for
            // alpha would fail, because expect_same compares the alpha channel too. With bit
            // fields the junk is left out, so only masked bits are set.
            case 32: put32(b, row + size_t(x) * 4, pack(p, rm, gm, bm) | 0x5A000000u * (spec.compression != 3)); break;
            }
        }
    }
    return b;
}

// An RLE BMP: 8-colour palette (colour i = (i*30, i*20, i*10)), the given stream as pixel data.
Bytes write_rle(int w, int h, bool four, const Bytes& stream)
{
    // File header, 40-byte info header and eight 4-byte palette entries: the stream starts at byte
    // 86.
    const size_t data_at = 14 + 40 + 8 * 4;
    Bytes b(data_at, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 10, uint32_t(data_at));
    put32(b, 14, 40);
    put32(b, 18, uint32_t(w));
    put32(b, 22, uint32_t(h));
    put16(b, 26, 1);
    put16(b, 28, four ? 4 : 8);
    // Compression 2 is RLE4 and 1 is RLE8. Each has to go with its bit depth, 4 or 8, written just
    // above.
    put32(b, 30, four ? 2 : 1);
    put32(b, 46, 8);
    for (int i = 0; i < 8; ++i) {
        b[54 + size_t(i) * 4] = uint8_t(i * 10);
        b[55 + size_t(i) * 4] = uint8_t(i * 20);
        b[56 + size_t(i) * 4] = uint8_t(i * 30);
    }
    b.insert(b.end(), stream.begin(), stream.end());
    // The file size can only be written once the stream has been appended.
    put32(b, 2, uint32_t(b.size()));
    return b;
}

// Must produce the same colours as the palette in write_rle. Index 2 is red 60, green 40, blue 20
// here, and the bytes 20, 40, 60 there.
Pixel pal8(int i) { return argb(uint8_t(i * 30), uint8_t(i * 20), uint8_t(i * 10)); }

// Rows of palette indexes, top row first.
Surface from_indexes(const std::vector<std::vector<int>>& rows)
{
    // The width comes from the first row, so there must be at least one row and no later row may
    // be longer.
    Surface s(int(rows[0].size()), int(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            s.set_pixel(int(x), int(y), pal8(rows[y][x]));
    return s;
}

// Compares all four channels, alpha included, each within the tolerance. The ASSERT lines leave
// only this helper when the sizes differ; the calling test carries on with its next statement.
void expect_same(const Surface& got, const Surface& want, int tolerance = 0)
{
    ASSERT_EQ(got.width(), want.width());
    ASSERT_EQ(got.height(), want.height());
    int bad = 0;
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) {
            Pixel a = got.pixel(x, y);
            Pixel b = want.pixel(x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                int d = std::abs(int((a >> shift) & 255) - int((b >> shift) & 255));
                // Only the first five differing channels are reported, so a wholly wrong picture
                // does not flood the log. One pixel can use up several of the five. The count goes
                // up only when the tolerance is exceeded, as && skips the rest otherwise.
                if (d > tolerance && bad++ < 5)
                    ADD_FAILURE() << "pixel (" << x << "," << y << "): got " << std::hex << a << " want " << b;
            }
        }
    }
}

// 5x3 (odd width, so rows need padding) in pure colours that every layout stores exactly.
Surface colour_picture()
{
    // Channels of only 0 and 255 survive the scaling to 5 or 6 bits unchanged, which lets the
    // layout tests compare with tolerance 0. Shifting each row by two colours makes the rows
    // differ, so a flipped picture is noticed.
    const Pixel c[] = { argb(255, 0, 0), argb(0, 255, 0), argb(0, 0, 255), argb(255, 255, 255), argb(0, 0, 0), argb(255, 255, 0) };
    Surface s(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            s.set_pixel(x, y, c[(x + 2 * y) % 6]);
    return s;
}

Surface two_colour_picture()
{
    // Eleven pixels at 1 bpp fill one byte and three bits of the next, so both the bit order and
    // the step to a new byte are covered. More than two colours would not fit a 1 bpp palette.
    Surface s(11, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 11; ++x)
            s.set_pixel(x, y, (x * y + x) % 3 ? argb(250, 240, 230) : argb(5, 10, 15));
    return s;
}

// Both sides must be at least 2, as w - 1 and h - 1 are divisors. Neighbouring pixels differ
// little, which keeps the JPEG loss within the tolerances used below.
Surface gradient(int w, int h)
{
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.set_pixel(x, y, argb(uint8_t(x * 255 / (w - 1)), uint8_t(y * 255 / (h - 1)), uint8_t(128 + (x - y) / 4)));
    return s;
}

// Each case writes a picture in one layout and expects exactly the same pixels back, whatever the
// header size or row order. The trace names the case, since the failure lines themselves are
// shared by all of them.
TEST(Bmp, DecodesEveryLayout)
{
    struct Case {
        const char* name;
        BmpSpec spec;
        bool two_colours;
    } cases[] = {
        { "1 bpp", { 40, 1 }, true },
        { "4 bpp", { 40, 4 }, false },
        { "8 bpp", { 40, 8 }, false },
        { "16 bpp 5-5-5", { 40, 16 }, false },
        { "16 bpp bit fields 5-6-5", { 40, 16, 3, false, { 0xF800, 0x07E0, 0x001F } }, false },
        { "24 bpp", { 40, 24 }, false },
        { "32 bpp, fourth byte ignored", { 40, 32 }, false },
        { "32 bpp bit fields, unusual order", { 40, 32, 3, false, { 0x000000FF, 0x0000FF00, 0x00FF0000 } }, false },
        { "24 bpp top-down", { 40, 24, 0, true }, false },
        { "8 bpp top-down", { 40, 8, 0, true }, false },
        { "core header 24 bpp", { 12, 24 }, false },
        { "core header 8 bpp, 3-byte palette", { 12, 8 }, false },
        { "core header 1 bpp", { 12, 1 }, true },
        { "52-byte header with masks", { 52, 16, 3, false, { 0xF800, 0x07E0, 0x001F } }, false },
        { "56-byte header", { 56, 32, 3, false, { 0xFF0000, 0xFF00, 0xFF } }, false },
        { "108-byte header", { 108, 24 }, false },
        { "124-byte header", { 124, 8 }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Surface src = c.two_colours ? two_colour_picture() : colour_picture();
        Bytes b = write_bmp(src, c.spec);
        DecodeResult r = decode_bmp(b);
        ASSERT_TRUE(r) << r.error;
        expect_same(r.image->pixels(), src);
    }
}

// In these streams a pair is a count and a value, while a leading 0 starts an escape: 0 ends the
// line, 1 ends the picture, 2 moves by a delta and 3 or more gives a literal block padded to an
// even length. Rows run from the bottom up. In the delta case 1,3 paints (0, bottom), then 2,1
// moves from column 1 to column 3 one row higher, where 5 is painted.
TEST(Bmp, RleStreams)
{
    struct Case {
        const char* name;
        bool four;
        int w, h;
        Bytes stream;
        std::vector<std::vector<int>> want; // top row first
    } cases[] = {
        { "RLE8 runs and end of line", false, 4, 2, { 4, 1, 0, 0, 2, 2, 2, 3, 0, 1 }, { { 2, 2, 3, 3 }, { 1, 1, 1, 1 } } },
        { "RLE8 literal block with padding", false, 4, 1, { 0, 3, 5, 6, 7, 0, 1, 4, 0, 1 }, { { 5, 6, 7, 4 } } },
        { "RLE8 delta leaves colour 0", false, 4, 3, { 1, 3, 0, 2, 2, 1, 1, 5, 0, 1 }, { { 0, 0, 0, 0 }, { 0, 0, 0, 5 }, { 3, 0, 0, 0 } } },
        { "RLE8 without end mark after the last row", false, 2, 1, { 2, 4, 0, 0 }, { { 4, 4 } } },
        { "RLE4 runs alternate nibbles", true, 5, 1, { 5, 0x12, 0, 1 }, { { 1, 2, 1, 2, 1 } } },
        { "RLE4 literal block", true, 4, 1, { 0, 3, 0x34, 0x50, 1, 0x60, 0, 1 }, { { 3, 4, 5, 6 } } },
        { "RLE4 odd literal, padding to a word", true, 6, 1, { 0, 5, 0x12, 0x34, 0x50, 0, 1, 0x70, 0, 1 }, { { 1, 2, 3, 4, 5, 7 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DecodeResult r = decode_bmp(write_rle(c.w, c.h, c.four, c.stream));
        ASSERT_TRUE(r) << r.error;
        expect_same(r.image->pixels(), from_indexes(c.want));
    }
}

// Each case damages one thing and also expects a matching part of the message, so a file refused
// for some other reason does not count as a pass.
TEST(Bmp, RejectsBrokenAndLyingFiles)
{
    // 54 header bytes and three rows of 16 make 102 bytes. Cutting 4 bytes therefore removes real
    // pixel data and not just the single padding byte of the last stored row.
    const Bytes good = write_bmp(colour_picture(), { 40, 24 });
    const Bytes good8 = write_bmp(colour_picture(), { 40, 8 });
    // Takes the bytes by value, so every edit works on its own copy and the good files stay intact
    // for the next case.
    auto with = [](Bytes b, auto edit) {
        edit(b);
        return b;
    };
    // Some edits need care to reach the intended check. The case with the palette past the end
    // keeps 60 bytes, 6 of the 24 palette bytes, and clears the pixel offset, because the old
    // value 78 would lie past the end as well. The width 0xFFFFFFFB is -5 as a signed number, and
    // the height 0x80000000 has no positive counterpart in 32 bits. The RLE stream that ends early
    // fills one row of two, whereas RleStreams accepts a missing end mark once the last row is
    // full.
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error_part;
    } cases[] = {
        { "empty", {}, "not a BMP" },
        { "not BM", with(good, [](Bytes& b) { b[1] = 'X'; }), "not a BMP" },
        { "cut in the file header", Bytes(good.begin(), good.begin() + 10), "not a BMP" },
        { "cut in the info header", Bytes(good.begin(), good.begin() + 30), "info header" },
        { "unknown header size", with(good, [](Bytes& b) { put32(b, 14, 64); }), "header size" },
        { "pixel data truncated", Bytes(good.begin(), good.end() - 20), "truncated" },
        { "last row short", Bytes(good.begin(), good.end() - 4), "truncated" },
        { "huge width", with(good, [](Bytes& b) { put32(b, 18, 100000); }), "too large" },
        { "huge height", with(good, [](Bytes& b) { put32(b, 22, 0x7FFFFFFF); }), "too large" },
        { "most negative height", with(good, [](Bytes& b) { put32(b, 22, 0x80000000u); }), "too large" },
        { "too many pixels", with(good, [](Bytes& b) { put32(b, 18, 16384); put32(b, 22, 16384); }), "too large" },
        { "width wider than the data", with(good, [](Bytes& b) { put32(b, 18, 4000); }), "truncated" },
        { "zero width", with(good, [](Bytes& b) { put32(b, 18, 0); }), "no pixels" },
        { "negative width", with(good, [](Bytes& b) { put32(b, 18, 0xFFFFFFFB); }), "no pixels" },
        { "zero height", with(good, [](Bytes& b) { put32(b, 22, 0); }), "no pixels" },
        { "pixel offset past the end", with(good, [](Bytes& b) { put32(b, 10, 100000); }), "past the end" },
        { "pixel offset inside the headers", with(good, [](Bytes& b) { put32(b, 10, 20); }), "inside the headers" },
        { "pixel offset leaves too little data", with(good, [](Bytes& b) { put32(b, 10, uint32_t(b.size() - 8)); }), "truncated" },
        { "palette count too large", with(good8, [](Bytes& b) { put32(b, 46, 257); }), "palette of 257" },
        { "palette count past the end", with(Bytes(good8.begin(), good8.begin() + 60), [](Bytes& b) { put32(b, 10, 0); }), "palette" },
        { "unsupported bit depth", with(good, [](Bytes& b) { put16(b, 28, 2); }), "bit depth" },
        { "embedded JPEG", with(good, [](Bytes& b) { put32(b, 30, 4); }), "compression" },
        { "bit fields on 24 bpp", with(good, [](Bytes& b) { put32(b, 30, 3); }), "bit-field" },
        { "RLE8 on 24 bpp", with(good, [](Bytes& b) { put32(b, 30, 1); }), "RLE" },
        { "RLE8 run past the row", write_rle(4, 2, false, { 5, 1, 0, 1 }), "past its row" },
        { "RLE8 run past the picture", write_rle(2, 1, false, { 2, 1, 0, 0, 2, 1, 0, 1 }), "past its row" },
        { "RLE8 literal past the row", write_rle(2, 1, false, { 0, 3, 1, 2, 3, 0, 0, 1 }), "past its row" },
        { "RLE4 run past the row", write_rle(3, 1, true, { 4, 0x11, 0, 1 }), "past its row" },
        { "RLE delta past the picture", write_rle(4, 2, false, { 0, 2, 1, 5, 0, 1 }), "delta" },
        { "RLE delta past the row", write_rle(4, 2, false, { 0, 2, 5, 0, 0, 1 }), "delta" },
        { "RLE stream ends early", write_rle(4, 2, false, { 4, 1, 0, 0 }), "truncated" },
        { "RLE literal cut off", write_rle(4, 1, false, { 0, 4, 1, 2 }), "truncated" },
        { "RLE delta cut off", write_rle(4, 1, false, { 0, 2, 1 }), "truncated" },
        { "RLE top-down", with(write_rle(2, 1, false, { 0, 1 }), [](Bytes& b) { put32(b, 22, uint32_t(-1)); }), "top-down" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DecodeResult r = decode_bmp(c.bytes);
        EXPECT_FALSE(r);
        // A refused file must not leave a partly decoded picture in the result.
        EXPECT_FALSE(r.image);
        EXPECT_NE(r.error.find(c.error_part), std::string::npos) << r.error;
    }
}

TEST(Bmp, PaletteIndexPastTheColoursShowsBlack)
{
    Bytes b = write_bmp(colour_picture(), { 40, 8 });
    // Point the first pixel of the bottom row at index 200 of a 6-colour palette.
    uint32_t data_at = uint32_t(b[10]) | (uint32_t(b[11]) << 8);
    // The first stored row is the bottom one, so this byte belongs to pixel (0, 2). Two bytes of
    // the offset are enough to find it, since the value is 78.
    b[data_at] = 200;
    DecodeResult r = decode_bmp(b);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.image->pixels().pixel(0, 2), argb(0, 0, 0));
}

// JPEG is lossy, so the decoded picture is compared with its source within 12 steps per channel,
// while two decodes of the same picture data have to match exactly.
TEST(Jpeg, DecodesWithinTolerance)
{
    Surface src = gradient(64, 48);
    std::string jpeg = encode_jpeg(src, 95);
    ASSERT_FALSE(jpeg.empty());
    DecodeResult r = decode_jpeg(as_span(jpeg));
    ASSERT_TRUE(r) << r.error;
    expect_same(r.image->pixels(), src, 12);
    EXPECT_EQ(alpha_of(r.image->pixels().pixel(10, 10)), 255);
    // Stray bytes between two segments draw a warning from libjpeg, not a lost picture.
    size_t app0_end = 4 + ((uint8_t(jpeg[4]) << 8) | uint8_t(jpeg[5]));
    // Bytes 4 and 5 hold the length of the first segment, high byte first. It counts itself but
    // not the start marker and segment marker before it, hence the 4: a length of 16 ends the
    // segment at byte 20. The explicit count of 3 is needed because a plain C string would stop at
    // its first zero.
    std::string stray = jpeg.substr(0, app0_end) + std::string("\0\0\0", 3) + jpeg.substr(app0_end);
    DecodeResult warned = decode_jpeg(as_span(stray));
    ASSERT_TRUE(warned) << warned.error;
    expect_same(warned.image->pixels(), src, 12);
    // So does a file whose picture data is complete but whose end marker is missing.
    DecodeResult no_end = decode_jpeg(as_span(jpeg.substr(0, jpeg.size() - 2)));
    ASSERT_TRUE(no_end) << no_end.error;
    // Dropping two bytes removes just the end marker, so no tolerance is needed here.
    // RejectsTruncatedAndBrokenFiles cuts one byte more, into the picture data, and expects a
    // refusal.
    expect_same(no_end.image->pixels(), r.image->pixels());
    // Quality is clamped rather than refused.
    EXPECT_FALSE(encode_jpeg(src, 0).empty());
    EXPECT_FALSE(encode_jpeg(src, 1000).empty());
    EXPECT_TRUE(encode_jpeg(Surface()).empty());
}

std::string tj_compress(const Bytes& pixels, int w, int h, int format, int subsamp)
{
    tjhandle t = tjInitCompress();
    // A null buffer with size 0 makes the library allocate the output. It must be released with
    // tjFree, after the bytes have been copied into the string.
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    int pitch = w * tjPixelSize[format];
    // EXPECT is used because ASSERT needs a function that returns void. The pitch is the exact row
    // length, so the input rows must not be padded.
    EXPECT_EQ(tjCompress2(t, pixels.data(), w, pitch, h, format, &buf, &size, subsamp, 95, 0), 0) << tjGetErrorStr2(t);
    std::string out(reinterpret_cast<char*>(buf), size);
    tjFree(buf);
    tjDestroy(t);
    return out;
}

TEST(Jpeg, GreyAndCmykFiles)
{
    Bytes grey(16 * 8);
    // The first 64 samples are rows 0 to 3 at width 16, so row 1 is in the dark half and row 6 in
    // the light one. The edge runs through the middle of the 8x8 blocks, which is why the checks
    // allow a difference of 4.
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = uint8_t(i < 64 ? 40 : 200);
    DecodeResult g = decode_jpeg(as_span(tj_compress(grey, 16, 8, TJPF_GRAY, TJSAMP_GRAY)));
    ASSERT_TRUE(g) << g.error;
    EXPECT_NEAR(int(g.image->pixels().pixel(3, 1) & 255), 40, 4);
    Pixel p = g.image->pixels().pixel(3, 1);
    // Builds a grey from the lowest channel alone. Equality shows that red and green match it and
    // that the pixel is opaque.
    EXPECT_EQ(p, argb(uint8_t(p), uint8_t(p), uint8_t(p)));
    EXPECT_NEAR(int(g.image->pixels().pixel(3, 6) & 255), 200, 4);

    // Adobe-style inverted CMYK: top half no ink (white), bottom half full cyan.
    Bytes cmyk(16 * 8 * 4, 255);
    // Channel 0 is cyan, and inverted samples mean 0 is full ink. Cyan ink absorbs red, so below
    // the red channel should be near 0 and the other two near 255.
    for (size_t i = 64; i < 128; ++i)
        cmyk[i * 4] = 0;
    DecodeResult c = decode_jpeg(as_span(tj_compress(cmyk, 16, 8, TJPF_CMYK, TJSAMP_444)));
    ASSERT_TRUE(c) << c.error;
    Pixel white = c.image->pixels().pixel(2, 1);
    for (int shift = 0; shift < 24; shift += 8)
        EXPECT_GE(int(white >> shift & 255), 249);
    Pixel cyan = c.image->pixels().pixel(2, 6);
    EXPECT_LE(int(cyan >> 16 & 255), 8);
    EXPECT_GE(int(cyan >> 8 & 255), 247);
    EXPECT_GE(int(cyan & 255), 247);
    EXPECT_EQ(alpha_of(cyan), 255);
}

TEST(Jpeg, RejectsTruncatedAndBrokenFiles)
{
    std::string jpeg = encode_jpeg(gradient(64, 48), 90);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        { "only the start marker", jpeg.substr(0, 4) },
        { "cut in the headers", jpeg.substr(0, 100) },
        { "cut in the picture data", jpeg.substr(0, jpeg.size() * 2 / 3) },
        { "last bytes missing", jpeg.substr(0, jpeg.size() - 40) },
        { "last picture byte missing", jpeg.substr(0, jpeg.size() - 3) },
        { "not a JPEG", "\xFF\xD8\xFF garbage garbage garbage garbage" },
        { "lying size", [&] {
              // The frame header is a 2-byte marker, a 2-byte length and a precision byte, then
              // height and width with the high byte first. Height 48 becomes 0x7F30 = 32560 and
              // width 64 becomes 0x7F40 = 32576, while the picture data stays as small as before.
              std::string s = jpeg;
              size_t sof = s.find("\xFF\xC0");
              s[sof + 5] = '\x7F'; // height 0x7Fxx
              s[sof + 7] = '\x7F'; // width 0x7Fxx: over the pixel limit
              return s;
          }() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DecodeResult r = decode_jpeg(as_span(c.bytes));
        EXPECT_FALSE(r);
        // Only the presence of a message is checked here, not its wording.
        EXPECT_FALSE(r.error.empty());
    }
}

// Writes a PNG with the classic API so that every colour type, depth and interlacing is covered.
// `sample(x, y, channel)` gives each sample at the file's bit depth.
template<class F>
std::string make_png(int w, int h, int color_type, int depth, bool interlace, F sample,
    const std::vector<png_color>& palette = {}, const std::vector<png_byte>& trns = {})
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handlers given, libpng reports a failure by jumping back to this point, so it
    // has to be set before the calls that may fail. The empty string returned then is caught by
    // the ASSERT_FALSE in DecodesEveryColourType.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // The I/O pointer is the output string itself, and libpng appends each piece to it, so the
    // string must stay in place until png_write_end returns.
    png_set_write_fn(png, &out, [](png_structp p, png_bytep d, png_size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(d), n);
    }, nullptr);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), depth, color_type,
        interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    // For a palette file these are alpha values by entry, and entries beyond the list are opaque:
    // { 255, 0 } with three colours makes only the second one transparent.
    if (!trns.empty())
        png_set_tRNS(png, info, trns.data(), int(trns.size()), nullptr);
    png_write_info(png, info);
    int channels = png_get_channels(png, info);
    int bytes = depth == 16 ? 2 : 1;
    // Sized for one full byte or more per sample, which is enough for packed depths too. The rows
    // must start as zeros because packed samples are ORed in.
    std::vector<std::vector<png_byte>> rows(size_t(h), std::vector<png_byte>(size_t(w * channels * bytes + 8)));
    std::vector<png_bytep> ptrs;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < channels; ++c) {
                unsigned v = sample(x, y, c);
                size_t at = size_t((x * channels + c) * bytes);
                if (depth == 16) {
                    // PNG stores 16-bit samples with the high byte first.
                    rows[size_t(y)][at] = png_byte(v >> 8);
                    rows[size_t(y)][at + 1] = png_byte(v);
                } else if (depth == 8) {
                    rows[size_t(y)][at] = png_byte(v);
                } else { // packed samples, one channel
                    // The leftmost sample takes the highest bits. At depth 4 there are 2 samples
                    // per byte, so x = 3 goes to byte 1 with a shift of (2 - 1 - 1) * 4 = 0, the
                    // low nibble.
                    int per = 8 / depth;
                    rows[size_t(y)][size_t(x / per)] |= png_byte(v << ((per - 1 - x % per) * depth));
                }
            }
        }
        ptrs.push_back(rows[size_t(y)].data());
    }
    // Takes all rows at once because an interlaced file is written in several passes over the
    // picture. The row pointers stay valid since the row vectors no longer change size.
    png_write_image(png, ptrs.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(Png, RoundTripKeepsEveryPixelAndAlpha)
{
    Surface src = gradient(37, 21);
    src.set_pixel(0, 0, argb(10, 20, 30, 0));
    src.set_pixel(1, 0, argb(200, 100, 50, 128));
    std::string png = encode_png(src);
    ASSERT_FALSE(png.empty());
    DecodeResult r = decode_png(as_span(png));
    ASSERT_TRUE(r) << r.error;
    // Half transparent pixels must survive exactly. Storing colours multiplied by alpha would lose
    // precision: 200 at alpha 128 rounds to 100, which comes back as 199.
    EXPECT_EQ(r.image->pixels().pixel(1, 0), argb(200, 100, 50, 128));
    EXPECT_EQ(alpha_of(r.image->pixels().pixel(0, 0)), 0);
    expect_same(r.image->pixels(), [&] {
        Surface s = src;
        s.set_pixel(0, 0, r.image->pixels().pixel(0, 0)); // colour under alpha 0 need not survive
        return s;
    }());
    EXPECT_TRUE(encode_png(Surface()).empty());
}

TEST(Png, DecodesEveryColourType)
{
    const int w = 9, h = 7;
    // Peaks at 8 * 28 + 6 * 3 = 242, so the mask never cuts anything off for this size.
    auto grey = [](int x, int y) { return unsigned((x * 28 + y * 3) & 255); };
    // Each case pairs a generated file with a function giving the expected pixel. The RGB 8
    // formula can exceed a byte, 160 + 30 + 80 = 270 in the last corner, but the writer and the
    // expectation both keep the low 8 bits, 14. For 16 bits a value times 257 repeats the byte in
    // both halves, the exact scaling of 0..255 to 0..65535; the tolerance of 1 leaves room for
    // rounding on the way back.
    struct Case {
        const char* name;
        std::string png;
        std::function<Pixel(int, int)> want;
        int tolerance;
    } cases[] = {
        { "RGB 8", make_png(w, h, PNG_COLOR_TYPE_RGB, 8, false, [](int x, int y, int c) { return unsigned(x * 20 + y * 5 + c * 40); }),
            [](int x, int y) { return argb(uint8_t(x * 20 + y * 5), uint8_t(x * 20 + y * 5 + 40), uint8_t(x * 20 + y * 5 + 80)); }, 0 },
        { "RGB 8 interlaced", make_png(w, h, PNG_COLOR_TYPE_RGB, 8, true, [](int x, int y, int c) { return unsigned(x * 20 + y * 5 + c * 40); }),
            [](int x, int y) { return argb(uint8_t(x * 20 + y * 5), uint8_t(x * 20 + y * 5 + 40), uint8_t(x * 20 + y * 5 + 80)); }, 0 },
        { "RGBA 8", make_png(w, h, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, [](int x, int, int c) { return c == 3 ? unsigned(x * 30) : 200u; }),
            [](int x, int) { return argb(200, 200, 200, uint8_t(x * 30)); }, 0 },
        { "grey 8", make_png(w, h, PNG_COLOR_TYPE_GRAY, 8, false, [&](int x, int y, int) { return grey(x, y); }),
            [&](int x, int y) { uint8_t g = uint8_t(grey(x, y)); return argb(g, g, g); }, 0 },
        { "grey 1", make_png(w, h, PNG_COLOR_TYPE_GRAY, 1, false, [](int x, int y, int) { return unsigned((x + y) & 1); }),
            [](int x, int y) { return (x + y) & 1 ? argb(255, 255, 255) : argb(0, 0, 0); }, 0 },
        { "grey and alpha 8", make_png(w, h, PNG_COLOR_TYPE_GRAY_ALPHA, 8, true, [](int x, int, int c) { return c ? unsigned(255 - x) : 90u; }),
            [](int x, int) { return argb(90, 90, 90, uint8_t(255 - x)); }, 0 },
        { "grey 16", make_png(w, h, PNG_COLOR_TYPE_GRAY, 16, false, [&](int x, int y, int) { return grey(x, y) * 257; }),
            [&](int x, int y) { uint8_t g = uint8_t(grey(x, y)); return argb(g, g, g); }, 1 },
        { "RGB 16 interlaced", make_png(w, h, PNG_COLOR_TYPE_RGB, 16, true, [](int x, int, int c) { return unsigned(x * 25 + c * 10) * 257; }),
            [](int x, int) { return argb(uint8_t(x * 25), uint8_t(x * 25 + 10), uint8_t(x * 25 + 20)); }, 1 },
        { "palette 4 with a transparent entry",
            make_png(w, h, PNG_COLOR_TYPE_PALETTE, 4, false, [](int x, int, int) { return unsigned(x % 3); },
                { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 } }, { 255, 0 }),
            [](int x, int) { return x % 3 == 0 ? argb(255, 0, 0) : x % 3 == 1 ? argb(0, 255, 0, 0) : argb(0, 0, 255); }, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.png.empty());
        DecodeResult r = decode_png(as_span(c.png));
        ASSERT_TRUE(r) << r.error;
        Surface want(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                want.set_pixel(x, y, c.want(x, y));
        // Colours are evened out below only where both pictures have alpha 0. If just one of them
        // is transparent, expect_same still reports the difference.
        Surface got = r.image->pixels();
        // A fully transparent pixel's colour is not part of the picture.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (alpha_of(want.pixel(x, y)) == 0 && alpha_of(got.pixel(x, y)) == 0)
                    got.set_pixel(x, y, want.pixel(x, y));
        expect_same(got, want, c.tolerance);
    }
}

TEST(Png, RejectsTruncatedAndBrokenFiles)
{
    std::string png = encode_png(gradient(40, 30));
    auto corrupt = [&](size_t at) {
        std::string s = png;
        // XOR with a nonzero value changes the byte whatever it was, so the damage cannot turn out
        // to be a no-op.
        s[at] = char(s[at] ^ 0x55);
        return s;
    };
    // The offsets follow from the PNG layout: 8 signature bytes, 4 for the chunk length, 4 for its
    // type and 13 of header data put the header checksum at byte 29. Cutting at 20 keeps the width
    // but loses the height.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        { "signature only", png.substr(0, 8) },
        { "cut in the header", png.substr(0, 20) },
        { "cut in the picture data", png.substr(0, png.size() / 2) },
        { "header checksum wrong", corrupt(29) },
        { "picture data damaged", corrupt(png.size() / 2) },
        { "huge width", [&] {
              std::string s = png;
              s[16] = 0x7F; // IHDR width; the checksum no longer matches either
              return s;
          }() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DecodeResult r = decode_png(as_span(c.bytes));
        EXPECT_FALSE(r);
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(Image, FormatComesFromTheBytes)
{
    Surface src = colour_picture();
    Bytes bmp = write_bmp(src, { 40, 24 });
    std::string png = encode_png(src);
    std::string jpeg = encode_jpeg(gradient(8, 8));
    // Only bytes are passed in, with no name or type, so decode_image has to recognise the format
    // by content. The gradient is 8 by 8 to give the JPEG a size different from the other two.
    EXPECT_EQ(decode_image(bmp).image->size(), (Size { 5, 3 }));
    EXPECT_EQ(decode_image(as_span(png)).image->size(), (Size { 5, 3 }));
    EXPECT_EQ(decode_image(as_span(jpeg)).image->size(), (Size { 8, 8 }));

    // A BMP stored under a ".jpg" name (as packs do) decodes as a BMP.
    qxvtest::TempDir tmp { "qxv_image" };
    std::string path = tmp / "bk_1.jpg";
    ASSERT_TRUE(write_file(path, std::string(bmp.begin(), bmp.end())));
    auto bytes = read_file(path);
    ASSERT_TRUE(bytes);
    DecodeResult r = decode_image(as_span(*bytes));
    ASSERT_TRUE(r) << r.error;
    expect_same(r.image->pixels(), src);

    // No bytes, an unsupported signature and half of the 8-byte PNG signature must all fail and
    // not be taken for one of the known formats.
    EXPECT_FALSE(decode_image({}));
    EXPECT_FALSE(decode_image(as_span(std::string("GIF89a........"))));
    EXPECT_FALSE(decode_image(as_span(std::string("\x89PNG"))));
    // A smaller budget refuses before decoding.
    DecodeResult small = decode_image(as_span(jpeg), 63);
    EXPECT_FALSE(small);
    EXPECT_NE(small.error.find("too large"), std::string::npos);
    // The budget counts pixels and includes its limit: the 8 by 8 picture has 64, so 63 refuses it
    // and 64 lets it through.
    EXPECT_TRUE(decode_image(as_span(jpeg), 64));
}

TEST(Image, WritePngGoesThroughTheFileSystem)
{
    qxvtest::TempDir dir { "qxv_image" };
    // A reference into dir, so it is valid only as long as the temporary directory object lives.
    const std::string& tmpl = dir.path();
    Surface src = gradient(30, 20);
    std::string error;
    ASSERT_TRUE(write_png(src, tmpl + "/shot.png", &error)) << error;
    auto bytes = read_file(tmpl + "/shot.png");
    ASSERT_TRUE(bytes);
    DecodeResult r = decode_image(as_span(*bytes));
    ASSERT_TRUE(r) << r.error;
    expect_same(r.image->pixels(), src);
    // The directory does not exist and must not be created on the way; the failure has to reach
    // the caller through the error text.
    EXPECT_FALSE(write_png(src, tmpl + "/missing/shot.png", &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
    EXPECT_FALSE(write_png(Surface(), tmpl + "/empty.png", &error));
}

} // namespace image_test
