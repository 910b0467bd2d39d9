/*
 * Runs a drag as a short-lived overlay that owns itself. Create saves the frame picture and
 * captures the mouse; each move restores that picture and has the paint callback draw on it; the
 * release hides the overlay, runs the release callback and destroys the window. Losing the capture
 * ends it early without that callback. Both endings lead to post_nc_destroy, so the object must
 * come from new.
 */
#include "engine/CTwoDraw.h"

#include "engine/CQuestionCallback.h"
#include "platform/runtime/runtime.h"

#include <cstdlib>

namespace {
constexpr const char* kTwoDrawClass = "TwoDraw";
constexpr int kCrossReach = 20;
} // namespace

bool CTwoDraw::Create(plat::Window* pParentWnd)
{
    // Refuses a parent without a window, and a second Create while the overlay exists.
    if (!pParentWnd || !pParentWnd->hwnd() || hwnd())
        return false;
    if (!plat::find_class(kTwoDrawClass))
        plat::register_class({ kTwoDrawClass, plat::CS_VREDRAW | plat::CS_HREDRAW | plat::CS_DBLCLKS,
            plat::Cursor::Arrow, {}, false });
    plat::CreateParams p(plat::WindowKind::child());
    p.class_name = kTwoDrawClass;
    p.handler = this;
    p.parent = pParentWnd->hwnd();
    p.style = plat::WS_CHILD | plat::WS_VISIBLE;
    p.rect = { 0, 0, kWidth, kHeight };
    p.text = "TwoDraw";
    if (!plat::create_window(p))
        return false;
    m_hParentWnd = pParentWnd->hwnd();
    // Children created later lie below their older siblings; the overlay must cover them all.
    plat::set_window_pos(hwnd(), plat::HWND_TOP, 0, 0, 0, 0, plat::SWP_NOMOVE | plat::SWP_NOSIZE);
    // The new window has painted nothing, so its area shows the frame below it.
    plat::WindowDC wdc = plat::get_dc(hwnd());
    m_dcSnapshot.emplace(plat::DC::memory(kWidth, kHeight));
    m_dcSnapshot->bitblt({ 0, 0, kWidth, kHeight }, wdc.dc(), { 0, 0 }, plat::RasterOp::SrcCopy);
    // With the capture held, moves and the release arrive here even when the cursor is outside the
    // overlay.
    plat::set_capture(hwnd());
    return true;
}

void CTwoDraw::OnMouseMove()
{
    {
        plat::WindowDC wdc = plat::get_dc(hwnd());
        // Removes the shape drawn by the previous move, so one shape shows at a time.
        if (m_dcSnapshot)
            wdc->bitblt({ 0, 0, kWidth, kHeight }, *m_dcSnapshot, { 0, 0 }, plat::RasterOp::SrcCopy);
        if (m_pfnOnPaint) {
            CQuestionCallback guard;
            // Draws straight to the window's DC, on top of the restored picture.
            m_pfnOnPaint(&wdc.dc());
        }
    }
    if (!hwnd())
        return;
    plat::Point pt = plat::screen_to_client(hwnd(), plat::get_cursor_pos());
    // With the target at (0, 0), client point (20, 15) is near and (21, 0) is not; both axes must
    // be within reach.
    bool near = std::abs(pt.x - m_ptTarget.x) <= kCrossReach && std::abs(pt.y - m_ptTarget.y) <= kCrossReach;
    if (!m_bCrossCursor && near) {
        plat::set_class_cursor(hwnd(), plat::Cursor::None);
        plat::set_cursor(plat::Cursor::Cross);
        m_bCrossCursor = 1;
    } else if (m_bCrossCursor && !near) {
        plat::set_class_cursor(hwnd(), plat::Cursor::None);
        plat::set_cursor(plat::Cursor::Arrow);
        m_bCrossCursor = 0;
    }
}

void CTwoDraw::OnLButtonUp()
{
    // Must be set before the capture is released: that sends WM_CAPTURECHANGED, which would
    // otherwise destroy the overlay before the release callback has run.
    m_bReleasing = true;
    if (plat::get_capture() == hwnd())
        plat::release_capture();
    // Hides the overlay before the callback, which then finds the frame uncovered.
    plat::show_window(hwnd(), plat::SW_HIDE);
    m_dcSnapshot.reset();
    if (m_pfnOnRelease) {
        CQuestionCallback guard;
        m_pfnOnRelease();
    }
    // The window goes, and the object with it (post_nc_destroy).
    destroy_window();
}

intptr_t CTwoDraw::window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    switch (msg) {
    case plat::WM_MOUSEMOVE:
        OnMouseMove();
        break;
    case plat::WM_LBUTTONUP:
        OnLButtonUp();
        // The object is already deleted here, so the base handler must not be reached.
        return 0;
    case plat::WM_CAPTURECHANGED:
        // Something else took the mouse (a box, a menu): nothing can release the overlay any more,
        // so it goes without judging anything.
        if (!m_bReleasing && plat::Hwnd(lparam) != hwnd()) {
            m_bReleasing = true;
            destroy_window();
            return 0;
        }
        break;
    default:
        break;
    }
    return plat::Window::window_proc(msg, wparam, lparam);
}

// Last call for the window, whichever way it went; it frees the object made with new.
void CTwoDraw::post_nc_destroy()
{
    delete this;
}
