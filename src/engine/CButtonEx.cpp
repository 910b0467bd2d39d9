/*
 * Keeps each button registered with the control scheme while it lives, gives it the shared font on
 * creation, and runs the click callback when the button's own BN_CLICKED command comes back to it.
 */
#include "engine/CButtonEx.h"

#include "platform/base/control_codes.h"
#include "platform/runtime/runtime.h"

CButtonEx::CButtonEx()
    : m_bRegistered(ControlScheme::Register(this))
{
}

CButtonEx::~CButtonEx()
{
    if (m_bRegistered)
        ControlScheme::Unregister(this);
}

bool CButtonEx::Create(const std::string& strCaption, uint32_t dwStyle, const plat::Rect& rect,
    plat::Window* pParentWnd, int nID)
{
    return create(pParentWnd ? pParentWnd->hwnd() : plat::kNoWindow, rect, dwStyle, nID, strCaption) != plat::kNoWindow;
}

void CButtonEx::SetCheck(int nCheck)
{
    plat::send_message(hwnd(), plat::BM_SETCHECK, uintptr_t(nCheck), 0);
}

int CButtonEx::GetCheck() const
{
    return int(plat::send_message(hwnd(), plat::BM_GETCHECK, 0, 0));
}

intptr_t CButtonEx::window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    if (msg == plat::WM_CREATE) {
        // The base creates first; -1 is its failure answer and is passed on without setting a
        // font.
        intptr_t result = plat::Button::window_proc(msg, wparam, lparam);
        if (result != -1)
            ControlScheme::ApplySharedFont(hwnd());
        return result;
    }
    return plat::Button::window_proc(msg, wparam, lparam);
}

bool CButtonEx::on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result)
{
    // Commands from other windows stay unhandled; this button's own are consumed whatever their
    // code, so those that are not clicks end here.
    if (msg != plat::WM_COMMAND || plat::Hwnd(lparam) != hwnd())
        return false;
    if (plat::hi_word(wparam) == plat::BN_CLICKED)
        ControlScheme::Call(m_pfnOnClick);
    result = 0;
    return true;
}
