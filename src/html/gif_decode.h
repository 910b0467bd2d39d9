#pragma once
// GIF pictures for pages (the reports' fold icons are GIFs): the first frame of a GIF87a or GIF89a
// file on its logical screen, with its transparent colour. Every other picture format goes through
// the platform's decoders.
#include "platform/draw/image.h"

#include <cstdint>
#include <span>

namespace html {

// Fails with a reason on anything malformed; a frame whose data stops early keeps what was decoded
// (the rest is transparent), as browsers show it.
plat::DecodeResult decode_gif(std::span<const uint8_t> bytes, int64_t max_pixels = plat::kMaxImagePixels);

// What a page's <img>, image input or background reads: GIF by its signature, else the platform.
plat::DecodeResult decode_page_picture(std::span<const uint8_t> bytes);

} // namespace html
