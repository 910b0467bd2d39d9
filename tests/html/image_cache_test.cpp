#include "html/image_cache.h"

#include <gtest/gtest.h>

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

} // namespace image_cache_test
