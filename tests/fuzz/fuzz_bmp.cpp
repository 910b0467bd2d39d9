// The BMP reader on hostile bytes. A small pixel budget keeps each input fast; the size checks
// themselves are exercised all the same, since they come before any allocation.
#include "decode_check.h"

#include "platform/draw/image.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    plat::DecodeResult r = plat::decode_bmp({ data, size }, 1 << 18);
    if (!fuzz::check_decoded(r, 1 << 18))
        return 0;
    // Every decoded BMP is opaque.
    const plat::Surface& s = r.image->pixels();
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (plat::alpha_of(s.pixel(x, y)) != 255)
                std::abort();
    return 0;
}
