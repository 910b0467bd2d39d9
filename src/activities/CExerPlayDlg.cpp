#include "activities/CExerPlayDlg.h"

#include "core/CStudioApp.h"
#include "core/CTM.h"
#include "core/CZSD.h"
#include "core/Globals.h"
#include "db/ole_date.h"
#include "db/param.h"
#include "engine/CDemoReplay.h"
#include "engine/CFrame.h"
#include "engine/CFrameInfo.h"
#include "engine/CFrameMgr.h"
#include "engine/CHelpDlg.h"
#include "engine/CKeyHookRoute.h"
#include "engine/EngineMessages.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "shell/CStudioDlg.h"
#include "shell/PageText.h"
#include "shell/ShellTemplates.h"

#include <cstdio>
#include <mutex>

namespace {

constexpr const char* kCaption = "重要提示";

int ReadCfgInt(const char* key)
{
    return plat::parse_int_prefix(
        plat::get_private_profile_string("ExerPlay", key, "0", 64, Globals::AppFilePath("cfg.ini")), 0);
}

std::string UserId()
{
    CStudioApp* app = AfxGetApp();
    return app ? app->m_strUserId : std::string("default");
}

std::string SessionId()
{
    CStudioApp* app = AfxGetApp();
    return app ? app->m_strSessionId : std::string();
}

double OleDate(int64_t t)
{
    return db::ole_date_from_tm(plat::local_time(t));
}

} // namespace

CExerPlayDlg::CExerPlayDlg(plat::Window*)
    : CDHtmlDialog(IDD_EXERPLAY_DIALOG, 118)
{
    m_nAutoNext = ReadCfgInt("AutoNext");
    m_nAutoHelp = ReadCfgInt("AutoHelp");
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

CExerPlayDlg::~CExerPlayDlg()
{
    // A question still live at the end of the run goes with its player, unrecorded.
    CFrameMgr* q = g_pCurrentQuestion;
    if (q && q->m_pOwner == this) {
        CDemoReplay::CancelCurrent();
        CFrameMgr::DeleteQuestion(q);
        g_pCurrentQuestion = nullptr;
        g_pCurrentFrame = nullptr;
    }
    if (hwnd())
        CKeyHookRoute::RemoveWindow(hwnd());
}

// The player's page is loaded with each question (or when the pane is shown before any), not
// while the program starts.
int CExerPlayDlg::OnInitDialog()
{
    CKeyHookRoute::AddWindow(hwnd());
    return 1;
}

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

std::string CExerPlayDlg::FormatTime(int64_t t)
{
    std::tm tm = plat::local_time(t);
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
        tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

void CExerPlayDlg::CloseLiveQuestion(bool bMovingOn)
{
    // A demonstration of the question ends with it, without asking for the question again.
    CDemoReplay::CancelCurrent();
    CFrameMgr* q = g_pCurrentQuestion;
    if (q) {
        q->m_tEnd = plat::unix_time();
        std::string start = FormatTime(q->m_tStart);
        std::string end = FormatTime(q->m_tEnd);
        std::string opid = "op" + start;
        const CTM* tm = q->m_pTM;
        int kmid = tm ? tm->m_nKmId : 0;
        int zjid = tm ? tm->m_nZjId : 0;
        int zsdid = tm ? (tm->m_pZSD ? tm->m_pZSD->m_nID : tm->m_nZsdId) : 0;
        int status = tm ? tm->m_nStatus : 0;
        static constexpr const char* kInsert = "insert into tb_op_tm (f_userid,f_sessionid,f_opid,f_kmid,f_zjid,f_zsdid,"
                                               "f_id,f_start,f_end,f_jifen,f_result) values(?,?,?,?,?,?,?,?,?,?,?)";
        std::string user = UserId();
        std::string session = SessionId();
        CTM* rec = q->m_pTM;
        // The attempt, the question's state row (when moving on) and the session's end time are
        // written together or not at all.
        bool stateRow = false;
        bool written = Globals::WriteRows("tb_op_tm", [&](db::Connection& c) {
            c.execute(kInsert, { user, session, opid, kmid, zjid, zsdid, q->m_nID, OleDate(q->m_tStart),
                                   OleDate(q->m_tEnd), 1, status });
            if (bMovingOn && rec && Globals::IsStorable(rec)) {
                if (!rec->m_bHasRow) {
                    c.execute("insert into tb_st_tm(f_userid,f_kmid,f_zjid,f_zsdid,f_id,f_status) values(?,?,?,?,?,?)",
                        { user, rec->m_nKmId, rec->m_nZjId, rec->m_nZsdId, rec->m_nTmId, rec->m_nStatus });
                    stateRow = true;
                } else if (rec->m_bChanged) {
                    c.execute("update tb_st_tm set f_status = ? where f_kmid = ? and f_id = ? and f_userid = ?",
                        { rec->m_nStatus, rec->m_nKmId, rec->m_nTmId, user });
                    stateRow = true;
                }
            }
            if (CStudioApp* app = AfxGetApp())
                app->WriteSessionRow(c);
        });
        if (written && stateRow) {
            rec->m_bHasRow = 1;
            rec->m_bChanged = 0;
        }
        if (bMovingOn) {
            // The log keeps the row as text, times as the learner reads them.
            Globals::WriteLog(db::format_sql(kInsert,
                { user, session, opid, kmid, zjid, zsdid, q->m_nID, start, end, 1, status }));
        }
        CFrameMgr::DeleteQuestion(q);
    }
    g_pCurrentQuestion = nullptr;
    g_pCurrentFrame = nullptr;
}

void CExerPlayDlg::KeepPageBelowFrames()
{
    if (plat::Hwnd browser = m_wndBrowser.hwnd())
        plat::set_window_pos(browser, plat::HWND_BOTTOM, 0, 0, 0, 0,
            plat::SWP_NOMOVE | plat::SWP_NOSIZE | plat::SWP_NOACTIVATE);
}

void CExerPlayDlg::LoadQuestion(int n)
{
    if (n < 1 || n > int(m_arrTM.size()) || !m_arrTM[size_t(n - 1)])
        return;
    m_nCurIndex = n;
    m_pCurTM = m_arrTM[size_t(n - 1)];
    try {
        Globals::StopMainTimer();
        CloseLiveQuestion(true);

        if (CFrameMgr* q = CreateQuestion(this, 0, 2, 1, m_pCurTM->m_nTmId)) {
            q->m_tStart = plat::unix_time();
            q->SetOwner(this);
            q->SetShowHelp(1);
            q->m_bAutoHelp = m_nAutoHelp;
            q->StartQuestion();
        }
        KeepPageBelowFrames();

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
}

CFrameMgr* CExerPlayDlg::LiveQuestion() const
{
    CFrameMgr* q = g_pCurrentQuestion;
    return q && q->m_pOwner == this && !q->IsDeletePending() ? q : nullptr;
}

bool CExerPlayDlg::DemoRunsHere() const
{
    CFrameMgr* q = LiveQuestion();
    return q && q->m_bDemo && CDemoReplay::Current();
}

void CExerPlayDlg::AutoNextQuestion()
{
    if (m_nCurIndex < int(m_arrTM.size()))
        LoadQuestion(m_nCurIndex + 1);
    else
        plat::message_box(hwnd(), "已到最后一题!", kCaption, plat::MB_OK | plat::MB_ICONINFORMATION);
}

intptr_t CExerPlayDlg::OnExerLoadTM(uintptr_t wParam, intptr_t lParam)
{
    if (lParam > 0) {
        // The end of a demonstration: the question it ran on is recorded and started again. One
        // that arrives after the learner stopped finds nothing to reload.
        if (LiveQuestion())
            LoadQuestion(m_nCurIndex);
    } else if (wParam != 0) {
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
        plat::message_box(hwnd(), "已到第一题!", kCaption, plat::MB_OK | plat::MB_ICONINFORMATION);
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
        plat::message_box(hwnd(), "您要跳转到的题目超出范围!", kCaption, plat::MB_OK | plat::MB_ICONINFORMATION);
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
    }
    std::lock_guard lock(g_csExerStart);
    g_bExerStarting = 0;
    return 0;
}

void CExerPlayDlg::ShowHintWindow(CFrameMgr* q, int nFrame)
{
    CFrame* f = g_pCurrentFrame;
    if (!f || nFrame < 1 || nFrame > int(q->m_arrFrames.size()))
        return;
    CFrameInfo* info = q->m_arrFrames[size_t(nFrame - 1)];
    if (!f->m_pHelpDlg && info && !info->m_helpInfo.m_arrLines.empty()) {
        auto* help = new CHelpDlg(info, nullptr); // the question owns it once it is made
        f->m_pHelpDlg = help;
        help->Create(CHelpDlg::kTemplate, f);
        plat::show_window(help->hwnd(), plat::SW_HIDE);
        f->RepositionChildren();
    }
    if (CHelpDlg* help = f->m_pHelpDlg) {
        plat::show_window(help->hwnd(), plat::SW_SHOW);
        help->Navigate(Globals::WorkFilePath(".help" + std::to_string(nFrame) + ".htm"));
        f->OnTimer(IDT_BLINK);
        plat::set_timer(f->hwnd(), IDT_BLINK, kBlinkPeriod);
    }
}

int CExerPlayDlg::OnButtonHelp(html::Element*)
{
    CFrameMgr* q = LiveQuestion();
    if (!q)
        return 0;
    int frames = int(q->m_arrFrames.size());
    if (q->m_nCurFrame >= frames)
        return 0; // the last frame carries the finish picture
    CFrame* f = g_pCurrentFrame;
    if (!f)
        return 0;
    f->PrepareHint();
    f->m_bHintShown = !f->m_bHintShown;
    if (f->m_bHintShown) {
        ShowHintWindow(q, q->m_nCurFrame);
    } else {
        if (f->m_pHelpDlg && q->m_nCurFrame < frames)
            plat::show_window(f->m_pHelpDlg->hwnd(), plat::SW_HIDE);
        plat::kill_timer(f->hwnd(), IDT_BLINK);
        f->OnTimer(IDT_BLINK);
    }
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

// A demonstration's message still on its way when the learner moved on, redid or stopped belongs
// to a question that is gone: it must not move or type into the question playing now.
intptr_t CExerPlayDlg::OnDemoGotoFrame(uintptr_t wParam, intptr_t)
{
    if (DemoRunsHere())
        CDemoReplay::GotoFrame(wParam);
    return 0;
}

intptr_t CExerPlayDlg::OnDemoSetText(uintptr_t wParam, intptr_t)
{
    if (DemoRunsHere())
        CDemoReplay::ApplyText(wParam);
    else
        CDemoReplay::TakeText(wParam); // the copy it carries is dropped
    return 0;
}

intptr_t CExerPlayDlg::OnDemoCircle(uintptr_t wParam, intptr_t lParam)
{
    m_ring.OnDemoCircle(wParam, lParam);
    return 0;
}

intptr_t CExerPlayDlg::OnDemoCircleEnd(uintptr_t, intptr_t)
{
    m_ring.OnDemoCircleEnd();
    return 0;
}

bool CExerPlayDlg::PreTranslateMessage(plat::Message& msg)
{
    if (msg.message < plat::WM_KEYFIRST || msg.message > plat::WM_KEYLAST)
        return DefaultPreTranslate(msg);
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

bool CExerPlayDlg::TranslateAccelerator(plat::Message& msg)
{
    return m_keyHook.Accelerator(msg, hwnd());
}

intptr_t CExerPlayDlg::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    switch (msg) {
    case WM_EXER_LOADTM: return OnExerLoadTM(wp, lp);
    case WM_DEMO_GOTOFRAME: return OnDemoGotoFrame(wp, lp);
    case WM_DEMO_SETTEXT: return OnDemoSetText(wp, lp);
    case WM_DEMO_CIRCLE: return OnDemoCircle(wp, lp);
    case WM_DEMO_CIRCLE_END: return OnDemoCircleEnd(wp, lp);
    case plat::WM_SHOWWINDOW:
        if (wp && !m_bPageLoaded)
            LoadPlayerPage();
        return CDHtmlDialog::window_proc(msg, wp, lp);
    default: return CDHtmlDialog::window_proc(msg, wp, lp);
    }
}
