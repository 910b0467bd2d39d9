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

} // namespace plat::image_codec
