// All three picture decoders behind the format sniffer, plus each decoder on bytes meant for
// another (their own signature checks must hold).
#include "decode_check.h"

#include "platform/draw/image.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The limit the program decodes pictures at (page pictures and the picture store).
    constexpr int64_t kBudget = plat::kMaxImagePixels;
    std::span<const uint8_t> bytes { data, size };
    fuzz::check_decoded(plat::decode_image(bytes, kBudget), kBudget);
    if (size > 0 && (data[0] & 3) == 0) {
        plat::decode_jpeg(bytes, kBudget);
        plat::decode_png(bytes, kBudget);
        plat::decode_bmp(bytes, kBudget);
    }
    return 0;
}
