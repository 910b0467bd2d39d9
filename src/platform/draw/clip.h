#pragma once
// Clip helpers shared by the drawing code.
#include "platform/base/geometry.h"

#include <vector>

namespace plat {

// The union of `rects` within `bounds` as disjoint rectangles, so that no pixel is touched twice.
std::vector<Rect> disjoint_rects(const std::vector<Rect>& rects, const Rect& bounds);

} // namespace plat
