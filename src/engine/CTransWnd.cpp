/*
 * Shows a tinted screen copy that changes with the cursor and calls back on a click. Create
 * captures the screen once into m_capture; Rebuild derives m_tinted from it on every mouse move,
 * and WM_PAINT just draws that result. The constructor registers the control and the destructor
 * takes it out again if that worked.
 */
#include "engine/CTransWnd.h"

#include "engine/CFrameMgr.h"
#include "engine/CQuestionCallback.h"
#include "platform/draw/dc.h"
#include "platform/runtime/runtime.h"

#include <algorithm>
#include <cstdlib>

CTransWnd::CTransWnd(plat::Window* pParentWnd)
    : m_hParentWnd(pParentWnd ? pParentWnd->hwnd() : plat::kNoWindow)
{
    m_bRegistered = CFrameMgr::RegisterControl(this) != nullptr;
}

CTransWnd::~CTransWnd()
{
    if (m_bRegistered)
        CFrameMgr::UnregisterControl(this);
}

bool CTransWnd::Create(const plat::Rect& rc)
{
    // Needs a parent and no window yet, so Create can succeed just once while the window lives.
    if (!m_hParentWnd || hwnd())
        return false;
    plat::CreateParams p(plat::WindowKind::child());
    p.handler = this;
    p.parent = m_hParentWnd;
    p.style = plat::WS_CHILD | plat::WS_VISIBLE;
    p.rect = rc;
    p.text = "Trans";
    if (!plat::create_window(p))
        return false;
    // Cuts the copy to the screen: a window from x = 700 to 900 on a screen 800 wide yields a
    // picture 100 wide.
    plat::Rect screen = plat::get_window_rect(hwnd()).intersect({ 0, 0, plat::screen_size().cx, plat::screen_size().cy });
    m_capture = plat::capture_screen(screen);
    Rebuild(plat::get_window_rect(hwnd()).top_left());
    return true;
}

void CTransWnd::Rebuild(plat::Point cursor)
{
    // Starts from the untinted capture, otherwise the tints would add up with each move.
    m_tinted = m_capture;
    if (m_tinted.empty())
        return;
    plat::DC dc(&m_tinted);
    plat::Point c = hwnd() ? plat::screen_to_client(hwnd(), cursor) : plat::Point {};
    dc.tint_rect(m_tinted.bounds(), plat::rgb(0, 0, 128), 48);
    // The second tint spans from the corner to the cursor: at client (120, 80) it covers 120 by
    // 80. A negative coordinate counts as 0 and leaves the rectangle empty.
    plat::Rect between { 0, 0, std::max(c.x, 0), std::max(c.y, 0) };
    dc.tint_rect(between, plat::rgb(0, 0, 255), 96);
}

intptr_t CTransWnd::window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    switch (msg) {
    case plat::WM_PAINT: {
        plat::WindowDC wdc = plat::begin_paint(hwnd());
        if (!m_tinted.empty())
            wdc->draw_image(plat::Image(m_tinted), { 0, 0 });
        return 0;
    }
    case plat::WM_MOUSEMOVE: {
        Rebuild(plat::get_cursor_pos());
        // No erase is asked for, since the picture is painted over the old one.
        plat::invalidate_rect(hwnd(), nullptr, false);
        plat::Point pt = plat::screen_to_client(hwnd(), plat::get_cursor_pos());
        bool near = std::abs(pt.x - m_ptTarget.x) <= 20 && std::abs(pt.y - m_ptTarget.y) <= 20;
        // Acts only when the cursor crosses the 20 px border, not on every move. The class cursor
        // is cleared first so that it does not replace the one set here.
        if (near != bool(m_bCrossCursor)) {
            plat::set_class_cursor(hwnd(), plat::Cursor::None);
            plat::set_cursor(near ? plat::Cursor::Cross : plat::Cursor::Arrow);
            m_bCrossCursor = near;
        }
        break;
    }
    case plat::WM_LBUTTONDOWN:
    case plat::WM_LBUTTONUP:
        // Hidden first, so the callback runs with the overlay off the screen.
        plat::show_window(hwnd(), plat::SW_HIDE);
        if (m_pfnCallback) {
            CQuestionCallback guard;
            m_pfnCallback();
        }
        if (msg == plat::WM_LBUTTONUP)
            return 0;
        break;
    default:
        break;
    }
    return plat::Window::window_proc(msg, wparam, lparam);
}
