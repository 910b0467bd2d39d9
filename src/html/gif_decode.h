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

// The largest picture a page shows: a pane is at most the screen, and a page's picture is shown
// in a pane (scaled down when the page gives it a smaller size). Larger ones are refused before
// any of their pixels are allocated.
constexpr int64_t kMaxPagePicturePixels = 4096ll * 4096;

// What a page's <img>, image input or background reads: GIF by its signature, else the platform;
// at most kMaxPagePicturePixels.
plat::DecodeResult decode_page_picture(std::span<const uint8_t> bytes);

} // namespace html
