#pragma once
#include <cstdint>

namespace plat {

// A window handle. 0 is "no window". Handles are never reused within a run, so a stale handle
// simply names no window.
using Hwnd = uint32_t;
constexpr Hwnd kNoWindow = 0;

} // namespace plat
