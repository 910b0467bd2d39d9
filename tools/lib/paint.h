#pragma once
// A small drawing kit for the generated pictures: fonts, gradients, bevels, labels, marks and the
// captioned picture buttons of the pages. Everything draws through plat::DC, so the pictures look
// like what the program itself draws.
#include "platform/draw/dc.h"

#include <string_view>

namespace tool {

plat::FontRef song_font(int height, bool bold = false); // "宋体"
plat::FontRef hei_font(int height, bool bold = false);  // "黑体"

// Top colour at the first row, bottom colour at the last.
void fill_gradient(plat::DC& dc, plat::Rect r, plat::ColorRef top, plat::ColorRef bottom);
// A 2-pixel 3-D border just inside r: raised (light top-left) or sunken.
void draw_bevel(plat::DC& dc, plat::Rect r, bool raised);
// Text laid out in r by DT_ flags, transparent background.
void draw_label(plat::DC& dc, plat::Rect r, std::string_view utf8, plat::ColorRef color, unsigned format,
    const plat::FontRef& font);
// Marks drawn with lines: a tick filling `box`, a cross filling r, a small filled triangle pointing
// right or down with its box at `at` (5 x 9 and 9 x 5).
void draw_tick(plat::DC& dc, plat::Rect box, plat::ColorRef color, int width = 2);
void draw_cross(plat::DC& dc, plat::Rect r, plat::ColorRef color, int width = 2);
void draw_arrow_right(plat::DC& dc, plat::Point at, plat::ColorRef color);
void draw_arrow_down(plat::DC& dc, plat::Point at, plat::ColorRef color);

enum class ButtonTheme {
    blue,   // toolbar and list buttons of the blue page style
    orange, // call-to-action buttons (start, random paper)
    grey,   // window buttons and the video player
};

// A rounded picture button with a centred caption; the hot picture is lighter. The pixels outside
// its rounded corners are transparent, or white in a picture for a format without transparency
// (opaque).
plat::Surface paint_caption_button(plat::Size size, std::string_view caption, bool hot,
    ButtonTheme theme = ButtonTheme::blue, int font_height = 14, bool opaque = false);

} // namespace tool
