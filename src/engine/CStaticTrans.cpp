/*
 * Colours a static caption by answering the colour request its parent hands back. The setters
 * store a colour and force a repaint, and the repaint brings the request that on_child_notify
 * answers from the stored values.
 */
#include "engine/CStaticTrans.h"

#include "engine/CControlScheme.h"
#include "platform/runtime/runtime.h"

bool CStaticTrans::Create(const std::string& strText, uint32_t dwStyle, const plat::Rect& rect,
    plat::Window* pParentWnd, int nID)
{
    return create(pParentWnd ? pParentWnd->hwnd() : plat::kNoWindow, rect, dwStyle, nID, strText) != plat::kNoWindow;
}

void CStaticTrans::SetTextColor(plat::ColorRef crText)
{
    m_crText = crText;
    RedrawParentArea();
}

void CStaticTrans::SetBkColor(plat::ColorRef crBack)
{
    m_crBack = crBack;
    RedrawParentArea();
}

void CStaticTrans::RedrawParentArea()
{
    // Without a parent there is no area behind to refresh; the stored colour still serves the next
    // colour request.
    if (!plat::get_parent(hwnd()))
        return;
    ControlScheme::InvalidateParentArea(hwnd());
    // The caption paints over the parent, so it is repainted too.
    plat::invalidate_rect(hwnd(), nullptr, true);
}

bool CStaticTrans::on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result)
{
    if (msg != plat::WM_CTLCOLORSTATIC || plat::Hwnd(lparam) != hwnd())
        return false;
    auto* dc = reinterpret_cast<plat::DC*>(wparam);
    if (m_crBack == kTransparent) {
        m_brBack = plat::Brush { true, 0 };
        if (dc)
            dc->set_bk_mode(plat::BkMode::Transparent);
    } else {
        m_brBack = plat::Brush { false, m_crBack };
        if (dc)
            dc->set_bk_color(m_crBack);
    }
    if (dc)
        dc->set_text_color(m_crText);
    // The reply is the brush's address, so the brush is a member and outlives this call; a local
    // one would leave the painter a dangling pointer.
    result = intptr_t(&m_brBack);
    return true;
}
