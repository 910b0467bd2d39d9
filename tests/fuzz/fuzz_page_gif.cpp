// The page view's GIF reader on hostile bytes: a picture within a page's budget, or a reason.
#include "decode_check.h"

#include "html/gif_decode.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The limit the program decodes page pictures at, and what a page reads through it.
    constexpr int64_t kBudget = html::kMaxPagePicturePixels;
    fuzz::check_decoded(html::decode_gif({ data, size }, kBudget), kBudget);
    fuzz::check_decoded(html::decode_page_picture({ data, size }), kBudget);
    return 0;
}
