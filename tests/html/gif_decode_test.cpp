// GIF pictures: real LZW data from the data tools' encoder, frames written code by code for the
// layout cases (interlace, offsets, transparency, local colours), and broken files.
#include "html/gif_decode.h"
#include "html/image_cache.h"

#include "lib/picture_writer.h"
#include "platform/base/files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace gif_decode_test {

using namespace html;

std::span<const uint8_t> as_bytes(const std::string& s) { return { reinterpret_cast<const uint8_t*>(s.data()), s.size() }; }

void put16(std::string& s, int v)
{
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}

struct Frame {
    int left { 0 }, top { 0 }, w { 0 }, h { 0 };
    bool interlaced { false };
    std::vector<uint32_t> local {};   // empty: none
    int transparent { -1 };
    std::vector<uint8_t> indexes {};  // in file order (pass order when interlaced)
    int min_size { 2 };
};

void put_palette(std::string& s, const std::vector<uint32_t>& colours)   // 4 entries
{
    for (size_t i = 0; i < 4; ++i) {
        uint32_t c = i < colours.size() ? colours[i] : 0;
        s += char((c >> 16) & 0xFF);
        s += char((c >> 8) & 0xFF);
        s += char(c & 0xFF);
    }
}

// LZW data made of literal codes only: a clear code comes before the table would widen them.
std::string literal_lzw(const std::vector<uint8_t>& indexes, int min_size)
{
    const int clear = 1 << min_size, width = min_size + 1;
    std::string bytes;
    uint32_t acc = 0;
    int bits = 0;
    auto code = [&](int c) {
        acc |= uint32_t(c) << bits;
        bits += width;
        while (bits >= 8) {
            bytes += char(acc & 0xFF);
            acc >>= 8;
            bits -= 8;
        }
    };
    int run = 0;
    code(clear);
    for (uint8_t k : indexes) {
        if (run == clear - 2) {
            code(clear);
            run = 0;
        }
        code(k);
        ++run;
    }
    code(clear + 1);
    if (bits > 0)
        bytes += char(acc & 0xFF);
    std::string blocks;
    for (size_t i = 0; i < bytes.size(); i += 255) {
        size_t n = std::min<size_t>(255, bytes.size() - i);
        blocks += char(n);
        blocks += bytes.substr(i, n);
    }
    return blocks + '\0';
}

std::string gif(int sw, int sh, const std::vector<uint32_t>& global, const Frame& f)
{
    std::string s = "GIF89a";
    put16(s, sw);
    put16(s, sh);
    s += char(global.empty() ? 0 : 0x81);   // 4 global colours
    s += '\0';
    s += '\0';
    if (!global.empty())
        put_palette(s, global);
    if (f.transparent >= 0) {
        s += "\x21\xF9\x04\x01";
        s += std::string(2, '\0');
        s += char(f.transparent);
        s += '\0';
    }
    s += "\x21\xFE\x03qxv";   // a comment, skipped
    s += '\0';
    s += ',';
    put16(s, f.left);
    put16(s, f.top);
    put16(s, f.w);
    put16(s, f.h);
    s += char((f.local.empty() ? 0 : 0x81) | (f.interlaced ? 0x40 : 0));
    if (!f.local.empty())
        put_palette(s, f.local);
    s += char(f.min_size);
    s += literal_lzw(f.indexes, f.min_size);
    return s + ';';
}

const uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

TEST(GifDecode, CompressedPicturesRoundTrip)
{
    // Few colours in long runs, and many colours in noise that fills the code table again and again.
    plat::Surface icon(12, 11, plat::argb(255, 255, 255));
    icon.fill({ 2, 5, 10, 6 }, plat::argb(40, 60, 140));
    icon.fill({ 5, 2, 6, 9 }, plat::argb(40, 60, 140));
    plat::Surface noise(300, 120);
    uint32_t seed = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1103515245 + 12345;
            uint8_t v = uint8_t(seed >> 24);
            noise.set_pixel(x, y, plat::argb(v, uint8_t(255 - v), uint8_t(v ^ 0x5A)));
        }
    for (const plat::Surface* s : { &icon, &noise }) {
        std::string bytes = tool::encode_gif(*s);
        ASSERT_FALSE(bytes.empty());
        auto r = decode_page_picture(as_bytes(bytes));
        ASSERT_TRUE(r) << r.error;
        ASSERT_EQ(r.image->size(), (plat::Size { s->width(), s->height() }));
        int wrong = 0;
        for (int y = 0; y < s->height(); ++y)
            for (int x = 0; x < s->width(); ++x)
                wrong += r.image->pixels().pixel(x, y) != s->pixel(x, y);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(GifDecode, FrameLayout)
{
    const std::vector<uint32_t> global { kRed, kGreen, kBlue, kWhite };
    auto colour = [](const plat::DecodeResult& r, int x, int y) { return r.image->pixels().pixel(x, y); };

    // Interlaced rows: file order 0, 8 | 4 | 2, 6 | 1, 3, 5, 7, 9; row k is painted colour k % 4.
    Frame inter { .w = 2, .h = 10, .interlaced = true };
    for (int row : { 0, 8, 4, 2, 6, 1, 3, 5, 7, 9 })
        inter.indexes.insert(inter.indexes.end(), 2, uint8_t(row % 4));
    auto a = decode_gif(as_bytes(gif(2, 10, global, inter)));
    ASSERT_TRUE(a) << a.error;
    const plat::Pixel by_index[] = { plat::argb(255, 0, 0), plat::argb(0, 255, 0), plat::argb(0, 0, 255),
        plat::argb(255, 255, 255) };
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(colour(a, 1, y), by_index[y % 4]) << y;

    // A frame at an offset on a larger screen, with its own colours and a transparent index; the
    // rest of the screen is transparent.
    Frame off { .left = 2, .top = 1, .w = 2, .h = 2, .local = { kBlue, kGreen, kRed, kWhite }, .transparent = 1,
        .indexes = { 0, 1, 2, 3 } };
    auto b = decode_gif(as_bytes(gif(5, 4, global, off)));
    ASSERT_TRUE(b) << b.error;
    EXPECT_EQ(b.image->size(), (plat::Size { 5, 4 }));
    EXPECT_EQ(colour(b, 2, 1), plat::argb(0, 0, 255));   // the local table wins
    EXPECT_EQ(colour(b, 3, 1), plat::kTransparent);
    EXPECT_EQ(colour(b, 2, 2), plat::argb(255, 0, 0));
    EXPECT_EQ(colour(b, 0, 0), plat::kTransparent);

    // A screen that is too small (or zero) grows to hold the frame; a file without any colour
    // table shows black. Literal runs long enough to need several clear codes (code size 8).
    Frame wide { .w = 300, .h = 1 };
    wide.min_size = 8;
    for (int x = 0; x < 300; ++x)
        wide.indexes.push_back(uint8_t(x % 7 == 0 ? 3 : 0));
    auto c = decode_gif(as_bytes(gif(0, 0, {}, wide)));
    ASSERT_TRUE(c) << c.error;
    EXPECT_EQ(c.image->size(), (plat::Size { 300, 1 }));
    EXPECT_EQ(colour(c, 299, 0), plat::argb(0, 0, 0));
}

TEST(GifDecode, BrokenFiles)
{
    const std::vector<uint32_t> global { kRed, kGreen, kBlue, kWhite };
    Frame f { .w = 4, .h = 4 };
    f.indexes.assign(16, 2);
    const std::string good = gif(4, 4, global, f);
    ASSERT_TRUE(decode_gif(as_bytes(good)));

    auto with = [&](size_t at, std::string bytes) { return good.substr(0, at) + bytes + good.substr(at + bytes.size()); };
    const size_t screen = 6, descriptor = good.find(',', 13 + 12), code_size = descriptor + 10;
    ASSERT_EQ(good[code_size], 2);
    struct Case {
        std::string bytes;
        const char* why;   // null: decodes
    };
    const Case cases[] = {
        { "", "not a GIF" },
        { "GIF89a", "not a GIF" },
        { "GIF90a" + good.substr(6), "not a GIF" },
        { good.substr(0, 20), "colour table" },
        { good.substr(0, descriptor + 5), "descriptor" },
        { with(screen, "\xFF\xFF\xFF\xFF"), "too large" },
        { with(descriptor + 5, "\xFF\xFF\xFF\xFF"), "too large" },
        { with(descriptor + 5, std::string(4, '\0')), "empty frame" },
        { with(code_size, std::string(1, '\0')), "code size" },
        { with(code_size, "\x0C"), "code size" },
        { with(code_size + 2, "\xFF\xFF"), "no image data" },       // a table code right after the clear
        { with(descriptor, "\x99"), "unknown block" },
        { good.substr(0, descriptor) + ";", "no image" },
        { good.substr(0, good.size() - 4), nullptr },                 // cut inside the data: what was read
    };
    for (const auto& c : cases) {
        auto r = decode_gif(as_bytes(c.bytes));
        if (!c.why) {
            EXPECT_TRUE(r) << r.error;
            continue;
        }
        EXPECT_FALSE(r) << c.why << " " << &c - cases;
        EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
    }
    // A smaller pixel budget refuses sooner.
    EXPECT_FALSE(decode_gif(as_bytes(good), 15));
}

TEST(GifDecode, PagesReadGifFilesThroughThePictureCache)
{
    qxvtest::TempDir tmp { "qxv_gif" };
    const std::filesystem::path dir = tmp.path();
    std::filesystem::create_directories(dir);
    plat::Surface s(12, 11, plat::argb(10, 20, 30));
    ASSERT_TRUE(plat::write_file((dir / "close.gif").string(), tool::encode_gif(s)));
    ImageCache cache;
    auto img = cache.get((dir / "close.gif").string());
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->pixels().pixel(11, 10), plat::argb(10, 20, 30));
}

} // namespace gif_decode_test
