#include "activities/CTestPlayDlg.h"

#include "activities/ActivityPanes.h"
#include "activities/CTest4Dlg.h"
#include "core/CStudioApp.h"
#include "core/CTM.h"
#include "core/CTest.h"
#include "core/CTestTM.h"
#include "core/DurableWrite.h"
#include "core/Globals.h"
#include "engine/CDemoReplay.h"
#include "engine/CFrameMgr.h"
#include "engine/CKeyHookRoute.h"
#include "engine/EngineMessages.h"
#include "platform/base/clock.h"
#include "platform/base/winapi.h"
#include "platform/controls/dialog.h"
#include "platform/controls/msgbox.h"
#include "shell/PageText.h"

#include <mutex>

CTestPlayDlg::CTestPlayDlg([[maybe_unused]] plat::Window* pParent)
    : CPlayerDlg((RegisterPaneTemplate(IDD), IDD), 131)
{
}

CTestPlayDlg::~CTestPlayDlg() = default;

int CTestPlayDlg::OnInitDialog()
{
    CPlayerDlg::OnInitDialog();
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

void CTestPlayDlg::CloseLiveQuestion()
{
    CDemoReplay::CancelCurrent();
    if (CFrameMgr* q = g_pCurrentQuestion) {
        q->m_tEnd = plat::unix_time_after(q->m_tStart, q->m_nStartMs);
        const CTM* tm = q->m_pTM;
        int paperId = m_pTest ? m_pTest->m_nTestId : 0;
        std::string opid = "test_" + std::to_string(paperId) + "_"
            + FormatTime(m_pTest ? m_pTest->m_tStart : 0) + "_" + std::to_string(q->m_nID);
        DurableWrite::WriteRows("tb_op_tm", [&](db::Connection& c) {
            c.execute(kAttemptInsert, AttemptRow(*q, opid, tm ? tm->m_nExamResult : 0, false));
            if (CStudioApp* app = AfxGetApp())
                app->WriteSessionRow(c);
        });
    }
    CFrameMgr::EndLiveQuestion();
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
        CFrameMgr* q = CreateQuestion(this, 0, 2, 1, entry->m_nTmId);
        if (q && q->m_arrFrames.empty()) {
            // Its pack could not be read (its box said why): no empty view stands for it. The
            // exam goes on; the learner is told which question it was.
            CFrameMgr::DeleteQuestion(q);
            Globals::WriteLog("question " + std::to_string(entry->m_nTmId) + " has no frame");
            plat::message_box(hwnd(), "第" + std::to_string(n) + "题无法打开，请选择其他题目。");
            return;
        }
        if (q) {
            q->m_tStart = CStudioApp::RunNow();
            q->m_nStartMs = plat::now_ms();
            q->m_pTM = entry->m_pTM;
            q->SetOwner(this);
            q->SetShowHelp(0);
            q->m_bExam = 1;
            q->StartQuestion();
        }
        KeepPageBelowFrames();
        GiveKeysToPicture();
    } catch (const std::exception& e) {
        Globals::WriteLog(std::string("LoadQuestion: ") + e.what());
    }
}

intptr_t CTestPlayDlg::OnTestLoadTM(uintptr_t wParam, intptr_t lParam)
{
    if (lParam >= kLoadTmDemoEnded) {
        // The end of a demonstration. One that arrives after the hand-in finds no question and
        // starts nothing.
        if (!LiveQuestion())
            return 0;
        LoadQuestion(m_nCurrent);
        if (CTest4Dlg* panel = g_pExamPanel; panel && panel->hwnd())
            plat::show_window(panel->hwnd(), plat::SW_SHOW);
    } else if (wParam == kLoadTmCloseOnly) {
        // The hand-in: record and close the live question, play nothing.
        LoadQuestion(0);
    } else if (wParam != kLoadTmNoEntry) {
        // An entry to play. A number past the largest paper closes the live question as the
        // hand-in does (LoadQuestion plays only entries the paper has), as it always has: a
        // caller that sends one gets no question, never an entry it did not name.
        LoadQuestion(wParam <= uintptr_t(CTest::kMaxEntries) ? int(wParam) : 0);
    }
    return 0;
}

intptr_t CTestPlayDlg::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    switch (msg) {
    case WM_TEST_LOADTM: return OnTestLoadTM(wp, lp);
    default: return CPlayerDlg::window_proc(msg, wp, lp);
    }
}
