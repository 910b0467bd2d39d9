#pragma once
// Pictures: decoded once, shared and never changed afterwards. Whoever shows a picture holds an
// ImageRef; the pixels live as long as any holder.
#include "platform/draw/surface.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace plat {

class Image {
public:
    explicit Image(Surface pixels) : m_pixels(std::move(pixels)) { }
    int width() const { return m_pixels.width(); }
    int height() const { return m_pixels.height(); }
    Size size() const { return { width(), height() }; }
    const Surface& pixels() const { return m_pixels; }

private:
    Surface m_pixels;
};

using ImageRef = std::shared_ptr<const Image>;

// The largest picture any reader accepts (both sides, and the pixel count).
constexpr int kMaxImageSide = 16384;
constexpr int64_t kMaxImagePixels = 64ll * 1024 * 1024;

struct DecodeResult {
    ImageRef image;       // null on failure
    std::string error;    // why it failed, for logs and tests
    explicit operator bool() const { return image != nullptr; }
};

// Decodes JPEG, PNG or BMP from memory; the format is sniffed from the bytes, never from a name.
// Every decoded image is opaque except PNGs with alpha.
DecodeResult decode_image(std::span<const uint8_t> bytes);
DecodeResult decode_jpeg(std::span<const uint8_t> bytes);
DecodeResult decode_png(std::span<const uint8_t> bytes);
DecodeResult decode_bmp(std::span<const uint8_t> bytes);
// The same with a smaller pixel budget (never above kMaxImagePixels), for callers that want to
// refuse big pictures before any pixel memory is taken.
DecodeResult decode_image(std::span<const uint8_t> bytes, int64_t max_pixels);
DecodeResult decode_jpeg(std::span<const uint8_t> bytes, int64_t max_pixels);
DecodeResult decode_png(std::span<const uint8_t> bytes, int64_t max_pixels);
DecodeResult decode_bmp(std::span<const uint8_t> bytes, int64_t max_pixels);

// What a picture's header says, for callers that decode later: the size of a JPEG read from its
// header alone (the picture data is not checked), any other format decoded at once and handed back
// in `image`. `error` is set, and the size empty, when the bytes cannot be a picture we decode.
struct ProbeResult {
    Size size {};
    ImageRef image;    // set for the formats that are decoded while probing
    std::string error;
    explicit operator bool() const { return error.empty(); }
};
ProbeResult probe_image(std::span<const uint8_t> bytes);
ProbeResult probe_jpeg(std::span<const uint8_t> bytes);

// Encodes to PNG (RGBA, 8 bits a channel). Returns false with `error` set on failure.
bool write_png(const Surface& s, const std::string& path, std::string* error = nullptr);
std::string encode_png(const Surface& s);
// JPEG encoding at a quality 1..100 (used by the content generator).
std::string encode_jpeg(const Surface& s, int quality = 90);

} // namespace plat
