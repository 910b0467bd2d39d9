/*
 * Draws the click ring and manages its lifetime. CDemoRing creates the window on demand and sends
 * it a radius; the window restores its saved background and draws one circle over it. The end
 * message destroys the window, which frees the object, so CDemoRing keeps a handle and tests it
 * before use instead of holding a pointer.
 */
#include "engine/CTransCycleWnd.h"

#include "engine/CFrame.h"
#include "engine/CFrameMgr.h"
#include "engine/EngineMessages.h"
#include "platform/runtime/runtime.h"

namespace {
constexpr const char* kClassName = "TransCycleWnd";
}

bool CTransCycleWnd::Create(plat::Window* pParentWnd)
{
    // A second Create on a live ring is refused, as is a half size that would give an empty
    // square.
    if (!pParentWnd || !pParentWnd->hwnd() || hwnd() || m_nHalfSize <= 0)
        return false;
    if (!plat::find_class(kClassName))
        plat::register_class({ kClassName, plat::CS_VREDRAW | plat::CS_HREDRAW | plat::CS_DBLCLKS,
            plat::Cursor::Arrow, {}, false });
    const int side = 2 * m_nHalfSize;
    plat::CreateParams p(plat::WindowKind::child());
    p.class_name = kClassName;
    p.handler = this;
    p.parent = pParentWnd->hwnd();
    p.style = plat::WS_CHILD | plat::WS_VISIBLE;
    // Centre (300, 400) with half size 20 gives a 40 by 40 square whose top left is (280, 380).
    p.rect = plat::Rect::from_xywh(m_ptCenter.x - m_nHalfSize, m_ptCenter.y - m_nHalfSize, side, side);
    p.text = "TransCycleWnd";
    if (!plat::create_window(p))
        return false;
    m_hParentWnd = pParentWnd->hwnd();
    plat::WindowDC wdc = plat::get_dc(hwnd());
    m_dcSnapshot.emplace(plat::DC::memory(side, side));
    // Copied before any circle is drawn, so the snapshot holds the bare background.
    m_dcSnapshot->bitblt({ 0, 0, side, side }, wdc.dc(), { 0, 0 }, plat::RasterOp::SrcCopy);
    return true;
}

intptr_t CTransCycleWnd::window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    switch (msg) {
    case WM_DEMO_CIRCLE: {
        const int h = m_nHalfSize;
        const int r = int(wparam);
        plat::WindowDC wdc = plat::get_dc(hwnd());
        // Putting the background back wipes the previous circle; without it the growing rings
        // would pile up.
        if (m_dcSnapshot)
            wdc->bitblt({ 0, 0, 2 * h, 2 * h }, *m_dcSnapshot, { 0, 0 }, plat::RasterOp::SrcCopy);
        plat::Pen old = wdc->set_pen({ plat::PenStyle::Solid, 2, plat::rgb(255, 0, 0) });
        // Half size 20 and radius 10 give the box (10, 10) to (30, 30).
        plat::Rect bounds { h - r, h - r, h + r, h + r };
        // Equal start and end points make the arc a full circle.
        wdc->arc(bounds, bounds.top_left(), bounds.top_left());
        wdc->set_pen(old);
        return 0;
    }
    case WM_DEMO_CIRCLE_END:
        plat::show_window(hwnd(), plat::SW_HIDE);
        m_dcSnapshot.reset();
        // The object deletes itself during this call, so no member may be touched afterwards.
        destroy_window();
        return 0;
    default:
        return plat::Window::window_proc(msg, wparam, lparam);
    }
}

void CTransCycleWnd::post_nc_destroy()
{
    delete this;
}

void CDemoRing::OnDemoCircle(uintptr_t wParam, intptr_t lParam)
{
    if (!plat::is_window(m_hRing)) {
        m_hRing = plat::kNoWindow;
        CFrame* pFrame = g_pCurrentFrame;
        if (!pFrame || !pFrame->hwnd())
            return;
        auto* ring = new CTransCycleWnd();
        // The cursor is in screen coordinates, while the ring is placed in the frame's client
        // area.
        ring->m_ptCenter = plat::screen_to_client(pFrame->hwnd(), plat::get_cursor_pos());
        ring->m_nHalfSize = 20;
        if (!ring->Create(pFrame)) {
            delete ring;
            // m_hRing is still kNoWindow here, so the next ring message tries again.
            return;
        }
        plat::show_window(ring->hwnd(), plat::SW_SHOW);
        m_hRing = ring->hwnd();
    }
    plat::send_message(m_hRing, WM_DEMO_CIRCLE, wParam, lParam);
}

void CDemoRing::OnDemoCircleEnd()
{
    if (plat::is_window(m_hRing))
        plat::send_message(m_hRing, WM_DEMO_CIRCLE_END, 0, 0);
    m_hRing = plat::kNoWindow;
}

plat::Hwnd CDemoRing::GetRingWnd() const
{
    return plat::is_window(m_hRing) ? m_hRing : plat::kNoWindow;
}
