// The BMP reader on hostile bytes. A small pixel budget keeps each input fast; the size checks
// themselves are exercised all the same, since they come before any allocation.
#include "platform/image.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    plat::DecodeResult r = plat::decode_bmp({ data, size }, 1 << 18);
    if (r) {
        const plat::Surface& s = r.image->pixels();
        if (s.width() <= 0 || s.height() <= 0 || int64_t(s.width()) * s.height() > (1 << 18))
            std::abort();
        // Every decoded BMP is opaque.
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (plat::alpha_of(s.pixel(x, y)) != 255)
                    std::abort();
    } else if (r.error.empty()) {
        std::abort();
    }
    return 0;
}
