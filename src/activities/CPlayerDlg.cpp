#include "activities/CPlayerDlg.h"

#include "activities/ActivityPanes.h"
#include "core/COleDateTime.h"
#include "core/CStudioApp.h"
#include "core/CTM.h"
#include "core/CZSD.h"
#include "core/Globals.h"
#include "engine/CDemoReplay.h"
#include "engine/CFrame.h"
#include "engine/CFrameMgr.h"
#include "engine/CHelpDlg.h"
#include "engine/EngineMessages.h"
#include "platform/base/clock.h"

#include <cstdio>

CPlayerDlg::CPlayerDlg(int nIDTemplate, int nHtmlResID)
    : CDHtmlDialog(nIDTemplate, nHtmlResID)
{
}

CPlayerDlg::~CPlayerDlg()
{
    // A question still live at the end of the run goes with its player, unrecorded.
    if (CFrameMgr* q = g_pCurrentQuestion; q && q->m_pOwner == this) {
        CDemoReplay::CancelCurrent();
        CFrameMgr::EndLiveQuestion();
    }
    if (hwnd())
        CKeyHookRoute::RemoveWindow(hwnd());
}

int CPlayerDlg::OnInitDialog()
{
    CKeyHookRoute::AddWindow(hwnd());
    return 1;
}

CFrameMgr* CPlayerDlg::LiveQuestion() const
{
    CFrameMgr* q = g_pCurrentQuestion;
    return q && q->m_pOwner == this && !q->IsDeletePending() ? q : nullptr;
}

bool CPlayerDlg::DemoRunsHere() const
{
    CFrameMgr* q = LiveQuestion();
    return q && q->m_bDemo && CDemoReplay::Current();
}

void CPlayerDlg::KeepPageBelowFrames()
{
    if (plat::Hwnd browser = m_wndBrowser.hwnd())
        plat::set_window_pos(browser, plat::HWND_BOTTOM, 0, 0, 0, 0,
            plat::SWP_NOMOVE | plat::SWP_NOSIZE | plat::SWP_NOACTIVATE);
}

void CPlayerDlg::GiveKeysToPicture()
{
    if (hwnd())
        plat::post_message(hwnd(), kGiveKeysToPicture);
}

std::string CPlayerDlg::FormatTime(int64_t t)
{
    std::tm tm = plat::local_time(t);
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
        tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

db::Params CPlayerDlg::AttemptRow(const CFrameMgr& q, const std::string& opid, int result, bool bTextTimes)
{
    CStudioApp* app = AfxGetApp();
    const CTM* tm = q.m_pTM;
    auto when = [bTextTimes](int64_t t) -> db::Param {
        if (bTextTimes)
            return FormatTime(t);
        return OleDateOf(t);
    };
    return { Globals::GetUserId(), app ? app->m_strSessionId : std::string(), opid, tm ? tm->m_nKmId : 0,
        tm ? tm->m_nZjId : 0, tm ? (tm->m_pZSD ? tm->m_pZSD->m_nID : tm->m_nZsdId) : 0, q.m_nID, when(q.m_tStart),
        when(q.m_tEnd), 1, result };
}

void CPlayerDlg::ShowHintWindow(CFrameMgr* q, int nFrame)
{
    CFrame* f = g_pCurrentFrame;
    if (!f || nFrame < 1 || nFrame > int(q->m_arrFrames.size()))
        return;
    f->ShowHintWindow(q->m_arrFrames[size_t(nFrame - 1)], nFrame);
}

void CPlayerDlg::ToggleHint(CFrameMgr* q)
{
    if (!q || q->m_nCurFrame >= int(q->m_arrFrames.size()))
        return;
    CFrame* f = g_pCurrentFrame;
    if (!f)
        return;
    f->PrepareHint();
    f->m_bHintShown = !f->m_bHintShown;
    if (f->m_bHintShown) {
        ShowHintWindow(q, q->m_nCurFrame);
    } else {
        f->StopHint();
    }
}

// A demonstration's message still on its way when the learner moved on, redid or stopped belongs
// to a question that is gone: it must not move or type into the question playing now.
intptr_t CPlayerDlg::OnDemoGotoFrame(uintptr_t wParam, intptr_t)
{
    if (DemoRunsHere())
        CDemoReplay::GotoFrame(wParam);
    return 0;
}

intptr_t CPlayerDlg::OnDemoSetText(uintptr_t wParam, intptr_t)
{
    if (DemoRunsHere())
        CDemoReplay::ApplyText(wParam);
    else
        CDemoReplay::TakeText(wParam); // the copy it carries is dropped
    return 0;
}

intptr_t CPlayerDlg::OnDemoCircle(uintptr_t wParam, intptr_t lParam)
{
    m_ring.OnDemoCircle(wParam, lParam);
    return 0;
}

intptr_t CPlayerDlg::OnDemoCircleEnd(uintptr_t, intptr_t)
{
    m_ring.OnDemoCircleEnd();
    return 0;
}

// Key-downs go to the question's hook (Enter and Esc never close the player); Alt+key goes to the
// hook only. Enter then presses a button of the player's page that shows its focus, as it does
// everywhere else.
bool CPlayerDlg::PreTranslateMessage(plat::Message& msg)
{
    if (msg.message == plat::WM_KEYDOWN) {
        m_keyHook.Hear(msg, hwnd());
        if (msg.wparam == plat::VK_RETURN || msg.wparam == plat::VK_ESCAPE) {
            m_keyHook.Forget();
            if (msg.wparam == plat::VK_RETURN && IsBrowserMessage(msg) && plat::is_window(msg.hwnd)
                && plat::get_key_state(plat::VK_CONTROL) >= 0 && plat::get_key_state(plat::VK_MENU) >= 0)
                m_wndBrowser.TranslateKey(msg);
            return true;
        }
        bool handled = DefaultPreTranslate(msg);
        m_keyHook.Forget();
        return handled;
    }
    if (msg.message == plat::WM_SYSKEYDOWN) {
        CKeyHookRoute::CallKeyHook(msg, hwnd());
        return true;
    }
    return DefaultPreTranslate(msg);
}

bool CPlayerDlg::TranslateAccelerator(plat::Message& msg)
{
    return m_keyHook.Accelerator(msg, hwnd());
}

intptr_t CPlayerDlg::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    switch (msg) {
    case WM_DEMO_GOTOFRAME: return OnDemoGotoFrame(wp, lp);
    case WM_DEMO_SETTEXT: return OnDemoSetText(wp, lp);
    case WM_DEMO_CIRCLE: return OnDemoCircle(wp, lp);
    case WM_DEMO_CIRCLE_END: return OnDemoCircleEnd(wp, lp);
    case kGiveKeysToPicture:
        if (LiveQuestion() && plat::is_window_visible(hwnd()) && plat::get_active_window() == plat::get_top_level(hwnd()))
            FocusQuestionPicture(plat::get_top_level(hwnd()));
        return 0;
    case plat::WM_DESTROY:
        // The window's handle leaves the key route with the window: a later window given the same
        // handle must not pass for a player.
        CKeyHookRoute::RemoveWindow(hwnd());
        return CDHtmlDialog::window_proc(msg, wp, lp);
    default: return CDHtmlDialog::window_proc(msg, wp, lp);
    }
}
