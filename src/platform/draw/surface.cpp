#include "platform/draw/surface.h"

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace plat {

namespace {
// Pictures and window surfaces are large (an 800 x 600 frame is 1.9 MB) and come and go with every
// question. Blocks of 1 MB and more are mapped fresh from the system and given back on release, so a
// long session stays flat instead of keeping the largest heap it ever had; the page faults that
// costs fall mostly on the picture decoding workers and on the first paint of a frame, not on the
// window sizing (hidden windows take no pixels). Smaller blocks stay in the heap, which is trimmed
// only when 32 MB lie free at its top. The threshold is fixed, so the C library does not raise it
// after the first release.
struct AllocatorTuning {
    AllocatorTuning()
    {
        mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
    }
};
const AllocatorTuning allocator_tuning;
}

Surface::Surface(int width, int height, Pixel fill)
    : m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
{
    size_t n = size_t(m_width) * size_t(m_height);
    m_pixels.reserve(n);
    // A block of that size is fresh from the system: its pages are put in place in one call
    // rather than by a page fault for every 4 kB that the fill touches (a frame's first paint
    // took tens of milliseconds of faults on a loaded machine).
    if (n * sizeof(Pixel) >= 1024 * 1024) {
        auto page = uintptr_t(::sysconf(_SC_PAGESIZE));
        auto begin = (uintptr_t(m_pixels.data()) + page - 1) & ~(page - 1);
        auto end = uintptr_t(m_pixels.data() + n) & ~(page - 1);
        if (end > begin)
            ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
    }
    m_pixels.assign(n, fill);
}

void Surface::resize(int width, int height, Pixel fill)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_width && height == m_height)
        return;
    Surface next(width, height, fill);
    next.copy_from(*this, bounds(), { 0, 0 });
    *this = std::move(next);
}

namespace {
// Fills n pixels with p: a few pixels one by one, then copies of what is filled, doubling (a
// pixel at a time is a store for every pixel; the copies move a cache line or more at once).
void fill_pixels(Pixel* to, size_t n, Pixel p)
{
    constexpr size_t kOneByOne = 16;
    size_t done = std::min(n, kOneByOne);
    std::fill(to, to + done, p);
    while (done < n) {
        size_t more = std::min(done, n - done);
        std::memcpy(to + done, to, more * sizeof(Pixel));
        done += more;
    }
}
}

void scan_pixels(const Pixel* p, size_t n, Pixel& all, Pixel& any)
{
    // Four pixels to a round in two words, so the loop is not a step for every pixel.
    uint64_t and0 = ~uint64_t(0), and1 = ~uint64_t(0), or0 = 0, or1 = 0;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        uint64_t w0, w1;
        std::memcpy(&w0, p + i, sizeof w0);
        std::memcpy(&w1, p + i + 2, sizeof w1);
        and0 &= w0;
        and1 &= w1;
        or0 |= w0;
        or1 |= w1;
    }
    uint64_t a = and0 & and1, o = or0 | or1;
    all = Pixel(a) & Pixel(a >> 32);
    any = Pixel(o) | Pixel(o >> 32);
    for (; i < n; ++i) {
        all &= p[i];
        any |= p[i];
    }
}

void Surface::fill(const Rect& r, Pixel p)
{
    Rect c = r.intersect(bounds());
    if (c.empty())
        return;
    // The first row is filled, the others are copies of it.
    size_t n = size_t(c.width());
    Pixel* first = row(c.top) + c.left;
    fill_pixels(first, n, p);
    for (int y = c.top + 1; y < c.bottom; ++y)
        std::memcpy(row(y) + c.left, first, n * sizeof(Pixel));
}

namespace {
// Clips a copy of `from` (in src) to `to` (in dst) against both surfaces.
bool clip_copy(const Rect& src_bounds, const Rect& dst_bounds, Rect& from, Point& to)
{
    Rect f = from.intersect(src_bounds);
    if (f.empty())
        return false;
    to = to + Point { f.left - from.left, f.top - from.top };
    Rect d = Rect::from_xywh(to.x, to.y, f.width(), f.height()).intersect(dst_bounds);
    if (d.empty())
        return false;
    f = Rect::from_xywh(f.left + (d.left - to.x), f.top + (d.top - to.y), d.width(), d.height());
    from = f;
    to = d.top_left();
    return true;
}
}

void Surface::copy_from(const Surface& src, const Rect& from_rect, Point to)
{
    Rect from = from_rect;
    if (!clip_copy(src.bounds(), bounds(), from, to))
        return;
    if (&src == this && from.top < to.y) {
        for (int y = from.height() - 1; y >= 0; --y)
            std::memmove(row(to.y + y) + to.x, src.row(from.top + y) + from.left, size_t(from.width()) * 4);
        return;
    }
    for (int y = 0; y < from.height(); ++y)
        std::memmove(row(to.y + y) + to.x, src.row(from.top + y) + from.left, size_t(from.width()) * 4);
}

void Surface::blend_from(const Surface& src, const Rect& from_rect, Point to)
{
    Rect from = from_rect;
    if (!clip_copy(src.bounds(), bounds(), from, to))
        return;
    for (int y = 0; y < from.height(); ++y) {
        const Pixel* s = src.row(from.top + y) + from.left;
        Pixel* d = row(to.y + y) + to.x;
        // Window surfaces are mostly opaque rows (pictures, filled backgrounds) or untouched
        // transparent ones: both are settled for the whole row at once.
        Pixel all = 0, any = 0;
        scan_pixels(s, size_t(from.width()), all, any);
        if ((all >> 24) == 255) {
            std::memcpy(d, s, size_t(from.width()) * sizeof(Pixel));
            continue;
        }
        if ((any >> 24) == 0)
            continue;
        for (int x = 0; x < from.width(); ++x) {
            Pixel p = s[x];
            uint32_t a = p >> 24;
            if (a == 255) {
                d[x] = p;
            } else if (a != 0) {
                Pixel q = d[x];
                uint32_t ia = 255 - a;
                uint32_t r = (((p >> 16) & 255) * a + ((q >> 16) & 255) * ia) / 255;
                uint32_t g = (((p >> 8) & 255) * a + ((q >> 8) & 255) * ia) / 255;
                uint32_t b = ((p & 255) * a + (q & 255) * ia) / 255;
                uint32_t qa = q >> 24;
                uint32_t oa = a + qa * ia / 255;
                d[x] = (oa << 24) | (r << 16) | (g << 8) | b;
            }
        }
    }
}

} // namespace plat
