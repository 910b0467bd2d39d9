#pragma once
// What the runtime needs of a display. The headless backend has none; the SDL backend shows the
// composed screen in a real window and feeds real input into the runtime's input queue.
#include "platform/geometry.h"
#include "platform/runtime.h"
#include "platform/surface.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace plat {

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool is_live() const = 0;
    // Shows the screen; `dirty` is the part that changed since the last call.
    virtual void present(const Surface& screen, const Rect& dirty) = 0;
    // Waits up to timeout_ms (UINT32_MAX: no limit) for input or a wake(), moving input into the
    // runtime with the inject_* calls. UI thread only.
    virtual void wait(uint32_t timeout_ms) = 0;
    // Ends a wait() early. Any thread.
    virtual void wake() = 0;
    virtual void set_cursor_shape(Cursor) { }
    // Synthetic input (demonstrations) moves no real pointer: the backend draws this one instead.
    // nullopt hides it.
    virtual void set_software_cursor(std::optional<Point>) { }
};

// Marks input injected by the calling thread as coming from the real devices of the live backend
// (which move the real pointer), as opposed to synthetic input.
void set_live_input_source(bool live);

std::unique_ptr<Backend> make_headless_backend();
// Null when no display can be opened.
std::unique_ptr<Backend> make_sdl_backend(Size screen, const std::string& title);

} // namespace plat
