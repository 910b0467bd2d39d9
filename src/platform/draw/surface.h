#pragma once
// A block of 32-bit pixels (0xAARRGGBB, rows top to bottom, no padding).
#include "platform/base/color.h"
#include "platform/base/geometry.h"

#include <cstddef>
#include <vector>

namespace plat {

// The AND and the OR of the bits of n pixels: whether a run is opaque throughout (all's alpha is
// 255) or transparent throughout (any's alpha is 0), two pixels to a step.
void scan_pixels(const Pixel* p, size_t n, Pixel& all, Pixel& any);

class Surface {
public:
    Surface() = default;
    Surface(int width, int height, Pixel fill = kTransparent);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Rect bounds() const { return { 0, 0, m_width, m_height }; }
    bool empty() const { return m_width <= 0 || m_height <= 0; }

    Pixel* row(int y) { return m_pixels.data() + size_t(y) * size_t(m_width); }
    const Pixel* row(int y) const { return m_pixels.data() + size_t(y) * size_t(m_width); }
    Pixel pixel(int x, int y) const { return bounds().contains({ x, y }) ? row(y)[x] : kTransparent; }
    void set_pixel(int x, int y, Pixel p)
    {
        if (bounds().contains({ x, y }))
            row(y)[x] = p;
    }
    Pixel* data() { return m_pixels.data(); }
    const Pixel* data() const { return m_pixels.data(); }

    // New size; the overlapping part keeps its pixels, the rest becomes `fill`.
    void resize(int width, int height, Pixel fill = kTransparent);
    // Fills r (clipped to the surface).
    void fill(const Rect& r, Pixel p);
    // Copies src's rectangle from_rect to (to.x, to.y), clipped on both sides. Plain copy: alpha too.
    void copy_from(const Surface& src, const Rect& from_rect, Point to);
    // Copies like copy_from but leaves destination pixels alone where src is transparent; partly
    // transparent source pixels are blended over the destination.
    void blend_from(const Surface& src, const Rect& from_rect, Point to);

private:
    int m_width { 0 };
    int m_height { 0 };
    std::vector<Pixel> m_pixels;
};

} // namespace plat
