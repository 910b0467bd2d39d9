/*
 * Paints a small arrow straight into a window's pixels and can take it away again. draw() first
 * calls erase(), clips the arrow to the picture, then saves each row it covers before painting
 * over it. erase() copies those rows back while they still fit the target. m_rect and m_under
 * describe one saved patch and count only while m_drawn is set.
 */
#include "platform/backend/soft_pointer.h"

#include <cstring>

namespace plat {

const char* const SoftPointer::kShape[kRows] = {
    "B",
    "BB",
    "BWB",
    "BWWB",
    "BWWWB",
    "BWWWWB",
    "BWWWWWB",
    "BWWWWWWB",
    "BWWWWWWWB",
    "BWWWWWWWWB",
    "BWWWWWWWWWB",
    "BWWWWWWBBBBB",
    "BWWWBWWB",
    "BWWBBWWB",
    "BWB  BWWB",
    "BB   BWWB",
    "B     BWWB",
    "      BWWB",
    "       BB",
};

namespace {

bool valid(const SoftPointer::Target& t)
{
    // The pitch may exceed the row's pixels (padding) but not fall short: 100 pixels of 4 bytes
    // need at least 400.
    return t.pixels && t.width > 0 && t.height > 0 && t.bytes_per_pixel >= 1 && t.bytes_per_pixel <= 4
        && t.pitch >= t.width * t.bytes_per_pixel;
}

uint8_t* at(const SoftPointer::Target& t, int x, int y)
{
    // Widened before multiplying, so a large picture does not overflow int; x and y must already
    // be inside the picture.
    return t.pixels + size_t(y) * size_t(t.pitch) + size_t(x) * size_t(t.bytes_per_pixel);
}

// A pixel value as the picture keeps it: 16 and 32 bits in the machine's order, 24 bits low byte
// first.
void put(uint8_t* p, uint32_t v, int bytes)
{
    switch (bytes) {
    case 4: std::memcpy(p, &v, 4); break;
    case 2: {
        uint16_t s = uint16_t(v);
        std::memcpy(p, &s, 2);
        break;
    }
    case 1: p[0] = uint8_t(v); break;
    default:
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p[2] = uint8_t(v >> 16);
        break;
    }
}

} // namespace

Rect SoftPointer::erase(const Target& t)
{
    if (!m_drawn)
        return {};
    m_drawn = false;
    // A picture that shrank since keeps only the part of the saved pixels still inside it.
    Rect r = valid(t) ? m_rect.intersect({ 0, 0, t.width, t.height }) : Rect {};
    size_t row_bytes = size_t(m_rect.width()) * size_t(t.bytes_per_pixel);
    // The size differs when the pixel format changed since draw(): 12 pixels a row were saved as
    // 48 bytes at 4 bytes a pixel, but 2 bytes would make 24. Nothing is written back then.
    if (!r.empty() && m_under.size() == row_bytes * size_t(m_rect.height())) {
        for (int y = r.top; y < r.bottom; ++y) {
            const uint8_t* from = m_under.data() + size_t(y - m_rect.top) * row_bytes
                + size_t(r.left - m_rect.left) * size_t(t.bytes_per_pixel);
            std::memcpy(at(t, r.left, y), from, size_t(r.width()) * size_t(t.bytes_per_pixel));
        }
    } else {
        r = {};
    }
    m_under.clear();
    return r;
}

Rect SoftPointer::draw(const Target& t, Point tip)
{
    // The old arrow goes first, or its own pixels would be saved as background where both places
    // overlap.
    Rect changed = erase(t);
    if (!valid(t))
        return changed;
    Rect r = Rect::from_xywh(tip.x, tip.y, kWidth, kRows).intersect({ 0, 0, t.width, t.height });
    if (r.empty())
        return changed;
    size_t bpp = size_t(t.bytes_per_pixel);
    size_t row_bytes = size_t(r.width()) * bpp;
    m_under.resize(row_bytes * size_t(r.height()));
    for (int y = r.top; y < r.bottom; ++y) {
        std::memcpy(m_under.data() + size_t(y - r.top) * row_bytes, at(t, r.left, y), row_bytes);
        const char* row = kShape[y - tip.y];
        size_t len = std::strlen(row);
        for (int x = r.left; x < r.right; ++x) {
            // Counted from the tip, not the clipped edge: with tip.x at -3, the first visible
            // column is 3.
            size_t i = size_t(x - tip.x);
            char c = i < len ? row[i] : ' ';
            if (c == ' ')
                continue;
            put(at(t, x, y), c == 'B' ? t.black : t.white, t.bytes_per_pixel);
        }
    }
    m_rect = r;
    m_drawn = true;
    return changed.unite(r);
}

} // namespace plat
