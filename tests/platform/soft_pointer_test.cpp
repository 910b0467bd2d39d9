// The arrow drawn in place of a pointer the program cannot move: its shape over the picture, the
// picture kept underneath, and the edges of the picture.
#include "platform/backend/soft_pointer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace soft_pointer_test {

using namespace plat;

// A picture with a padded row (pitch wider than its pixels), each pixel a different value.
struct Picture {
    int width;
    int height;
    int bpp;
    int pitch;
    std::vector<uint8_t> bytes;

    Picture(int w, int h, int b)
        : width(w)
        , height(h)
        , bpp(b)
        , pitch(w * b + 5)
        , bytes(size_t(pitch) * size_t(h))
    {
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = uint8_t(i * 7 + 3);
    }
    SoftPointer::Target target() { return { bytes.data(), pitch, width, height, bpp, 0x00000000, 0x00FFFFFF }; }
    // The pixel's bytes as a number, low byte first.
    uint32_t at(int x, int y) const
    {
        uint32_t v = 0;
        std::memcpy(&v, bytes.data() + size_t(y) * size_t(pitch) + size_t(x) * size_t(bpp), size_t(bpp));
        return v;
    }
};

uint32_t low_bytes(uint32_t v, int bpp) { return bpp == 4 ? v : v & ((1u << (8 * bpp)) - 1); }

// Every pixel of the arrow drawn at tip is black or white as its shape says; the others are as in
// `before`.
void ExpectArrow(const Picture& p, const Picture& before, Point tip)
{
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            int ax = x - tip.x, ay = y - tip.y;
            char c = ' ';
            if (ay >= 0 && ay < SoftPointer::kRows && ax >= 0 && size_t(ax) < std::strlen(SoftPointer::kShape[ay]))
                c = SoftPointer::kShape[ay][ax];
            uint32_t want = c == 'B' ? 0 : c == 'W' ? low_bytes(0x00FFFFFF, p.bpp) : before.at(x, y);
            ASSERT_EQ(p.at(x, y), want) << "pixel (" << x << "," << y << ") of the arrow at (" << tip.x << "," << tip.y << ")";
        }
}

TEST(SoftPointer, DrawsItsShapeAndPutsThePictureBackByteForByte)
{
    struct Case {
        Point tip;
        Rect touched; // what draw reports
    };
    // Inside, over each edge, and wholly outside the 40 x 30 picture.
    const Case cases[] = {
        { { 5, 4 }, Rect::from_xywh(5, 4, SoftPointer::kWidth, SoftPointer::kRows) },
        { { -3, -7 }, { 0, 0, 9, 12 } },
        { { 34, 20 }, { 34, 20, 40, 30 } },
        { { 40, 5 }, {} },
        { { -12, 0 }, {} },
    };
    for (int bpp : { 4, 3, 2 }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << bpp << " bytes a pixel, tip (" << c.tip.x << "," << c.tip.y << ")");
            Picture p(40, 30, bpp);
            const Picture before = p;
            SoftPointer arrow;
            EXPECT_EQ(arrow.draw(p.target(), c.tip), c.touched);
            EXPECT_EQ(arrow.drawn(), !c.touched.empty());
            ExpectArrow(p, before, c.tip);
            EXPECT_EQ(arrow.erase(p.target()), c.touched);
            EXPECT_EQ(p.bytes, before.bytes) << "the picture (its row padding too) is not as it was";
            EXPECT_TRUE(arrow.erase(p.target()).empty()) << "a second erase wrote again";
        }
    }
}

// The owner's order: the arrow moves (its old place comes back), new pixels go in under it (erase,
// write, draw), and at the end the picture holds the new pixels, not the ones the arrow first saved.
TEST(SoftPointer, MovesAndKeepsPixelsWrittenUnderIt)
{
    Picture p(60, 40, 4);
    const Picture first = p;
    SoftPointer arrow;
    arrow.draw(p.target(), { 2, 2 });
    EXPECT_EQ(arrow.draw(p.target(), { 20, 10 }), (Rect { 2, 2, 20 + SoftPointer::kWidth, 10 + SoftPointer::kRows }));
    ExpectArrow(p, first, { 20, 10 });

    arrow.erase(p.target());
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            std::memset(p.bytes.data() + size_t(y) * size_t(p.pitch) + size_t(x) * 4, 0x42, 4);
    const Picture written = p;
    arrow.draw(p.target(), { 20, 10 });
    ExpectArrow(p, written, { 20, 10 });
    arrow.erase(p.target());
    EXPECT_EQ(p.bytes, written.bytes);
}

// A window that shrank under the arrow: the erase stays inside the new picture; a picture replaced
// whole is not written at all.
TEST(SoftPointer, ErasesOnlyInsideAPictureThatShrankOrWasReplaced)
{
    Picture p(50, 50, 4);
    SoftPointer arrow;
    arrow.draw(p.target(), { 30, 30 });
    Picture small(35, 35, 4);
    const Picture small_before = small;
    EXPECT_EQ(arrow.erase(small.target()), (Rect { 30, 30, 35, 35 }));
    for (int y = 0; y < 35; ++y)
        for (int x = 0; x < 35; ++x)
            if (x < 30 || y < 30) {
                ASSERT_EQ(small.at(x, y), small_before.at(x, y));
            }

    arrow.draw(p.target(), { 1, 1 });
    arrow.forget();
    Picture fresh(50, 50, 4);
    const Picture fresh_before = fresh;
    EXPECT_TRUE(arrow.erase(fresh.target()).empty());
    EXPECT_EQ(fresh.bytes, fresh_before.bytes);
}

} // namespace soft_pointer_test
