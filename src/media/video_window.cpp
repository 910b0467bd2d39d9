/*
 * Shows a player's pictures in a child window by pulling them, not being handed them. The player
 * posts kNewFrame, window_proc calls fetch, which copies the newest picture, scales it to the
 * client area and invalidates; the following WM_PAINT draws that stored image. The window must
 * exist before attach, since only attach registers it with the player.
 */
#include "media/video_window.h"

#include "media/player.h"
#include "platform/base/winapi.h"
#include "platform/draw/dc.h"
#include "platform/draw/image.h"
#include "platform/runtime/runtime.h"

#include <memory>

namespace media {

VideoWindow::~VideoWindow()
{
    // Detach while the handle still exists, so the player stops posting to a window about to be
    // destroyed.
    attach(nullptr);
    destroy_window();
}

bool VideoWindow::create(plat::Hwnd parent, const plat::Rect& rect, uint32_t style, int id)
{
    plat::CreateParams p(plat::WindowKind::child());
    p.handler = this;
    p.parent = parent;
    p.style = style;
    p.rect = rect;
    p.id = id;
    return plat::create_window(p) != plat::kNoWindow;
}

void VideoWindow::attach(Player* player)
{
    if (m_player && m_player != player)
        m_player->set_frame_window(plat::kNoWindow, 0);
    m_player = player;
    m_image.reset();
    // The player's serials start at 1 with its first picture, so 0 matches none and the next fetch
    // takes whatever the player holds.
    m_serial = 0;
    if (m_player && hwnd())
        m_player->set_frame_window(hwnd(), kNewFrame);
    if (hwnd())
        plat::invalidate_rect(hwnd(), nullptr, false);
}

const plat::Surface& VideoWindow::shown() const
{
    static const plat::Surface none;
    return m_image ? m_image->pixels() : none;
}

plat::Surface VideoWindow::scale(const plat::Surface& src, int w, int h)
{
    plat::Surface out(w > 0 ? w : 0, h > 0 ? h : 0, 0xFF000000u);
    if (src.empty() || out.empty())
        return out;
    for (int y = 0; y < h; ++y) {
        // Rounds down, so the index stays below the source height: 4 rows onto 8 puts source row 2
        // at y = 5 (5 * 4 / 8). The 64-bit product cannot overflow.
        const plat::Pixel* from = src.row(int(int64_t(y) * src.height() / h));
        plat::Pixel* to = out.row(y);
        for (int x = 0; x < w; ++x)
            to[x] = from[int64_t(x) * src.width() / w];
    }
    return out;
}

void VideoWindow::fetch()
{
    if (!m_player)
        return;
    plat::Surface pic;
    uint64_t serial = 0;
    // latest_frame also clears the player's posted flag; without this call no further kNewFrame
    // would come.
    if (!m_player->latest_frame(pic, &serial) || serial == m_serial)
        return;
    m_serial = serial;
    plat::Rect rc = plat::get_client_rect(hwnd());
    m_image = std::make_shared<const plat::Image>(scale(pic, rc.width(), rc.height()));
    plat::invalidate_rect(hwnd(), nullptr, false);
}

void VideoWindow::paint()
{
    plat::WindowDC wdc = plat::begin_paint(hwnd());
    plat::Rect rc = plat::get_client_rect(hwnd());
    if (!m_image || m_image->width() != rc.width() || m_image->height() != rc.height()) {
        wdc->fill_rect(rc, plat::rgb(0, 0, 0));
    } else {
        // The picture is opaque, so nothing under it shows through.
        wdc->draw_image(*m_image, { 0, 0 });
        // Repaints of the same picture count too, for example after a focus change.
        ++m_painted;
    }
    // With the keys, an outline three pixels wide inside the edge, as a question's picture shows.
    if (plat::get_focus() == hwnd())
        for (int k = 0; k < 3; ++k)
            wdc->draw_focus_rect(rc.inflate(-k, -k));
}

intptr_t VideoWindow::window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    switch (msg) {
    case kNewFrame:
        fetch();
        return 0;
    case plat::WM_ERASEBKGND:
        // paint covers the whole client area, so erasing first would only flicker.
        return 1;
    case plat::WM_PAINT:
        paint();
        return 0;
    case plat::WM_SETFOCUS:
    case plat::WM_KILLFOCUS:
        plat::invalidate_rect(hwnd(), nullptr, false);
        return plat::Window::window_proc(msg, wparam, lparam);
    default:
        return plat::Window::window_proc(msg, wparam, lparam);
    }
}

} // namespace media
