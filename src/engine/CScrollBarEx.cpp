/*
 * Turns scroll requests into thumb moves, then lets the question react. on_child_notify picks out
 * the requests meant for this bar, NewPosition works out the target from the bar's current state,
 * SetScrollPos stores it, and the callback of that direction runs last. The range and position
 * live in the control and are reached by messages, so the class keeps no copy that could go stale.
 */
#include "engine/CScrollBarEx.h"

#include "platform/base/control_codes.h"
#include "platform/runtime/runtime.h"

#include <algorithm>

CScrollBarEx::CScrollBarEx()
    : m_bRegistered(ControlScheme::Register(this))
{
}

CScrollBarEx::~CScrollBarEx()
{
    // Undoes the registration only if the constructor's attempt succeeded.
    if (m_bRegistered)
        ControlScheme::Unregister(this);
}

bool CScrollBarEx::Create(uint32_t dwStyle, const plat::Rect& rect, plat::Window* pParentWnd, int nID)
{
    return create(pParentWnd ? pParentWnd->hwnd() : plat::kNoWindow, rect, dwStyle, nID) != plat::kNoWindow;
}

void CScrollBarEx::SetScrollRange(int nMinPos, int nMaxPos, int bRedraw)
{
    plat::send_message(hwnd(), bRedraw ? plat::SBM_SETRANGEREDRAW : plat::SBM_SETRANGE, uintptr_t(intptr_t(nMinPos)),
        intptr_t(nMaxPos));
}

int CScrollBarEx::SetScrollPos(int nPos, int bRedraw)
{
    return int(plat::send_message(hwnd(), plat::SBM_SETPOS, uintptr_t(intptr_t(nPos)), bRedraw));
}

int CScrollBarEx::GetScrollPos() const
{
    return int(plat::send_message(hwnd(), plat::SBM_GETPOS, 0, 0));
}

int CScrollBarEx::NewPosition(uint32_t nSBCode, int nThumbPos) const
{
    const int p = pos();
    // With a range maximum of 100 and a page of 10 the highest position is 90; without a page it
    // is 100.
    const int upper = page() > 0 ? range_max() - int(page()) : range_max();
    switch (nSBCode) {
    case plat::SB_LINEUP:
        return std::max(p - 1, 0);
    case plat::SB_LINEDOWN:
        return std::min(p + 1, upper);
    case plat::SB_PAGEUP:
        return std::max(p - 6, 0);
    case plat::SB_PAGEDOWN:
        // From 87 with an upper end of 90, a page down stops at 90 rather than reaching 93.
        return std::min(p + 6, upper);
    case plat::SB_THUMBPOSITION:
    case plat::SB_THUMBTRACK:
        return nThumbPos;
    case plat::SB_TOP:
        return 0;
    case plat::SB_BOTTOM:
        return upper;
    default:
        return p;
    }
}

intptr_t CScrollBarEx::window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    if (msg == plat::WM_CREATE) {
        intptr_t result = plat::ScrollBar::window_proc(msg, wparam, lparam);
        // A result of -1 means the window is refused, so the font goes just to a bar that will
        // exist.
        if (result != -1)
            ControlScheme::ApplySharedFont(hwnd());
        return result;
    }
    return plat::ScrollBar::window_proc(msg, wparam, lparam);
}

bool CScrollBarEx::on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result)
{
    // lparam carries the handle of the bar that scrolled; returning false leaves other messages
    // unhandled here.
    if ((msg != plat::WM_HSCROLL && msg != plat::WM_VSCROLL) || plat::Hwnd(lparam) != hwnd())
        return false;
    // A bar answers the requests of its own direction.
    if ((msg == plat::WM_VSCROLL) != vertical())
        return false;
    int thumb = int(plat::hi_word(wparam)); // 16 bits, as the request carries it
    SetScrollPos(NewPosition(plat::lo_word(wparam), thumb), 1);
    ControlScheme::Call(msg == plat::WM_VSCROLL ? m_pfnOnVScroll : m_pfnOnHScroll);
    result = 0;
    return true;
}
