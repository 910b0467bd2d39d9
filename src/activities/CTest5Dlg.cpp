#include "activities/CTest5Dlg.h"

#include "activities/ActivityPanes.h"
#include "activities/CExerPlayDlg.h"
#include "core/COleDateTime.h"
#include "core/CStudioApp.h"
#include "core/CTM.h"
#include "core/CTest.h"
#include "core/CTestTM.h"
#include "core/DurableWrite.h"
#include "core/FailureText.h"
#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "engine/EngineMessages.h"
#include "platform/base/clock.h"
#include "platform/base/winapi.h"
#include "platform/controls/dialog.h"
#include "platform/controls/msgbox.h"
#include "shell/CPageFile.h"
#include "shell/CStudioDlg.h"
#include "shell/PageText.h"

#include <cstdio>
#include <mutex>

namespace {

constexpr uint32_t WM_RESULT_LEAVE = plat::WM_APP + 0x51; // destroys the page after its click
constexpr uint32_t WM_RESULT_EXIT = plat::WM_APP + 0x52;  // the way back when no page could be written
constexpr uint32_t WM_RESULT_FOCUS = plat::WM_APP + 0x53; // the page takes the keys once it shows

// A page button in its table cell: a picture that lights up under the mouse; id is also its class.
std::string CellButton(const char* id, const char* stem, const char* ext)
{
    std::string out = std::string(stem) + "_out" + ext;
    std::string in = std::string(stem) + "_in" + ext;
    return std::string("<td  class=\"t2\"align=\"center\" width=\"100\"><input class=\"") + id
        + "\" type=\"image\"     ID=\"" + id + "\"   src=\"img/" + out + "\" onMouseMove=\"this.src='img/" + in
        + "'\" onMouseOut=\"this.src='img/" + out + "'\"/></td>\r\n";
}

} // namespace

CTest5Dlg::CTest5Dlg([[maybe_unused]] plat::Window* pParent, CTest* pTest)
    : CDHtmlDialog((RegisterPaneTemplate(IDD), IDD), 0)
    , m_pTest(pTest)
{
    m_bPageKeepsEnterEsc = true;
    html::EventMap& ev = GetEvents();
    ev.on_click_id("ButtonReview", [this](const html::Click& c) { OnReviewWrong(&c.element); });
    ev.on_click_id("ButtonExit", [this](const html::Click& c) { OnButtonExit(&c.element); });
}

CTest5Dlg::~CTest5Dlg() = default;

std::string CTest5Dlg::ShownScore(int nSum)
{
    char buf[32];
    if (nSum % 2 == 0)
        std::snprintf(buf, sizeof buf, "%d", nSum / 2 * 5);
    else
        std::snprintf(buf, sizeof buf, "%0.1f", nSum * 2.5);
    return buf;
}

int CTest5Dlg::StoredScore(int nSum)
{
    return nSum * 5 / 2;
}

void CTest5Dlg::ScoreAndRecord()
{
    m_nSum = 0;
    m_bReviewWanted = false;
    if (!m_pTest)
        return;
    for (CTestTM* e : m_pTest->m_arrEntries) {
        if (!e)
            continue;
        if (!e->m_pTM) {
            plat::message_box(hwnd(), "题目" + std::to_string(e->m_nTmId) + "不存在");
            continue;
        }
        m_nSum += e->m_pTM->m_nExamResult ? 1 : 0;
        if (!e->m_pTM->m_nExamResult)
            m_bReviewWanted = true;
    }
    int score = StoredScore(m_nSum);
    CTest& p = *m_pTest;
    p.m_bChanged = 1;
    p.m_nScore = score;
    p.m_nLastScore = score;
    p.m_nTimeUsed = int(p.m_tEnd - p.m_tStart);
    p.m_tLastChange = p.m_tEnd;

    CStudioApp* app = AfxGetApp();
    DurableWrite::WriteRows("tb_op_test", [&](db::Connection& c) {
        c.execute("insert into tb_op_test (f_sessionid,f_opid,f_kmid,f_userid,f_id,f_start,f_end,f_score,f_jifen) "
                  "values(?,?,?,?,?,?,?,?,?)",
            { app ? app->m_strSessionId : std::string(), "test" + CExerPlayDlg::FormatTime(p.m_tStart), 1000,
                app ? app->m_strUserId : std::string("default"), p.m_nTestId, OleDateOf(p.m_tStart), OleDateOf(p.m_tEnd),
                score, 1 });
        if (app)
            app->WriteSessionRow(c);
    });
    Globals::saveTestStatus();
}

std::string CTest5Dlg::BuildResultPage(int nSum, bool bReview) const
{
    CStudioDlg* main = AfxGetMainWnd();
    std::string page;
    page += ListPageHead(true);
    page += std::string("<div style=\"overflow-y:auto;width:1000px; height:") + std::to_string(main ? main->PageHeight(580) : 580) + "px;\">";
    // The requirement column is 730 pixels, so that the columns add up to the table's 980 and the
    // requirements show whole beside the block's bar (at 750 they ran under it, and only a bar
    // along the bottom, which no key reaches, brought their ends into view).
    page += "<table id =\"tmtable\" width=980px  cellpadding=\"0\" cellspacing=\"0\">\r\n";
    page += "<tr><th align=\"center\" width=\"50px\" class=\"thl\">状态</th><th align=\"center\"  width=\"150px\">序号</th>"
            "<th align=\"center\"  width=\"50px\">题号</th><th align=\"center\" width=\"730\">题目要求</th> \r\n";
    if (m_pTest) {
        for (size_t i = 0; i < m_pTest->m_arrEntries.size(); ++i) {
            const CTestTM* e = m_pTest->m_arrEntries[i];
            if (!e || !e->m_pTM)
                continue;
            char place[32];
            std::snprintf(place, sizeof place, "第%02d题", int(i + 1));
            page += std::string("<tr class=\"row\" ><th  align=\"center\" width=\"50\" class=\"spec\"><img src=\"")
                + (e->m_pTM->m_nExamResult ? "img/img_r.png" : "img/img_w.png")
                + "\"></th><td align=\"center\" width=\"150\">" + place + "</td><td  align=\"center\" width=\"50\">"
                + HtmlEscape(e->m_pTM->m_strNumber) + "</td><td align=\"left\" width=\"730\">"
                + RequirementToHtml(e->m_pTM->m_strTmDesc) + "</td>\r\n";
        }
    }
    page += "</table></div>";
    page += "<TABLE width=980px   cellpadding=\"0\" cellspacing=\"0\" >\r\n";
    page += "<TR width=100%\r\n>";
    page += "<TD  class=\"t2\" align = \"left\">本次考试得分为: " + ShownScore(nSum) + " 分</TD>";
    int used = m_pTest ? m_pTest->m_nTimeUsed : 0;
    page += used < 60 ? "<TD  class=\"t2\">用时:" + std::to_string(used) + "秒</TD>"
                      : "<TD class=\"t2\">用时:" + std::to_string(used / 60) + "分</TD>";
    page += "<!--[if lte IE 6]>\r\n";
    if (bReview)
        page += CellButton("ButtonReview", "btn_doerror", ".jpg");
    page += CellButton("ButtonExit", "btn_exittest", ".jpg");
    page += "<![endif]-->\r\n";
    page += "<!--[if gte IE 7]>\r\n";
    if (bReview)
        page += CellButton("ButtonReview", "btn_doerror", ".png");
    page += CellButton("ButtonExit", "btn_exit", ".png");
    page += "<![endif]-->\r\n";
    page += "</TR></TABLE>\r\n";
    page += RowSelectionScript("tmtable", false);
    page += "</body></html>";
    return page;
}

int CTest5Dlg::OnInitDialog()
{
    // The exam counts whatever becomes of its page: score, paper state and operation row first.
    ScoreAndRecord();
    CPageFile file(ProgramFolder::GeneratedFilePath(".testresult.htm"));
    if (!file.IsOpen() || !file.Write(BuildResultPage(m_nSum, m_bReviewWanted)).Close()) {
        plat::message_box(hwnd(), FailureText::FileFailed(file.GetPath(), file.GetError()));
        // Without a page there is no button: the learner is taken back to the paper list.
        plat::post_message(hwnd(), WM_RESULT_EXIT, 0, 0);
        return 1;
    }
    Navigate(file.GetPath());
    return 1;
}

void CTest5Dlg::Leave()
{
    plat::show_window(hwnd(), plat::SW_HIDE);
    plat::post_message(hwnd(), WM_RESULT_LEAVE, 0, 0);
}

int CTest5Dlg::OnButtonExit(html::Element*)
{
    Leave();
    if (CStudioDlg* main = AfxGetMainWnd())
        main->OnButtonTest(nullptr);
    return 0;
}

int CTest5Dlg::OnReviewWrong(html::Element*)
{
    Leave();
    CStudioDlg* main = AfxGetMainWnd();
    CExerPlayDlg* player = main ? main->m_pExerPlayDlg : nullptr;
    if (!player)
        return 0;
    player->ClearQuestions();
    if (m_pTest)
        for (CTestTM* e : m_pTest->m_arrEntries)
            if (e && e->m_pTM && !e->m_pTM->m_nExamResult)
                player->AddQuestion(e->m_pTM);
    if (main->IsLowScreen())
        main->EnterFullScreenLayout();
    main->ShowOnlyPane(player);
    player->m_nReturnPage = 1;
    plat::post_message(player->hwnd(), WM_EXER_LOADTM, 1, 0);
    return 0;
}

intptr_t CTest5Dlg::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    if (msg == WM_RESULT_LEAVE) {
        destroy_window();
        return 0;
    }
    if (msg == WM_RESULT_EXIT) {
        OnButtonExit(nullptr);
        return 0;
    }
    // The page shows as the exam's tool window goes, with the keyboard focus: once the tool window
    // is gone, the page takes the keys (Tab to its buttons, the scrolling keys through its rows).
    if (msg == plat::WM_SHOWWINDOW && wp) {
        plat::post_message(hwnd(), WM_RESULT_FOCUS, 0, 0);
    } else if (msg == WM_RESULT_FOCUS) {
        if (plat::is_window_visible(hwnd()) && GetBrowser().hwnd())
            plat::set_focus(GetBrowser().hwnd());
        return 0;
    }
    return CDHtmlDialog::window_proc(msg, wp, lp);
}
