#pragma once
// What every picture reader owes hostile bytes: a picture of a real size within the pixel budget,
// or a failure that says why. Anything else ends the run.
#include "platform/draw/image.h"

#include <cstdint>
#include <cstdlib>

namespace fuzz {

// True when r holds a picture.
inline bool check_decoded(const plat::DecodeResult& r, int64_t budget)
{
    if (!r) {
        if (r.error.empty())
            std::abort();
        return false;
    }
    const plat::Surface& s = r.image->pixels();
    if (s.width() <= 0 || s.height() <= 0 || int64_t(s.width()) * s.height() > budget)
        std::abort();
    return true;
}

} // namespace fuzz
