// Picture decoding entry point: the format comes from the first bytes, never from a file name.
#include "platform/draw/image.h"

#include "platform/draw/image_codec.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace image_codec {

// The null image is what makes the result test false; the text only explains it.
DecodeResult fail(std::string why) { return { nullptr, std::move(why) }; }

DecodeResult done(Surface pixels) { return { std::make_shared<const Image>(std::move(pixels)), {} }; }

// Returns an empty string when the size is acceptable, otherwise the message to hand to fail().
std::string check_size(int64_t w, int64_t h, int64_t max_pixels, const char* format)
{
    std::string dims = std::to_string(w) + "x" + std::to_string(h);
    if (w <= 0 || h <= 0)
        return std::string(format) + " picture has no pixels (" + dims + ")";
    // The side limits are tested first, so w * h is at most 16384 * 16384 and cannot overflow. The
    // min() means a caller's budget can lower the global cap but not raise it: 16384x4096 just
    // fits, 16384x4097 is refused.
    if (w > kMaxImageSide || h > kMaxImageSide || w * h > std::min(max_pixels, kMaxImagePixels))
        return std::string(format) + " picture too large (" + dims + ")";
    return {};
}

std::string check_data(int64_t have, int64_t least, int64_t w, int64_t h, const char* format)
{
    // Exactly `least` bytes is enough; w and h serve only the message.
    if (have >= least)
        return {};
    return std::string(format) + " picture data too short for its size (" + std::to_string(w) + "x" + std::to_string(h)
        + ": " + std::to_string(have) + " bytes, at least " + std::to_string(least) + " needed)";
}

} // namespace image_codec

namespace {

bool starts_with(std::span<const uint8_t> bytes, const char* magic, size_t n)
{
    // The length test must come first, so that memcmp never reads past a short or empty input.
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

} // namespace

DecodeResult decode_image(std::span<const uint8_t> bytes, int64_t max_pixels)
{
    if (starts_with(bytes, "\xFF\xD8\xFF", 3))
        return decode_jpeg(bytes, max_pixels);
    if (starts_with(bytes, "\x89PNG\r\n\x1A\n", 8))
        return decode_png(bytes, max_pixels);
    if (starts_with(bytes, "BM", 2))
        return decode_bmp(bytes, max_pixels);
    return image_codec::fail(bytes.empty() ? "empty picture data" : "unknown picture format");
}

ProbeResult probe_image(std::span<const uint8_t> bytes)
{
    if (starts_with(bytes, "\xFF\xD8\xFF", 3))
        return probe_jpeg(bytes);
    // Without a budget argument this decodes under the full kMaxImagePixels limit, and unknown or
    // empty input gets its error text here too.
    DecodeResult r = decode_image(bytes);
    if (!r)
        return { {}, nullptr, std::move(r.error) };
    return { r.image->size(), r.image, {} };
}

// The second argument selects the budgeted overload, so these forward rather than call themselves.
DecodeResult decode_image(std::span<const uint8_t> bytes) { return decode_image(bytes, kMaxImagePixels); }
DecodeResult decode_jpeg(std::span<const uint8_t> bytes) { return decode_jpeg(bytes, kMaxImagePixels); }
DecodeResult decode_png(std::span<const uint8_t> bytes) { return decode_png(bytes, kMaxImagePixels); }
DecodeResult decode_bmp(std::span<const uint8_t> bytes) { return decode_bmp(bytes, kMaxImagePixels); }

} // namespace plat
