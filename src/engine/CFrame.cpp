/*
 * Turns a frame window's messages into the question's hooks and runs the hint from show to
 * take-down. ShowHintWindow starts the blink timer, OnTimer passes its ticks to m_pTimerTarget,
 * and StopHint ends the timer before TakeDownHint clears the blink state. Hooks go through
 * CallHook, which holds a callback guard on the question while they run.
 */
#include "engine/CFrame.h"

#include "core/ProgramFolder.h"
#include "engine/CButtonST.h"
#include "engine/CFigure.h"
#include "engine/CFrameInfo.h"
#include "engine/CFrameMgr.h"
#include "engine/CHelpDlg.h"
#include "engine/CPopupInfo.h"
#include "engine/CQuestionCallback.h"
#include "engine/EngineMessages.h"

CFrame::CFrame(plat::Window* pParent)
    : CBkDialog(pParent)
{
}

CFrame::CFrame(int nIDTemplate, plat::Window* pParent)
    : CBkDialog(nIDTemplate, pParent)
{
}

int CFrame::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    return 1;
}

void CFrame::RepositionChildren()
{
    if (!hwnd())
        return;
    plat::Rect r = plat::get_window_rect(hwnd());
    constexpr uint32_t kKeep = plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE;
    for (CPopupInfo* p : m_arrPopupsRel) {
        // With the frame at screen (100, 50), a popup at (20, 30) goes to (120, 80).
        plat::Point at { r.left + p->m_nX, r.top + p->m_nY };
        // A child popup takes the point in its parent's client coordinates.
        if (plat::is_window(p->m_hWnd) && (plat::get_style(p->m_hWnd) & plat::WS_CHILD))
            at = plat::screen_to_client(plat::get_parent(p->m_hWnd), at);
        plat::set_window_pos(p->m_hWnd, plat::HWND_TOP, at.x, at.y, 0, 0, kKeep);
    }
    for (CPopupInfo* p : m_arrPopupsAbs)
        plat::set_window_pos(p->m_hWnd, plat::HWND_TOP, p->m_nX, p->m_nY, 0, 0, kKeep);
}

void CFrame::OnTimer(uintptr_t nIDEvent)
{
    if (nIDEvent == IDT_CLICK_DELAY) {
        // The timer would repeat, so it is stopped before the hook runs: one click, one call.
        plat::kill_timer(hwnd(), IDT_CLICK_DELAY);
        CallHook(m_pfnLButtonDownHook);
        return;
    }
    // Any other timer id counts as a blink step.
    if (m_pTimerTarget)
        m_pTimerTarget->BlinkStep();
}

void CFrame::PrepareHint()
{
}

void CFrame::ShowHintWindow(CFrameInfo* pInfo, int nFrame)
{
    if (!m_pHelpDlg && pInfo && !pInfo->m_helpInfo.m_arrLines.empty()) {
        auto* pHelp = new CHelpDlg(pInfo, nullptr); // the question owns it once it is made
        m_pHelpDlg = pHelp;
        pHelp->Create(CHelpDlg::kTemplate, this);
        plat::show_window(pHelp->hwnd(), plat::SW_HIDE);
        RepositionChildren();
    }
    // A frame without hint lines has no window here, so no blink starts either.
    if (CHelpDlg* pHelp = m_pHelpDlg) {
        plat::show_window(pHelp->hwnd(), plat::SW_SHOW);
        pHelp->Navigate(ProgramFolder::WorkFilePath(".help" + std::to_string(nFrame) + ".htm"));
        // The first blink step runs at once instead of one kBlinkPeriod later.
        OnTimer(IDT_BLINK);
        plat::set_timer(hwnd(), IDT_BLINK, kBlinkPeriod);
    }
}

void CFrame::TakeDownHint(bool bOutlinesShown)
{
    // Cleared before the repaints below, because update_window paints immediately and must find
    // the phase off.
    m_bHintShown = 0;
    m_bBlinkOn = 0;
    if (m_pHelpDlg)
        plat::show_window(m_pHelpDlg->hwnd(), plat::SW_HIDE);
    if (!m_arrFigures.empty() && bOutlinesShown) {
        plat::invalidate_rect(hwnd(), nullptr, true);
        plat::update_window(hwnd());
    }
    for (CButtonST* b : m_arrBlinkWnds) {
        b->m_bHighlight = 0;
        plat::invalidate_rect(b->hwnd(), nullptr, true);
        plat::update_window(b->hwnd());
    }
}

void CFrame::StopHint()
{
    plat::kill_timer(hwnd(), IDT_BLINK);
    // The outlines can be on the frame's picture only while the phase is on or a blink step's
    // repaint is still due; otherwise there is nothing to take away.
    plat::Rect due;
    // Read before TakeDownHint resets m_bBlinkOn. If the phase has just gone off but its repaint
    // is pending, the update rectangle still makes this true.
    bool outlinesShown = m_bBlinkOn || plat::get_update_rect(hwnd(), due);
    TakeDownHint(outlinesShown);
}

void CFrame::CallHook(Hook pfnHook)
{
    if (!pfnHook)
        return;
    // The frame's own question comes first: while its deletion is deferred, the live one may be
    // another.
    CQuestionCallback guard(m_pFrameMgr ? m_pFrameMgr : g_pCurrentQuestion);
    pfnHook();
}

intptr_t CFrame::window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    switch (msg) {
    case plat::WM_TIMER:
        OnTimer(wparam);
        return plat::Dialog::window_proc(msg, wparam, lparam);
    case plat::WM_MOUSEMOVE:
        CallHook(m_pfnMouseMoveHook);
        break;
    case plat::WM_LBUTTONDOWN:
        // The click waits just past the double-click time, so a second click can cancel it: at 500
        // ms the hook runs after about 520 ms.
        if (m_bDelayClick)
            plat::set_timer(hwnd(), IDT_CLICK_DELAY, plat::double_click_time() + 20);
        else
            CallHook(m_pfnLButtonDownHook);
        break;
    case plat::WM_LBUTTONDBLCLK:
        if (m_bDelayClick)
            plat::kill_timer(hwnd(), IDT_CLICK_DELAY);
        CallHook(m_pfnLButtonDblClkHook);
        break;
    case plat::WM_LBUTTONUP:
        CallHook(m_pfnLButtonUpHook);
        break;
    case plat::WM_RBUTTONDOWN:
        CallHook(m_pfnRButtonDownHook);
        break;
    case plat::WM_RBUTTONUP:
        CallHook(m_pfnRButtonUpHook);
        break;
    case plat::WM_HSCROLL:
        CallHook(m_pfnHScrollHook);
        break;
    case plat::WM_VSCROLL:
        CallHook(m_pfnVScrollHook);
        break;
    default:
        break;
    }
    // Hooks run before the base handling. One that deletes the question leaves this object valid,
    // since deletion waits until the message is handled.
    return CBkDialog::window_proc(msg, wparam, lparam);
}

bool CFrame::PreTranslateMessage(plat::Message& msg)
{
    return RouteKeys(msg, true);
}

