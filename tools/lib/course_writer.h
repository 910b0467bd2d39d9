#pragma once
// The frame script of a question pack (stored as "course.ini"): section [Course] with, per frame,
// its background picture, optional positions and second picture, focus outlines, the hint box and
// one hint line per accepted method. Written in GBK with CR LF line ends.
#include "platform/base/color.h"
#include "platform/base/geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace tool {

struct FocusOutline {
    plat::ColorRef color { plat::rgb(255, 0, 0) };
    std::vector<int> values; // 4 values: left, top, right, bottom; otherwise x, y pairs of a polyline

    static FocusOutline rect(plat::Rect r, plat::ColorRef color = plat::rgb(255, 0, 0));
};

struct HintLine {
    plat::ColorRef color { 0 };
    std::string text; // UTF-8; may hold HTML
};

struct FrameScript {
    std::string background; // picture name in the pack (or in the shared pack "share")
    std::optional<plat::Point> background_pos;
    std::string overlay;
    std::optional<plat::Point> overlay_pos;
    std::vector<FocusOutline> focus;
    plat::Rect hint_box {}; // x, y, w, h written as left, top, width, height; all 0: sized by the hint window
    std::vector<HintLine> hints;
};

// The script's text (GBK bytes, CR LF). Throws std::invalid_argument for what the reader would get
// wrong: more than 30 frames, a frame without a background, a value over 1022 bytes, or a focus item
// over 255 characters.
std::string write_frame_script(const std::vector<FrameScript>& frames);

// "方法一", "方法二", ... for method m (1-based).
std::string method_name(int m);

} // namespace tool
