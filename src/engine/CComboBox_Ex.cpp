/*
 * Joins the platform combo box to the question scheme. Construction registers the control, window
 * creation gives it the shared font, and the box's own notifications, sent back to it, run the
 * callbacks. The item methods keep no copy of the list: they only send messages to the window, so
 * they need the window that Create makes.
 */
#include "engine/CComboBox_Ex.h"

#include "platform/base/control_codes.h"
#include "platform/runtime/runtime.h"

CComboBox_Ex::CComboBox_Ex()
    : m_bRegistered(ControlScheme::Register(this))
{
}

CComboBox_Ex::~CComboBox_Ex()
{
    // Only a control that a question took is handed back; one built with no live question has
    // nothing to undo.
    if (m_bRegistered)
        ControlScheme::Unregister(this);
}

bool CComboBox_Ex::Create(uint32_t dwStyle, const plat::Rect& rect, plat::Window* pParentWnd, int nID)
{
    return create(pParentWnd ? pParentWnd->hwnd() : plat::kNoWindow, rect, dwStyle, nID) != plat::kNoWindow;
}

int CComboBox_Ex::AddString(const std::string& strText)
{
    return int(plat::send_message(hwnd(), plat::CB_ADDSTRING, 0, intptr_t(strText.c_str())));
}

int CComboBox_Ex::SetCurSel(int nSelect)
{
    return int(plat::send_message(hwnd(), plat::CB_SETCURSEL, uintptr_t(intptr_t(nSelect)), 0));
}

int CComboBox_Ex::GetCurSel() const
{
    return int(plat::send_message(hwnd(), plat::CB_GETCURSEL, 0, 0));
}

int CComboBox_Ex::GetCount() const
{
    return int(plat::send_message(hwnd(), plat::CB_GETCOUNT, 0, 0));
}

std::string CComboBox_Ex::GetLBText(int nIndex) const
{
    std::string text;
    // The text is written straight into the std::string whose address is passed, not into a
    // character buffer. If nothing is written, the caller gets an empty string.
    plat::send_message(hwnd(), plat::CB_GETLBTEXT, uintptr_t(intptr_t(nIndex)), intptr_t(&text));
    return text;
}

intptr_t CComboBox_Ex::window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    if (msg == plat::WM_CREATE) {
        // The base runs first because the fonts below also go to the edit field and the list,
        // whose handles are asked for only after it. A result of -1 means creation failed, so no
        // font is set.
        intptr_t result = plat::ComboBox::window_proc(msg, wparam, lparam);
        if (result == -1)
            return result;
        // The box, then its edit field and its list.
        ControlScheme::ApplySharedFont(hwnd());
        ControlScheme::ApplySharedFont(edit_hwnd());
        ControlScheme::ApplySharedFont(list_hwnd());
        return result;
    }
    return plat::ComboBox::window_proc(msg, wparam, lparam);
}

bool CComboBox_Ex::on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result)
{
    if (msg != plat::WM_COMMAND || plat::Hwnd(lparam) != hwnd())
        return false;
    switch (plat::hi_word(wparam)) {
    case plat::CBN_EDITCHANGE:
        ControlScheme::Call(m_pfnOnEditChange);
        break;
    case plat::CBN_SELCHANGE:
        ControlScheme::Call(m_pfnOnSelChange);
        break;
    case plat::CBN_SELENDOK:
        ControlScheme::Call(m_pfnOnSelEndOk);
        break;
    default:
        break;
    }
    // Codes without a callback are answered with 0 as well, so no WM_COMMAND from this box is
    // passed on as unhandled.
    result = 0;
    return true;
}
