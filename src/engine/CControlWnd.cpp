// The callback controls that no question constructs.
#include "engine/CControlWnd.h"

#include "engine/CListBoxEx.h"
#include "engine/CRichEditCtrlEx.h"
#include "engine/CSliderCtrlEx.h"
#include "engine/CSpinButtonCtrlEx.h"
#include "engine/CTabCtrlEx.h"
#include "engine/CTreeCtrlEx.h"
#include "engine/ScriptText.h"
#include "platform/base/control_codes.h"

CControlWnd::CControlWnd()
    : m_bRegistered(ControlScheme::Register(this))
{
}

CControlWnd::~CControlWnd()
{
    // m_bRegistered is true only when a question took the control, so Unregister is matched to a
    // successful Register.
    if (m_bRegistered)
        ControlScheme::Unregister(this);
}

bool CControlWnd::Create(uint32_t dwStyle, const plat::Rect& rect, plat::Window* pParentWnd, int nID)
{
    plat::CreateParams p(plat::WindowKind::child());
    // Messages of the new window are routed to this object, which therefore has to outlive the
    // window.
    p.handler = this;
    p.parent = pParentWnd ? pParentWnd->hwnd() : plat::kNoWindow;
    // WS_CHILD is added whatever the caller passes, so a style without it still gives a child
    // window.
    p.style = dwStyle | plat::WS_CHILD;
    p.rect = rect;
    p.id = nID;
    return plat::create_window(p) != plat::kNoWindow;
}

intptr_t CControlWnd::window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    if (msg == plat::WM_CREATE) {
        intptr_t result = plat::Window::window_proc(msg, wparam, lparam);
        // The font is set only after the base has accepted the window; -1 reports a failed
        // creation and is returned unchanged.
        if (result != -1)
            ControlScheme::ApplySharedFont(hwnd());
        return result;
    }
    return plat::Window::window_proc(msg, wparam, lparam);
}

const plat::NotifyHeader* CControlWnd::Notify(uint32_t msg, intptr_t lparam)
{
    // Gives null for other messages and for a null lparam, so callers need a single test before
    // they read the sender and the code.
    return msg == plat::WM_NOTIFY && lparam ? reinterpret_cast<const plat::NotifyHeader*>(lparam) : nullptr;
}

bool CListBoxEx::on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result)
{
    if (msg != plat::WM_COMMAND || plat::Hwnd(lparam) != hwnd())
        return false;
    // Other codes run nothing but are still answered with 0 and reported as handled.
    if (plat::hi_word(wparam) == LBN_SELCHANGE)
        ControlScheme::Call(m_pfnOnSelChange);
    result = 0;
    return true;
}

bool CRichEditCtrlEx::on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result)
{
    if (msg != plat::WM_COMMAND || plat::Hwnd(lparam) != hwnd())
        return false;
    switch (plat::hi_word(wparam)) {
    case plat::EN_CHANGE:
        ControlScheme::Call(m_pfnOnChange);
        break;
    case plat::EN_KILLFOCUS:
        ControlScheme::Call(m_pfnOnKillFocus);
        break;
    case plat::EN_UPDATE:
        ControlScheme::Call(m_pfnOnUpdate);
        break;
    default:
        break;
    }
    result = 0;
    return true;
}

intptr_t CSliderCtrlEx::window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    if (msg == plat::WM_HSCROLL || msg == plat::WM_VSCROLL)
        ControlScheme::Call(m_pfnOnScroll);
    return CControlWnd::window_proc(msg, wparam, lparam);
}

bool CSliderCtrlEx::on_child_notify(uint32_t msg, uintptr_t, intptr_t lparam, intptr_t& result)
{
    // Only notifications sent by this very window count; those of other controls go back as
    // unhandled.
    const plat::NotifyHeader* hdr = Notify(msg, lparam);
    if (!hdr || hdr->from != hwnd())
        return false;
    // Three outcomes: the end of a drag runs the callback, a thumb about to move is answered with
    // 0, which lets it move, and any other code is left unhandled.
    if (hdr->code == NM_RELEASEDCAPTURE)
        ControlScheme::Call(m_pfnOnReleasedCapture);
    else if (hdr->code != TRBN_THUMBPOSCHANGING)
        return false;
    result = 0;
    return true;
}

// Runs the callback first, then steps the number shown in the buddy window. The buddy changes only
// for steps of -1, 0 or 1 and only when it already holds text. The result is 0 on every path,
// which lets the control's own position change go ahead.
int CSpinButtonCtrlEx::OnDeltaPos(int iDelta)
{
    ControlScheme::Call(m_pfnOnDeltaPos);
    if (!m_hBuddy || iDelta < -1 || iDelta > 1)
        return 0;
    std::string text = plat::get_window_text(m_hBuddy);
    if (text.empty())
        return 0;
    // The format holds one number; it is put in place of "%d" rather than handed to a formatter.
    std::string number = std::to_string(int64_t(ScriptAtoi(text)) + iDelta);
    std::string out = m_strFormat;
    size_t at = out.find("%d");
    // Only the first "%d" is replaced and the rest of the format is copied literally: with "%d
    // px", text "12" and a step of 1, the buddy shows "13 px". A format without "%d" leaves just
    // the number.
    out = at == std::string::npos ? number : out.replace(at, 2, number);
    plat::set_window_text(m_hBuddy, out);
    return 0;
}

bool CSpinButtonCtrlEx::on_child_notify(uint32_t msg, uintptr_t, intptr_t lparam, intptr_t& result)
{
    const plat::NotifyHeader* hdr = Notify(msg, lparam);
    if (!hdr || hdr->from != hwnd() || hdr->code != UDN_DELTAPOS)
        return false;
    // The cast is valid only because the code was checked above: UDN_DELTAPOS is the notification
    // that carries an NMUPDOWN.
    result = OnDeltaPos(reinterpret_cast<const NMUPDOWN*>(lparam)->iDelta);
    return true;
}

bool CTabCtrlEx::on_child_notify(uint32_t msg, uintptr_t, intptr_t lparam, intptr_t& result)
{
    const plat::NotifyHeader* hdr = Notify(msg, lparam);
    // Any other tab notification returns false with result untouched, so it can still be handled
    // elsewhere.
    if (!hdr || hdr->from != hwnd() || hdr->code != TCN_SELCHANGE)
        return false;
    ControlScheme::Call(m_pfnOnSelChange);
    result = 0;
    return true;
}

bool CTreeCtrlEx::on_child_notify(uint32_t msg, uintptr_t, intptr_t lparam, intptr_t& result)
{
    const plat::NotifyHeader* hdr = Notify(msg, lparam);
    // The callback runs after the selection has changed, so it can't refuse the change; the result
    // is simply 0.
    if (!hdr || hdr->from != hwnd() || hdr->code != TVN_SELCHANGED)
        return false;
    ControlScheme::Call(m_pfnOnSelChanged);
    result = 0;
    return true;
}
