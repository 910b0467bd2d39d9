#pragma once
// Pieces shared by the picture decoders (image*.cpp); not for use elsewhere.
#include "platform/draw/image.h"

#include <cstdint>
#include <string>

namespace plat::image_codec {

DecodeResult fail(std::string why);
DecodeResult done(Surface pixels);
// Empty when a picture of w x h may be decoded under the limits, else why not.
std::string check_size(int64_t w, int64_t h, int64_t max_pixels, const char* format);
// Empty when `have` bytes of compressed picture data can hold a picture of w x h, which takes at
// least `least` of them (what the format's best compression of its pixels would still need), else
// why not: a few hundred bytes declaring a large picture are refused before its pixels are
// allocated, instead of being decoded into a picture of mostly filler.
std::string check_data(int64_t have, int64_t least, int64_t w, int64_t h, const char* format);

} // namespace plat::image_codec
