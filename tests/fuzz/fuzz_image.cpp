// All three picture decoders behind the format sniffer, plus each decoder on bytes meant for
// another (their own signature checks must hold).
#include "platform/image.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr int64_t kBudget = 1 << 18;
    std::span<const uint8_t> bytes { data, size };
    plat::DecodeResult r = plat::decode_image(bytes, kBudget);
    if (r) {
        const plat::Surface& s = r.image->pixels();
        if (s.width() <= 0 || s.height() <= 0 || int64_t(s.width()) * s.height() > kBudget)
            std::abort();
    } else if (r.error.empty()) {
        std::abort();
    }
    if (size > 0 && (data[0] & 3) == 0) {
        plat::decode_jpeg(bytes, kBudget);
        plat::decode_png(bytes, kBudget);
        plat::decode_bmp(bytes, kBudget);
    }
    return 0;
}
