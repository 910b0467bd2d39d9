// Frame switching and the question's status.
#include "engine/CFrameMgr.h"

#include "core/CTM.h"
#include "core/DurableWrite.h"
#include "core/Globals.h"
#include "engine/CButtonST.h"
#include "engine/CFinishDlg.h"
#include "engine/CFrame.h"
#include "engine/CFrameInfo.h"
#include "engine/CHelpDlg.h"
#include "engine/CHelpLine.h"
#include "engine/CQuestionCallback.h"
#include "engine/EngineMessages.h"
#include "platform/runtime/present.h"

#include <cstdio>

void CFrameMgr::StartQuestion()
{
    GoToFrame(1);
}

void CFrameMgr::NextFrame()
{
    if (m_nCurFrame < m_nFrameCount)
        GoToFrame(m_nCurFrame + 1);
}

void CFrameMgr::PrevFrame()
{
    if (m_nCurFrame > 1)
        GoToFrame(m_nCurFrame - 1);
}

int CFrameMgr::AdvanceCurrentQuestion()
{
    if (g_pCurrentQuestion)
        g_pCurrentQuestion->NextFrame();
    return 0;
}

void CFrameMgr::LeaveFrame(CFrame* pFrame)
{
    pFrame->StopHint();
    plat::show_window(pFrame->hwnd(), plat::SW_HIDE);
}

void CFrameMgr::UpdateStatus(int n)
{
    if (!m_pTM)
        return;
    int before = m_pTM->m_nStatus;
    if (n == m_nFrameCount && !m_bDemo) {
        // Every method of every earlier frame used gives 2; the last frame's own lines do not count.
        bool all = true;
        for (int f = 1; f < m_nFrameCount && all; ++f)
            for (CHelpLine* line : m_arrFrames[size_t(f - 1)]->m_helpInfo.m_arrLines)
                if (!line->m_bUsed) {
                    all = false;
                    break;
                }
        m_pTM->m_nStatus = all ? 2 : 1;
        m_pTM->m_bChanged = 1;
    } else if (n == 1) {
        m_pTM->m_nStatus = -1;
        m_pTM->m_bChanged = 1;
    }
    // The learner's progress is stored as it happens, not only when the question is left: a run
    // that ends without closing in order keeps it.
    // A frame that changes no status still moves the run's end time (the state rows carry it).
    if (m_pTM->m_bChanged && (m_pTM->m_nStatus != before || !m_pTM->m_bHasRow))
        Globals::saveQuestionStatus(m_pTM);
    else
        DurableWrite::WriteStepRows("tb_op_login", nullptr);
}

void CFrameMgr::GoToFrame(int n)
{
    if (n == m_nCurFrame || m_bDeletePending)
        return;
    // A number past the last frame is ignored: the frame on screen stays, and nothing can later
    // look up a frame that does not exist.
    if (n > m_nFrameCount)
        return;
    CQuestionCallback guard(this);

    if (CFrameInfo* left = FrameInfo(m_nCurFrame); left && left->m_pFrame)
        LeaveFrame(left->m_pFrame);

    m_nCurFrame = n;
    CFrameInfo* info = FrameInfo(n);
    if (!info || !info->m_pFrame)
        return; // n <= 0: no frame on screen
    CFrame* pFrame = info->m_pFrame;

    // A frame reached before the workers decoded its pictures waits for them here.
    if (info->m_bPicturesPending)
        AttachFramePictures(info, true);
    plat::show_window(pFrame->hwnd(), plat::SW_SHOW);
    g_pCurrentFrame = pFrame;
    if (!info->m_bSetUp) {
        SetupFrame(n);
        if (m_bDeletePending)
            return;
        pFrame->RepositionChildren();
        info->m_bSetUp = 1;
    }

    UpdateStatus(n);

    if (n == m_nFrameCount) {
        if (m_pTM && !m_bDemo) {
            if (m_bExam)
                m_pTM->m_nExamResult = 1;
            else
                ++m_pTM->m_nPracticeCount;
        }
        if ((!m_bExam || m_bDemo) && pFrame->m_pFinishDlg)
            plat::show_window(pFrame->m_pFinishDlg->hwnd(), plat::SW_SHOW);
        if (!m_bDemo) {
            if (m_pOwner)
                plat::post_message(m_pOwner.hwnd(), WM_EXER_LOADTM, kLoadTmNoEntry, 0);
        } else {
            m_bDemo = 0;
        }
        return;
    }

    if ((m_bAutoHelp || m_bDemo) && g_pCurrentFrame)
        ShowAutomaticHint(g_pCurrentFrame, n);
    PrepareFrameAfter(n);
}

void CFrameMgr::PrepareFrameAfter(int n)
{
    // The next frame's picture takes its memory once this frame is on the screen, while the
    // learner looks at it, rather than on the click that shows it.
    CFrameInfo* next = FrameInfo(n + 1);
    if (!next || !next->m_pFrame || !next->m_pFrame->hwnd())
        return;
    plat::Hwnd hwnd = next->m_pFrame->hwnd();
    plat::after_next_present([hwnd] { plat::prepare_window_surface(hwnd); });
}

void CFrameMgr::ShowAutomaticHint(CFrame* pFrame, int n)
{
    pFrame->PrepareHint();
    pFrame->ShowHintWindow(FrameInfo(n), n);
}
