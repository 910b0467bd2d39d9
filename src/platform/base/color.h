#pragma once
// Colours. Pixels are 32-bit 0xAARRGGBB; alpha 0 marks a pixel nobody has painted yet (a window's
// surface starts that way, so what lies below shows through). The program's own colour values
// are COLORREFs, 0x00BBGGRR, as the window system spells them (red is 0x0000FF).
#include <cstdint>

namespace plat {

using Pixel = uint32_t;
using ColorRef = uint32_t;

constexpr Pixel kTransparent = 0;

constexpr Pixel argb(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
{
    return (Pixel(a) << 24) | (Pixel(r) << 16) | (Pixel(g) << 8) | Pixel(b);
}
constexpr ColorRef rgb(uint8_t r, uint8_t g, uint8_t b) { return ColorRef(r) | (ColorRef(g) << 8) | (ColorRef(b) << 16); }
constexpr uint8_t red_of(ColorRef c) { return uint8_t(c); }
constexpr uint8_t green_of(ColorRef c) { return uint8_t(c >> 8); }
constexpr uint8_t blue_of(ColorRef c) { return uint8_t(c >> 16); }
constexpr Pixel to_pixel(ColorRef c) { return argb(red_of(c), green_of(c), blue_of(c)); }
constexpr ColorRef to_colorref(Pixel p) { return rgb(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)); }
constexpr uint8_t alpha_of(Pixel p) { return uint8_t(p >> 24); }

// System colours the runtime draws with (classic 3-D scheme).
constexpr ColorRef kColor3DFace = rgb(212, 208, 200);
constexpr ColorRef kColor3DHighlight = rgb(255, 255, 255);
constexpr ColorRef kColor3DShadow = rgb(128, 128, 128);
constexpr ColorRef kColor3DDarkShadow = rgb(64, 64, 64);
constexpr ColorRef kColorWindow = rgb(255, 255, 255);
constexpr ColorRef kColorWindowText = rgb(0, 0, 0);
constexpr ColorRef kColorHighlight = rgb(10, 36, 106);
constexpr ColorRef kColorHighlightText = rgb(255, 255, 255);
constexpr ColorRef kColorGrayText = rgb(128, 128, 128);

// The key colour of picture buttons: pixels of this colour let the background show.
constexpr ColorRef kPictureKey = rgb(255, 238, 255);

} // namespace plat
