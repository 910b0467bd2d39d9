#pragma once
// The picture of a media::Player in a platform window: a plain child window that paints the
// player's newest picture stretched over its client area (black before the first one). The player
// posts a message when a picture arrives; the window then repaints.
#include "platform/draw/image.h"
#include "platform/runtime/window.h"

#include <cstdint>
#include <string>

namespace media {

class Player;

class VideoWindow : public plat::Window {
public:
    // The message the player posts for a new picture (a private message of this window).
    static constexpr uint32_t kNewFrame = 0x8000 + 0x71; // WM_APP + 0x71

    VideoWindow() = default;
    ~VideoWindow() override;

    // Creates the window as a child of `parent` at `rect` (parent client coordinates).
    bool create(plat::Hwnd parent, const plat::Rect& rect, uint32_t style, int id);
    // Shows this player's pictures from now on; null shows black. The player must outlive the
    // attachment (attach(nullptr) before it goes).
    void attach(Player* player);
    Player* player() const { return m_player; }

    // The picture as it was last painted (the newest picture scaled to the client area).
    const plat::Surface& shown() const;
    // How many pictures have been painted since creation.
    uint64_t frames_painted() const { return m_painted; }

    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;

    // Nearest-neighbour scaling of src to w x h.
    static plat::Surface scale(const plat::Surface& src, int w, int h);

private:
    void fetch();
    void paint();

    Player* m_player { nullptr };
    plat::ImageRef m_image;
    uint64_t m_serial { 0 };
    uint64_t m_painted { 0 };
};

} // namespace media
