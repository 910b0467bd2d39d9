#pragma once
// Picture files the content generator writes: JPEG and PNG through the platform's encoders, and the
// two formats it has no encoder for, 24-bit BMP (the splash picture) and GIF (two report icons).
#include "platform/draw/surface.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tool {

// A 24-bit bottom-up BMP with the 40-byte header; alpha is dropped.
std::string encode_bmp(const plat::Surface& s);
// A GIF89a of the surface's colours (at most 256 distinct RGB values; alpha is dropped). Returns an
// empty string when the picture has more colours than that.
std::string encode_gif(const plat::Surface& s);
// By the name's extension (.jpg, .png, .bmp, .gif, case-insensitive); empty for any other name.
std::string encode_for_name(std::string_view name, const plat::Surface& s, int jpeg_quality = 90);

// A picture to draw and encode, named by its file name (which also picks the format).
struct PictureJob {
    std::string name;
    std::function<plat::Surface()> paint;
    int jpeg_quality { 90 };
};

struct EncodedPicture {
    std::string name;
    std::string bytes;
};

// Draws and encodes every job on `threads` threads (0: one per core); the result is in job order.
// Throws std::runtime_error when a picture cannot be encoded.
std::vector<EncodedPicture> render_pictures(const std::vector<PictureJob>& jobs, int threads = 0);

} // namespace tool
