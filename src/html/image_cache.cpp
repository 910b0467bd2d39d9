/*
 * Keeps decoded pictures by path and resized copies by path and size, so repeated requests cost a
 * lookup. A scaled request first goes through the plain one, then resamples its pixels if no copy
 * of that size is stored. Stored entries are not compared with the file again, so a changed file
 * shows only after the cache is cleared.
 */
#include "html/image_cache.h"

#include "html/gif_decode.h"
#include "platform/base/files.h"

#include <algorithm>
#include <cmath>

namespace html {

namespace {

// Scaled copies are bounded too: a page may ask for any size.
constexpr int64_t kMaxScaledPixels = 16ll * 1024 * 1024;

} // namespace

plat::ImageRef ImageCache::get(const std::string& path)
{
    auto it = m_images.find(path);
    if (it != m_images.end())
        return it->second;
    plat::ImageRef image;
    if (auto found = plat::resolve_path(path)) {
        if (auto bytes = plat::read_file(*found, kMaxFileBytes)) {
            auto r = decode_page_picture(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
            image = r.image;
        }
    }
    // Stored even when null, so a missing or undecodable file is not tried again until clear().
    m_images.emplace(path, image);
    return image;
}

plat::ImageRef ImageCache::scaled(const std::string& path, plat::Size size)
{
    plat::ImageRef image = get(path);
    if (!image || (image->width() == size.cx && image->height() == size.cy))
        return image;
    // The product is taken in 64 bits so that a huge requested size cannot overflow before it is
    // compared.
    if (size.cx <= 0 || size.cy <= 0 || int64_t(size.cx) * size.cy > kMaxScaledPixels)
        return nullptr;
    auto key = std::make_pair(path, std::make_pair(size.cx, size.cy));
    auto it = m_scaled.find(key);
    if (it != m_scaled.end())
        return it->second;
    auto out = std::make_shared<const plat::Image>(scale_surface(image->pixels(), size));
    int64_t pixels = int64_t(size.cx) * size.cy;
    // The whole store is dropped rather than single copies. One copy is at most 16M pixels against
    // a store of 64M, so the new one fits after emptying.
    if (m_scaled_pixels + pixels > kMaxScaledStore) {
        m_scaled.clear();
        m_scaled_pixels = 0;
    }
    m_scaled.emplace(key, out);
    m_scaled_pixels += pixels;
    return out;
}

void ImageCache::clear()
{
    m_images.clear();
    m_scaled.clear();
    m_scaled_pixels = 0;
}

plat::Surface scale_surface(const plat::Surface& src, plat::Size size)
{
    if (size.cx <= 0 || size.cy <= 0 || src.empty())
        return plat::Surface();
    plat::Surface dst(size.cx, size.cy);
    const double sx = double(src.width()) / size.cx, sy = double(src.height()) / size.cy;
    for (int y = 0; y < size.cy; ++y) {
        // Pixel centres are matched, hence the halves, and the clamp holds edge samples inside the
        // source. Scaling 2 pixels to 4 samples at 0, 0.25, 0.75 and 1.
        double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, double(src.height() - 1));
        int y0 = int(fy), y1 = std::min(y0 + 1, src.height() - 1);
        double wy = fy - y0;
        plat::Pixel* out = dst.row(y);
        for (int x = 0; x < size.cx; ++x) {
            double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, double(src.width() - 1));
            int x0 = int(fx), x1 = std::min(x0 + 1, src.width() - 1);
            double wx = fx - x0;
            plat::Pixel p[4] = { src.row(y0)[x0], src.row(y0)[x1], src.row(y1)[x0], src.row(y1)[x1] };
            double w[4] = { (1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy };
            // Premultiplied, so transparent neighbours do not darken the edges.
            double a = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                double pa = (p[k] >> 24) / 255.0 * w[k];
                a += pa;
                r += ((p[k] >> 16) & 0xFF) * pa;
                g += ((p[k] >> 8) & 0xFF) * pa;
                b += (p[k] & 0xFF) * pa;
            }
            // Nothing visible contributes, and dividing by a zero alpha below must be avoided.
            if (a <= 0) {
                out[x] = 0;
                continue;
            }
            auto c = [](double v) { return uint8_t(std::clamp(std::lround(v), 0l, 255l)); };
            // Dividing by the summed alpha undoes the premultiplying. Opaque red halfway to a
            // transparent pixel gives a = 0.5 and r = 127.5, so red stays 255 and alpha becomes
            // 128.
            out[x] = plat::argb(c(r / a), c(g / a), c(b / a), c(a * 255));
        }
    }
    return dst;
}

} // namespace html
