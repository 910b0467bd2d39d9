/*
 * Provides an edit box that registers with ControlScheme for its lifetime, takes the shared font
 * on creation and passes changes and Enter to callbacks. Typed characters arrive in window_proc,
 * while change and colour notifications arrive in on_child_notify.
 */
#include "engine/CEditEx.h"

#include "platform/base/control_codes.h"
#include "platform/runtime/runtime.h"

CEditEx::CEditEx()
    : m_bRegistered(ControlScheme::Register(this))
{
}

CEditEx::~CEditEx()
{
    if (m_bRegistered)
        ControlScheme::Unregister(this);
}

bool CEditEx::Create(uint32_t dwStyle, const plat::Rect& rect, plat::Window* pParentWnd, int nID)
{
    return create(pParentWnd ? pParentWnd->hwnd() : plat::kNoWindow, rect, dwStyle, nID) != plat::kNoWindow;
}

void CEditEx::SetWindowText(const std::string& strText)
{
    plat::set_window_text(hwnd(), strText);
}

std::string CEditEx::GetWindowText() const
{
    return plat::get_window_text(hwnd());
}

intptr_t CEditEx::window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    switch (msg) {
    case plat::WM_CREATE: {
        intptr_t result = plat::Edit::window_proc(msg, wparam, lparam);
        // The base creates the control first; -1 means it failed, and then no font is set.
        if (result != -1)
            ControlScheme::ApplySharedFont(hwnd());
        return result;
    }
    case plat::WM_CHAR:
        // Without a callback, Enter stays an ordinary character for the base class.
        if (wparam == 13 && m_pfnOnEnter) {
            ControlScheme::Call(m_pfnOnEnter);
            return 0;
        }
        break;
    default:
        break;
    }
    return plat::Edit::window_proc(msg, wparam, lparam);
}

bool CEditEx::on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result)
{
    // These messages carry the control's handle in lparam; another control's are left unhandled.
    if (plat::Hwnd(lparam) != hwnd())
        return false;
    switch (msg) {
    case plat::WM_COMMAND:
        if (plat::hi_word(wparam) == plat::EN_CHANGE)
            ControlScheme::Call(m_pfnOnChange);
        result = 0;
        return true;
    case plat::WM_CTLCOLOREDIT:
    case plat::WM_CTLCOLORSTATIC: {
        auto* dc = reinterpret_cast<plat::DC*>(wparam);
        // The brush is a member because its address is returned and must stay valid after this
        // call.
        m_brBack = plat::Brush { false, m_crBack };
        if (dc) {
            dc->set_bk_color(m_crBack);
            dc->set_text_color(m_crText);
        }
        result = intptr_t(&m_brBack);
        return true;
    }
    default:
        return false;
    }
}
