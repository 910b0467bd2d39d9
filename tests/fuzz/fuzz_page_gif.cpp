// The page view's GIF reader on hostile bytes: a picture within the budget, or a reason.
#include "html/gif_decode.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr int64_t kBudget = 1 << 18;
    plat::DecodeResult r = html::decode_gif({ data, size }, kBudget);
    if (r) {
        const plat::Surface& s = r.image->pixels();
        if (s.width() <= 0 || s.height() <= 0 || int64_t(s.width()) * s.height() > kBudget)
            std::abort();
    } else if (r.error.empty()) {
        std::abort();
    }
    return 0;
}
