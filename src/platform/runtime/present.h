#pragma once
// Work that waits until the screen shows what has been painted.
#include <functional>

namespace plat {

// Runs `task` once what has been painted so far is on the screen: right after the next present of
// a live display, and at once without one (headless, or a virtual clock). UI thread.
void after_next_present(std::function<void()> task);

} // namespace plat
