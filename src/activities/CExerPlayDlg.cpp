#include "activities/CExerPlayDlg.h"

#include "activities/ActivityPanes.h"
#include "core/CStudioApp.h"
#include "core/CTM.h"
#include "core/CZSD.h"
#include "core/DurableWrite.h"
#include "core/Globals.h"
#include "db/ole_date.h"
#include "db/param.h"
#include "engine/CDemoReplay.h"
#include "engine/CFrameMgr.h"
#include "engine/CKeyHookRoute.h"
#include "engine/EngineMessages.h"
#include "platform/base/clock.h"
#include "platform/base/profile.h"
#include "platform/controls/msgbox.h"
#include "shell/CStudioDlg.h"
#include "shell/PageText.h"
#include "shell/ShellTemplates.h"

#include <cstdio>
#include <mutex>

namespace {

int ReadExerPlayCfgInt(const char* key)
{
    return plat::parse_int_prefix(
        plat::get_private_profile_string("ExerPlay", key, "0", 64, Globals::AppFilePath("cfg.ini")), 0);
}

} // namespace

CExerPlayDlg::CExerPlayDlg([[maybe_unused]] plat::Window* pParent)
    : CPlayerDlg(IDD_EXERPLAY_DIALOG, 118)
{
    m_nAutoNext = ReadExerPlayCfgInt("AutoNext");
    m_nAutoHelp = ReadExerPlayCfgInt("AutoHelp");
    html::EventMap& ev = GetEvents();
    auto bind = [&](const char* id, int (CExerPlayDlg::*handler)(html::Element*)) {
        ev.on_click_id(id, [this, handler](const html::Click& c) { (this->*handler)(&c.element); });
    };
    bind("ButtonPrev", &CExerPlayDlg::OnButtonPrev);
    bind("ButtonNext", &CExerPlayDlg::OnButtonNext);
    bind("ButtonRedo", &CExerPlayDlg::OnButtonRedo);
    bind("ButtonBack", &CExerPlayDlg::OnButtonBack);
    bind("ButtonStop", &CExerPlayDlg::OnButtonStop);
    bind("ButtonHelp", &CExerPlayDlg::OnButtonHelp);
    bind("ButtonGoto", &CExerPlayDlg::OnButtonGoto);
    bind("ButtonSlide", &CExerPlayDlg::OnButtonSlide);
    bind("autonext", &CExerPlayDlg::OnAutoNext);
    bind("autohelp", &CExerPlayDlg::OnAutoHelp);
}

CExerPlayDlg::~CExerPlayDlg() = default;

// The player's page is loaded with each question (or when the pane is shown before any), not
// while the program starts.
void CExerPlayDlg::LoadPlayerPage()
{
    m_bPageLoaded = true;
    Navigate(FileUrl(Globals::PageFilePath("exerplay.htm")));
}

void CExerPlayDlg::DoDataExchange(html::Exchange& dx)
{
    dx.inner_text("tmdesc", m_strTmDesc);
    dx.text("tmno", m_strTmNo);
    dx.text("tmtotal", m_strTmTotal);
    dx.text("tmgoto", m_strTmGoto);
    dx.check("autonext", m_nAutoNext);
    dx.check("autohelp", m_nAutoHelp);
}

void CExerPlayDlg::AddQuestion(CTM* pTM)
{
    m_arrTM.push_back(pTM);
}

void CExerPlayDlg::ClearQuestions()
{
    m_arrTM.clear();
}

void CExerPlayDlg::CloseLiveQuestion(bool bMovingOn)
{
    // A demonstration of the question ends with it, without asking for the question again.
    CDemoReplay::CancelCurrent();
    CFrameMgr* q = g_pCurrentQuestion;
    if (q) {
        q->m_tEnd = plat::unix_time_after(q->m_tStart, q->m_nStartMs);
        CTM* rec = q->m_pTM;
        std::string opid = "op" + FormatTime(q->m_tStart);
        int status = rec ? rec->m_nStatus : 0;
        std::string user = Globals::GetUserId();
        // The attempt, the question's state row (when moving on) and the session's end time are
        // written together or not at all.
        bool stateRow = false;
        bool written = DurableWrite::WriteRows("tb_op_tm", [&](db::Connection& c) {
            c.execute(kAttemptInsert, AttemptRow(*q, opid, status, false));
            if (bMovingOn)
                stateRow = Globals::WriteTMStateRow(c, user, rec);
            if (CStudioApp* app = AfxGetApp())
                app->WriteSessionRow(c);
        });
        if (written && stateRow) {
            rec->m_bHasRow = 1;
            rec->m_bChanged = 0;
        }
        if (bMovingOn) {
            // The log keeps the row as text, times as the learner reads them.
            Globals::WriteLog(db::format_sql(kAttemptInsert, AttemptRow(*q, opid, status, true)));
        }
    }
    CFrameMgr::EndLiveQuestion();
}

bool CExerPlayDlg::LoadQuestion(int n)
{
    if (n < 1 || n > int(m_arrTM.size()) || !m_arrTM[size_t(n - 1)])
        return true;
    m_nCurIndex = n;
    m_pCurTM = m_arrTM[size_t(n - 1)];
    try {
        Globals::StopMainTimer();
        CloseLiveQuestion(true);

        CFrameMgr* q = CreateQuestion(this, 0, 2, 1, m_pCurTM->m_nTmId);
        if (q && q->m_arrFrames.empty()) {
            // Its pack could not be read (its box has said why, once a run): a question without
            // a frame would leave an empty view. It goes unrecorded, the learner is told which
            // question it was, and the list comes back.
            CFrameMgr::DeleteQuestion(q);
            Globals::WriteLog("question " + std::to_string(m_pCurTM->m_nTmId) + " has no frame: back to the list");
            plat::message_box(hwnd(), "第" + std::to_string(n) + "题（" + m_pCurTM->m_strNumber + "）无法打开，返回题目列表。",
                kNoticeCaption, plat::MB_OK | plat::MB_ICONINFORMATION);
            OnButtonStop(nullptr);
            return false;
        }
        if (q) {
            q->m_tStart = CStudioApp::RunNow();
            q->m_nStartMs = plat::now_ms();
            q->SetOwner(this);
            q->SetShowHelp(1);
            q->m_bAutoHelp = m_nAutoHelp;
            q->StartQuestion();
        }
        KeepPageBelowFrames();
        GiveKeysToPicture();

        LoadPlayerPage();
        m_strTmDesc = m_pCurTM->m_strNumber + "." + RequirementToText(m_pCurTM->m_strTmDesc);
        m_strTmNo = std::to_string(n);
        m_strTmTotal = std::to_string(m_arrTM.size());
        m_strTmGoto.clear();
        UpdateData(false);
    } catch (const std::exception& e) {
        // The load ends where it failed; the commands check for a live question before using one.
        Globals::WriteLog(std::string("LoadQuestion: ") + e.what());
    }
    return true;
}

void CExerPlayDlg::AutoNextQuestion()
{
    if (m_nCurIndex < int(m_arrTM.size()))
        LoadQuestion(m_nCurIndex + 1);
    else
        plat::message_box(hwnd(), "已到最后一题!", kNoticeCaption, plat::MB_OK | plat::MB_ICONINFORMATION);
}

intptr_t CExerPlayDlg::OnExerLoadTM(uintptr_t wParam, intptr_t lParam)
{
    if (lParam >= kLoadTmDemoEnded) {
        // The end of a demonstration: the question it ran on is recorded and started again. One
        // that arrives after the learner stopped finds nothing to reload.
        if (LiveQuestion())
            LoadQuestion(m_nCurIndex);
    } else if (wParam != kLoadTmNoEntry) {
        // Only list positions are played; anything else is not a question of this list.
        if (wParam <= m_arrTM.size())
            LoadQuestion(int(wParam));
    } else if (m_nAutoNext && LiveQuestion()) {
        AutoNextQuestion();
    }
    return 0;
}

int CExerPlayDlg::OnButtonPrev(html::Element*)
{
    if (m_nCurIndex > 1)
        LoadQuestion(m_nCurIndex - 1);
    else
        plat::message_box(hwnd(), "已到第一题!", kNoticeCaption, plat::MB_OK | plat::MB_ICONINFORMATION);
    return 0;
}

int CExerPlayDlg::OnButtonNext(html::Element*)
{
    AutoNextQuestion();
    return 0;
}

int CExerPlayDlg::OnButtonRedo(html::Element*)
{
    LoadQuestion(m_nCurIndex);
    return 0;
}

int CExerPlayDlg::OnButtonGoto(html::Element*)
{
    UpdateData(true);
    int n = plat::parse_int_prefix(m_strTmGoto, 0);
    if (n >= 1 && n <= int(m_arrTM.size()))
        LoadQuestion(n);
    else
        plat::message_box(hwnd(), "您要跳转到的题目超出范围!", kNoticeCaption, plat::MB_OK | plat::MB_ICONINFORMATION);
    return 0;
}

int CExerPlayDlg::OnButtonBack(html::Element*)
{
    CFrameMgr* q = LiveQuestion();
    if (!q)
        return 0;
    if (q->m_nCurFrame > 1)
        q->GoToFrame(q->m_nCurFrame - 1);
    else
        plat::message_box(plat::kNoWindow, "当前是第一步，不能后退!");
    return 0;
}

int CExerPlayDlg::OnButtonStop(html::Element*)
{
    Globals::StopMainTimer();
    CloseLiveQuestion(false);
    CStudioDlg* main = AfxGetMainWnd();
    if (main) {
        if (main->IsLowScreen())
            main->RestoreLayout();
        switch (m_nReturnPage) {
        case 0: main->OnButtonExer(nullptr); break;
        case 1: main->OnButtonTest(nullptr); break;
        case 2: main->OnButtonErrors(nullptr); break;
        default: break;
        }
        // The keys go with the learner to the list's start box: the button pressed is hidden now.
        if (m_nReturnPage == 0)
            GiveKeysToStartBox(main->m_pExerDlg);
        else if (m_nReturnPage == 1)
            GiveKeysToStartBox(main->m_pExamDlg);
        else if (m_nReturnPage == 2)
            GiveKeysToStartBox(main->m_pErrorDlg);
    }
    std::lock_guard lock(g_csExerStart);
    g_bExerStarting = 0;
    return 0;
}

int CExerPlayDlg::OnButtonHelp(html::Element*)
{
    ToggleHint(LiveQuestion());
    return 0;
}

int CExerPlayDlg::OnButtonSlide(html::Element*)
{
    if (CFrameMgr* live = LiveQuestion(); live && live->m_bDemo)
        return 0;
    if (m_nCurIndex < 1 || m_nCurIndex > int(m_arrTM.size()))
        return 0;
    LoadQuestion(m_nCurIndex);
    CFrameMgr* q = LiveQuestion();
    if (!q)
        return 0; // the question could not be made: there is nothing to demonstrate
    q->m_bDemo = 1;
    ShowHintWindow(q, 1);
    DemoThreadProc(this);
    return 0;
}

int CExerPlayDlg::OnAutoNext(html::Element*)
{
    UpdateData(true);
    return 0;
}

int CExerPlayDlg::OnAutoHelp(html::Element*)
{
    UpdateData(true);
    if (CFrameMgr* q = LiveQuestion())
        q->m_bAutoHelp = m_nAutoHelp;
    return 0;
}

intptr_t CExerPlayDlg::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    switch (msg) {
    case WM_EXER_LOADTM: return OnExerLoadTM(wp, lp);
    case plat::WM_SHOWWINDOW:
        if (wp && !m_bPageLoaded)
            LoadPlayerPage();
        return CPlayerDlg::window_proc(msg, wp, lp);
    default: return CPlayerDlg::window_proc(msg, wp, lp);
    }
}
