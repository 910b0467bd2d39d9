#include "engine/CBkDialog.h"

#include "engine/CButtonST.h"
#include "engine/CFigure.h"
#include "engine/CFrameMgr.h"
#include "engine/CKeyHookRoute.h"
#include "engine/CPopupInfo.h"
#include "engine/CQuestionCallback.h"
#include "platform/draw/dc.h"

CBkDialog::CBkDialog(plat::Window*)
{
    CFrameMgr::RegisterControl(this);
}

CBkDialog::CBkDialog(int nIDTemplate, plat::Window*)
    : plat::Dialog(nIDTemplate)
    , m_nIDTemplate(nIDTemplate)
{
    CFrameMgr::RegisterControl(this);
}

CBkDialog::~CBkDialog()
{
    CKeyHookRoute::RemoveWindow(hwnd());
    CFrameMgr::UnregisterControl(this);
}

bool CBkDialog::Create(int nIDTemplate, plat::Window* pParent)
{
    auto tpl = plat::find_dialog_template(nIDTemplate);
    if (!tpl || hwnd())
        return false;
    m_nIDTemplate = nIDTemplate;
    set_template(std::move(*tpl));
    return create(pParent ? pParent->hwnd() : plat::kNoWindow);
}

bool CBkDialog::on_init_dialog()
{
    // Registered before the dialog's own set-up runs, so keys are routed from the start.
    CKeyHookRoute::AddWindow(hwnd());
    return OnInitDialog() != 0;
}

int CBkDialog::OnInitDialog()
{
    return 1;
}

void CBkDialog::SetBkBitmap(plat::ImageRef hBitmap, int bOwn, int bRedraw, int, int)
{
    m_hBkBitmap = std::move(hBitmap);
    m_sizeBk = m_hBkBitmap ? m_hBkBitmap->size() : plat::Size {};
    m_bOwnBitmaps = bOwn;
    if (bRedraw && hwnd()) {
        plat::invalidate_rect(hwnd(), nullptr, true);
        plat::update_window(hwnd());
    }
}

void CBkDialog::SetOverlayBitmap(plat::ImageRef hBitmap, int x, int y, int bRedraw)
{
    m_hOverlayBitmap = std::move(hBitmap);
    m_sizeOverlay = m_hOverlayBitmap ? m_hOverlayBitmap->size() : plat::Size {};
    m_ptOverlay = { x, y };
    if (bRedraw && hwnd()) {
        plat::invalidate_rect(hwnd(), nullptr, true);
        plat::update_window(hwnd());
    }
}

void CBkDialog::FitToBkBitmap()
{
    // The size alone may be known (a picture still being decoded).
    if ((!m_hBkBitmap && m_sizeBk == plat::Size {}) || !hwnd())
        return;
    plat::Rect r = plat::get_window_rect(hwnd());
    plat::Point pos = r.top_left();
    if (plat::get_style(hwnd()) & plat::WS_CHILD)
        pos = plat::screen_to_client(plat::get_parent(hwnd()), pos);
    plat::set_window_pos(hwnd(), plat::HWND_TOP, pos.x, pos.y, m_sizeBk.cx, m_sizeBk.cy, plat::SWP_NOMOVE);
}

void CBkDialog::AddPopupAbsolute(plat::Window* pWnd, int x, int y)
{
    auto* info = new CPopupInfo();
    info->m_nX = x;
    info->m_nY = y;
    info->m_hWnd = pWnd ? pWnd->hwnd() : plat::kNoWindow;
    m_arrPopupsAbs.push_back(info);
}

void CBkDialog::AddPopupRelative(plat::Window* pWnd, int x, int y)
{
    auto* info = new CPopupInfo();
    info->m_nX = x;
    info->m_nY = y;
    info->m_hWnd = pWnd ? pWnd->hwnd() : plat::kNoWindow;
    m_arrPopupsRel.push_back(info);
}

void CBkDialog::DrawHintFigures(plat::DC& dc)
{
    for (CFigure* f : m_arrFigures)
        f->DrawFigure(dc);
}

void CBkDialog::BlinkStep()
{
    m_bBlinkOn = !m_bBlinkOn;
    for (CFigure* f : m_arrFigures) {
        // The pen reaches beyond the path, so the outline's whole reach is repainted, and polylines
        // are repainted too, so that they blink as rectangles do.
        plat::Rect r = f->GetBounds();
        if (!r.empty())
            plat::invalidate_rect(hwnd(), &r, true);
    }
    for (CButtonST* b : m_arrBlinkWnds) {
        b->m_bHighlight = m_bBlinkOn;
        plat::invalidate_rect(b->hwnd(), nullptr, true);
        plat::update_window(b->hwnd());
    }
}

bool CBkDialog::OnEraseBkgnd(plat::DC& dc)
{
    bool erased;
    if (!m_hBkBitmap) {
        erased = plat::default_window_proc(hwnd(), plat::WM_ERASEBKGND, uintptr_t(&dc), 0) != 0;
    } else {
        dc.draw_image(*m_hBkBitmap, m_ptBk, m_sizeBk);
        if (m_hOverlayBitmap)
            dc.draw_image(*m_hOverlayBitmap, m_ptOverlay, m_sizeOverlay);
        erased = true;
    }
    if (m_bBlinkOn)
        DrawHintFigures(dc);
    // A picture the dialog's Tab reaches (a frame) shows that it holds the keys: a dotted outline
    // three pixels wide inside its edge, plain over any picture.
    plat::Hwnd self = hwnd();
    if (plat::get_focus() == self && (plat::get_style(self) & plat::WS_TABSTOP)) {
        plat::Rect rc = plat::get_client_rect(self);
        for (int k = 0; k < 3; ++k)
            dc.draw_focus_rect(rc.inflate(-k, -k));
    }
    return erased;
}

intptr_t CBkDialog::window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    switch (msg) {
    case plat::WM_CREATE: {
        intptr_t result = plat::Dialog::window_proc(msg, wparam, lparam);
        if (result == -1)
            return result;
        plat::set_font(hwnd(), g_pSharedFont, true);
        return result;
    }
    case plat::WM_ERASEBKGND:
        if (!wparam)
            return 0;
        return OnEraseBkgnd(*reinterpret_cast<plat::DC*>(wparam)) ? 1 : 0;
    case plat::WM_TIMER:
        if (wparam == 100)
            BlinkStep();
        return plat::Dialog::window_proc(msg, wparam, lparam);
    case plat::WM_SETFOCUS:
    case plat::WM_KILLFOCUS:
        if (plat::get_style(hwnd()) & plat::WS_TABSTOP)
            plat::invalidate_rect(hwnd(), nullptr, true);
        return plat::Dialog::window_proc(msg, wparam, lparam);
    case plat::WM_DESTROY:
        CKeyHookRoute::RemoveWindow(hwnd());
        return plat::Dialog::window_proc(msg, wparam, lparam);
    default:
        return plat::Dialog::window_proc(msg, wparam, lparam);
    }
}

bool CBkDialog::pre_translate_message(plat::Message& msg)
{
    return PreTranslateMessage(msg);
}

bool CBkDialog::PreTranslateMessage(plat::Message& msg)
{
    return RouteKeys(msg, false);
}

bool CBkDialog::RouteKeys(plat::Message& msg, bool bSwallowEnterEsc)
{
    if (msg.message == plat::WM_KEYDOWN) {
        CKeyHookRoute::CallKeyHook(msg, hwnd());
        if (msg.wparam == plat::VK_RETURN || msg.wparam == plat::VK_ESCAPE)
            return bSwallowEnterEsc; // never dialog navigation: the dialog must not close
        // The hook has heard it; a Tab with nowhere to go inside goes on to the parent dialog,
        // which moves the focus out of this window.
        if (msg.wparam == plat::VK_TAB && TabLeaves(msg))
            return false;
        return DialogPreTranslate(msg);
    }
    if (msg.message == plat::WM_SYSKEYDOWN) {
        CKeyHookRoute::CallKeyHook(msg, hwnd());
        return true;
    }
    return DialogPreTranslate(msg);
}

bool CBkDialog::TabLeaves(const plat::Message& msg) const
{
    plat::Hwnd self = hwnd();
    // A top-level picture window (a popup) keeps Tab: there is no dialog above it. So does one the
    // key hook has just hidden or destroyed (the question moved on): its parent takes no keys for it.
    if (!self || !(plat::get_style(self) & plat::WS_CHILD) || !plat::is_window_visible(self))
        return false;
    if (msg.hwnd != self && !plat::is_child(self, msg.hwnd))
        return false;
    // Leaving instead of going round: past the last stop inside (before the first, backwards), from
    // the window itself, or with no stop inside at all.
    bool back = plat::get_key_state(plat::VK_SHIFT) < 0;
    plat::Hwnd edge = plat::next_dlg_tab_item(self, plat::kNoWindow, back);
    return !edge || msg.hwnd == self || plat::next_dlg_tab_item(self, msg.hwnd, back) == edge;
}

bool CBkDialog::DialogPreTranslate(plat::Message& msg)
{
    return plat::Dialog::pre_translate_message(msg);
}
