// The page view's GIF reader on hostile bytes: a picture within the budget, or a reason.
#include "decode_check.h"

#include "html/gif_decode.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The limit the program decodes pictures at (page pictures and the picture store).
    constexpr int64_t kBudget = plat::kMaxImagePixels;
    fuzz::check_decoded(html::decode_gif({ data, size }, kBudget), kBudget);
    return 0;
}
