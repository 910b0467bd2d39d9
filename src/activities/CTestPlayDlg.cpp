#include "activities/CTestPlayDlg.h"

#include "activities/CExerPlayDlg.h"
#include "activities/CTest4Dlg.h"
#include "core/CStudioApp.h"
#include "core/CTM.h"
#include "core/CTest.h"
#include "core/CTestTM.h"
#include "core/CZSD.h"
#include "core/Globals.h"
#include "db/ole_date.h"
#include "engine/CDemoReplay.h"
#include "engine/CFrameMgr.h"
#include "engine/CKeyHookRoute.h"
#include "engine/EngineMessages.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/winapi.h"
#include "shell/PageText.h"

#include <mutex>

namespace {

void RegisterTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        plat::DialogTemplate t;
        t.style = plat::WS_CHILD | plat::WS_CLIPCHILDREN | plat::DS_CONTROL;
        plat::register_dialog_template(CTestPlayDlg::IDD, t);
    });
}

double OleDate(int64_t t)
{
    return db::ole_date_from_tm(plat::local_time(t));
}

} // namespace

CTestPlayDlg::CTestPlayDlg(plat::Window*)
    : CDHtmlDialog((RegisterTemplate(), IDD), 131)
{
}

CTestPlayDlg::~CTestPlayDlg()
{
    // A question still live at the end of the run goes with its player, unrecorded.
    if (CFrameMgr* q = g_pCurrentQuestion; q && q->m_pOwner == this) {
        CDemoReplay::CancelCurrent();
        CFrameMgr::DeleteQuestion(q);
        g_pCurrentQuestion = nullptr;
        g_pCurrentFrame = nullptr;
    }
    if (hwnd())
        CKeyHookRoute::RemoveWindow(hwnd());
}

int CTestPlayDlg::OnInitDialog()
{
    CKeyHookRoute::AddWindow(hwnd());
    Navigate(FileUrl(StaticPagePath("testplay.htm")));
    return 1;
}

int CTestPlayDlg::EntryCount() const
{
    return m_pTest ? int(std::min<size_t>(m_pTest->m_arrEntries.size(), size_t(CTest::kMaxEntries))) : 0;
}

CTestTM* CTestPlayDlg::Entry(int n) const
{
    return n >= 1 && n <= EntryCount() ? m_pTest->m_arrEntries[size_t(n - 1)] : nullptr;
}

CFrameMgr* CTestPlayDlg::LiveQuestion() const
{
    CFrameMgr* q = g_pCurrentQuestion;
    return q && q->m_pOwner == this && !q->IsDeletePending() ? q : nullptr;
}

bool CTestPlayDlg::DemoRunsHere() const
{
    CFrameMgr* q = LiveQuestion();
    return q && q->m_bDemo && CDemoReplay::Current();
}

void CTestPlayDlg::CloseLiveQuestion()
{
    CDemoReplay::CancelCurrent();
    if (CFrameMgr* q = g_pCurrentQuestion) {
        q->m_tEnd = plat::unix_time();
        const CTM* tm = q->m_pTM;
        int paperId = m_pTest ? m_pTest->m_nTestId : 0;
        std::string opid = "test_" + std::to_string(paperId) + "_"
            + CExerPlayDlg::FormatTime(m_pTest ? m_pTest->m_tStart : 0) + "_" + std::to_string(q->m_nID);
        CStudioApp* app = AfxGetApp();
        Globals::WriteRows("tb_op_tm", [&](db::Connection& c) {
            c.execute("insert into tb_op_tm (f_userid,f_sessionid,f_opid,f_kmid,f_zjid,f_zsdid,f_id,f_start,"
                      "f_end,f_jifen,f_result) values(?,?,?,?,?,?,?,?,?,?,?)",
                { app ? app->m_strUserId : std::string("default"), app ? app->m_strSessionId : std::string(), opid,
                    tm ? tm->m_nKmId : 0, tm ? tm->m_nZjId : 0,
                    tm ? (tm->m_pZSD ? tm->m_pZSD->m_nID : tm->m_nZsdId) : 0, q->m_nID, OleDate(q->m_tStart),
                    OleDate(q->m_tEnd), 1, tm ? tm->m_nExamResult : 0 });
            if (app)
                app->WriteSessionRow(c);
        });
        CFrameMgr::DeleteQuestion(q);
    }
    g_pCurrentQuestion = nullptr;
    g_pCurrentFrame = nullptr;
}

void CTestPlayDlg::LoadQuestion(int n)
{
    try {
        Globals::StopMainTimer();
        CloseLiveQuestion();
        // Only entries the paper has are played, whatever number asks for one.
        CTestTM* entry = Entry(n);
        if (!entry)
            return;
        entry->m_nStatus = 1;
        m_nCurrent = n;
        if (CFrameMgr* q = CreateQuestion(this, 0, 2, 1, entry->m_nTmId)) {
            q->m_tStart = plat::unix_time();
            q->m_pTM = entry->m_pTM;
            q->SetOwner(this);
            q->SetShowHelp(0);
            q->m_bExam = 1;
            q->StartQuestion();
        }
        if (plat::Hwnd browser = m_wndBrowser.hwnd())
            plat::set_window_pos(browser, plat::HWND_BOTTOM, 0, 0, 0, 0,
                plat::SWP_NOMOVE | plat::SWP_NOSIZE | plat::SWP_NOACTIVATE);
    } catch (const std::exception& e) {
        Globals::WriteLog(std::string("LoadQuestion: ") + e.what());
    }
}

intptr_t CTestPlayDlg::OnTestLoadTM(uintptr_t wParam, intptr_t lParam)
{
    if (lParam > 0) {
        // The end of a demonstration. One that arrives after the hand-in finds no question and
        // starts nothing.
        if (!LiveQuestion())
            return 0;
        LoadQuestion(m_nCurrent);
        if (CTest4Dlg* panel = g_pExamPanel; panel && panel->hwnd())
            plat::show_window(panel->hwnd(), plat::SW_SHOW);
    } else if (wParam != 0) {
        LoadQuestion(wParam <= uintptr_t(CTest::kMaxEntries) ? int(wParam) : 0);
    }
    return 0;
}

intptr_t CTestPlayDlg::OnDemoGotoFrame(uintptr_t wParam, intptr_t)
{
    if (DemoRunsHere())
        CDemoReplay::GotoFrame(wParam);
    return 0;
}

intptr_t CTestPlayDlg::OnDemoSetText(uintptr_t wParam, intptr_t)
{
    if (DemoRunsHere())
        CDemoReplay::ApplyText(wParam);
    else
        CDemoReplay::TakeText(wParam);
    return 0;
}

intptr_t CTestPlayDlg::OnDemoCircle(uintptr_t wParam, intptr_t lParam)
{
    m_ring.OnDemoCircle(wParam, lParam);
    return 0;
}

intptr_t CTestPlayDlg::OnDemoCircleEnd(uintptr_t, intptr_t)
{
    m_ring.OnDemoCircleEnd();
    return 0;
}

bool CTestPlayDlg::PreTranslateMessage(plat::Message& msg)
{
    if (msg.message == plat::WM_KEYDOWN) {
        m_keyHook.Hear(msg, hwnd());
        if (msg.wparam == plat::VK_RETURN || msg.wparam == plat::VK_ESCAPE)
            return true;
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

bool CTestPlayDlg::TranslateAccelerator(plat::Message& msg)
{
    return m_keyHook.Accelerator(msg, hwnd());
}

intptr_t CTestPlayDlg::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    switch (msg) {
    case WM_TEST_LOADTM: return OnTestLoadTM(wp, lp);
    case WM_DEMO_GOTOFRAME: return OnDemoGotoFrame(wp, lp);
    case WM_DEMO_SETTEXT: return OnDemoSetText(wp, lp);
    case WM_DEMO_CIRCLE: return OnDemoCircle(wp, lp);
    case WM_DEMO_CIRCLE_END: return OnDemoCircleEnd(wp, lp);
    default: return CDHtmlDialog::window_proc(msg, wp, lp);
    }
}
