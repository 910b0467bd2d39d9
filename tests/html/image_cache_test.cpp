#include "html/gif_decode.h"
#include "html/image_cache.h"
#include "platform/draw/image.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <png.h>
#include <zlib.h>
#include <vector>

namespace image_cache_test {

using namespace html;

TEST(ImageCache, ScalingKeepsColoursAndAlpha)
{
    plat::Surface src(2, 1);
    src.set_pixel(0, 0, plat::argb(255, 0, 0));
    src.set_pixel(1, 0, plat::kTransparent);
    plat::Surface out = scale_surface(src, { 4, 2 });
    ASSERT_EQ(out.width(), 4);
    ASSERT_EQ(out.height(), 2);
    EXPECT_EQ(out.pixel(0, 0), plat::argb(255, 0, 0));
    EXPECT_EQ(plat::alpha_of(out.pixel(3, 1)), 0);
    // Half-way pixels fade out without darkening towards the transparent neighbour.
    plat::Pixel mid = out.pixel(1, 0);
    EXPECT_GT(plat::alpha_of(mid), 100);
    EXPECT_LT(plat::alpha_of(mid), 255);
    EXPECT_EQ(mid & 0xFFFFFF, 0xFF0000u);
    EXPECT_TRUE(scale_surface(src, { 0, 5 }).empty());
}

TEST(ImageCache, MissingPicturesStayMissingAndSizesAreBounded)
{
    ImageCache cache;
    EXPECT_EQ(cache.get("/nonexistent/qxv/a.png"), nullptr);
    EXPECT_EQ(cache.get("/nonexistent/qxv/a.png"), nullptr);
    std::string tick = std::string(QXV_TEST_DATA) + "/html/img/img_r.png";
    auto img = cache.get(tick);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(cache.scaled(tick, { 16, 16 }), img);   // its own size: the picture itself
    auto big = cache.scaled(tick, { 32, 32 });
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->width(), 32);
    EXPECT_EQ(cache.scaled(tick, { 32, 32 }), big);   // kept
    EXPECT_EQ(cache.scaled(tick, { 100000, 100000 }), nullptr);
    EXPECT_EQ(cache.scaled(tick, { -1, 4 }), nullptr);
}

// A black RGBA PNG of w x h, packed as tightly as zlib packs it (8192 x 8192 makes 261 KB).
std::string black_png(int w, int h)
{
    std::string out;
    std::vector<png_byte> row(size_t(w) * 4);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, [](png_structp p, png_bytep d, png_size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(d), n);
    }, nullptr);
    // Runs of one byte are what zlib's run-length strategy packs best, and fastest.
    png_set_compression_level(png, 9);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y)
        png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::span<const uint8_t> bytes_of(const std::string& s) { return { reinterpret_cast<const uint8_t*>(s.data()), s.size() }; }

// A page shows its pictures in a pane, which is at most the screen: a picture past 4096 x 4096
// pixels is refused before its pixels are allocated, whatever else may decode it. And a picture
// whose compressed data is too short for the size its header declares (a few hundred bytes for a
// picture of 64 MB) is refused by the decoders themselves, before they allocate.
TEST(ImageCache, PagePicturesAreBoundedByAPaneAndShortDataByItsSize)
{
    qxvtest::TempDir dir;
    const std::string huge = black_png(8192, 8192);
    ASSERT_GT(huge.size(), 200000u);
    ASSERT_LT(huge.size(), 300000u);
    ASSERT_TRUE(qxvtest::write_bytes(dir / "huge.png", huge));
    ImageCache cache;
    EXPECT_EQ(cache.get(dir / "huge.png"), nullptr);
    plat::DecodeResult r = decode_page_picture(bytes_of(huge));
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("too large (8192x8192)"), std::string::npos) << r.error;

    // A picture a pane can show in full still shows.
    const std::string fits = black_png(2000, 1500);
    ASSERT_TRUE(qxvtest::write_bytes(dir / "fits.png", fits));
    auto shown = cache.get(dir / "fits.png");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->size(), (plat::Size { 2000, 1500 }));

    // Declared sizes over data too short for them: a PNG of 4000 x 4000 cut to 228 bytes, and a
    // JPEG of 8 x 8 pixels whose header is made to say 4000 x 4000.
    std::string cut_png = black_png(4000, 4000).substr(0, 228);
    std::string jpeg = plat::encode_jpeg(plat::Surface(8, 8));
    size_t sof = jpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    for (size_t at : { sof + 5, sof + 7 }) {
        jpeg[at] = char(4000 >> 8);
        jpeg[at + 1] = char(4000 & 0xFF);
    }
    for (const std::string* bytes : { &cut_png, &jpeg }) {
        for (plat::DecodeResult d : { plat::decode_image(bytes_of(*bytes)), decode_page_picture(bytes_of(*bytes)) }) {
            EXPECT_FALSE(d);
            EXPECT_NE(d.error.find("data too short for its size (4000x4000"), std::string::npos) << d.error;
        }
    }
}

} // namespace image_cache_test
