#pragma once
// The pictures a view shows, decoded once per file and, when a page asks for another size, scaled
// once per size. A file that is missing or does not decode is remembered as missing.
#include "platform/draw/image.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace html {

class ImageCache {
public:
    // Files larger than this are not read.
    static constexpr size_t kMaxFileBytes = 32u << 20;
    // Scaled copies kept at once (pixels); a page asking for many sizes empties the store.
    static constexpr int64_t kMaxScaledStore = 64ll << 20;

    plat::ImageRef get(const std::string& path);
    // The picture scaled to `size` (smoothly); the picture itself when the size is its own.
    plat::ImageRef scaled(const std::string& path, plat::Size size);
    void clear();

private:
    std::map<std::string, plat::ImageRef> m_images;
    std::map<std::pair<std::string, std::pair<int, int>>, plat::ImageRef> m_scaled;
    int64_t m_scaled_pixels { 0 };
};

// Bilinear scaling with alpha; an empty size gives an empty picture.
plat::Surface scale_surface(const plat::Surface& src, plat::Size size);

} // namespace html
