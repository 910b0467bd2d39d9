/*
 * Lists the current subject's papers and carries a chosen one from the start button to its result
 * page. OnStartExam checks the page's input, then either calls StartExam at once or opens a login
 * page that holds the paper. StartExam prepares the player, the layout and the tool window in a
 * fixed order before it loads the first question, and OpenResultPage later closes the timing and
 * shows the result. The login page, tool window and result page belong to this pane, and each is
 * released before its successor is made.
 */
#include "activities/CExamDlg.h"

#include "activities/ActivityPanes.h"
#include "activities/CTest4Dlg.h"
#include "activities/CTest5Dlg.h"
#include "activities/CTestPlayDlg.h"
#include "core/CKM.h"
#include "core/CStudioApp.h"
#include "core/CTest.h"
#include "core/FailureText.h"
#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "platform/base/clock.h"
#include "platform/base/profile.h"
#include "platform/base/winapi.h"
#include "platform/controls/dialog.h"
#include "platform/controls/msgbox.h"
#include "shell/CHtmlDlg.h"
#include "shell/CHtmlPopupDlg.h"
#include "shell/CPageFile.h"
#include "shell/CStudioDlg.h"
#include "shell/PageText.h"
#include "shell/ShellTemplates.h"

#include <cstdio>
#include <mutex>

namespace {

constexpr const char* kNoPaper = "错误！您输入的试卷不存在！";
constexpr const char* kEmptyPaper = "当前试卷没有题目，请重新选择！";
constexpr const char* kNotInteger = "请输入一个整数。";


// A key absent from the Test section reads as "0", so the option is then off.
int ReadTestCfgInt(const char* key)
{
    return plat::parse_int_prefix(
        plat::get_private_profile_string("Test", key, "0", 64, Globals::AppFilePath("cfg.ini")), 0);
}

// The markup ends with its own &nbsp;, so callers add no gap between buttons.
std::string ExamImageButton(const char* id, const char* stem, const char* ext, const char* alt, const char* style)
{
    std::string out = std::string("img/") + stem + "_out" + ext;
    std::string in = std::string("img/") + stem + "_in" + ext;
    return std::string("<input class=\"") + id + "\" type=\"image\" id=\"" + id + "\"" + style + " src=\"" + out
        + "\" onMouseMove=\"this.src='" + in + "'\" onMouseOut=\"this.src='" + out + "'\" alt=\"" + alt + "\">&nbsp;";
}

// A paper whose m_tLastChange is zero or less shows blank result cells. Otherwise a score of 60
// gets the img_r.png mark and 59 gets img_w.png. The time used is cut down to whole minutes, so
// 119 seconds shows as 1.
std::string PaperRow(const CTest& t)
{
    const char* prefix = t.m_nType != 0 ? "随机" : "";
    std::string name = std::string(prefix) + "试卷" + std::to_string(t.m_nTestId);
    if (t.m_tLastChange <= 0)
        return "<tr><th  width=\"50\"  class=\"spec\">&nbsp;</th><td  align=\"center\"  width=\"100\">" + name
            + "</td><td  align=\"center\" width=\"100\">&nbsp;</td><td  align=\"center\"  width=\"200\">&nbsp;</td>"
              "<td  align=\"center\"  width=\"100\">&nbsp;</td></tr>\r\n";
    std::tm tm = plat::local_time(t.m_tLastChange);
    char when[64];
    std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
        tm.tm_hour, tm.tm_min, tm.tm_sec);
    return std::string("<tr><th  align=\"center\" width=\"50\" class=\"spec\"><img src=\"img/")
        + (t.m_nLastScore >= 60 ? "img_r.png" : "img_w.png") + "\"></th><td  align=\"center\"  width=\"100\">" + name
        + "</td><td  align=\"center\" width=\"100\">" + std::to_string(t.m_nLastScore)
        + "分</td><td  align=\"center\"  width=\"200\">" + when + "</td><td  align=\"center\"  width=\"100\">"
        + std::to_string(t.m_nTimeUsed / 60) + "分钟</td></tr>\r\n";
}

// Null when there is no main window or no subject is chosen; both callers treat that as having no
// papers.
CKM* CurrentSubject()
{
    CStudioDlg* main = AfxGetMainWnd();
    return main ? main->m_pCurKM : nullptr;
}

} // namespace

CExamDlg::CExamDlg([[maybe_unused]] plat::Window* pParent)
    : CDHtmlDialog((RegisterPaneTemplate(IDD), IDD), 112)
{
    m_bPageKeepsEnterEsc = true;
    // Both options start from cfg.ini; the page's check boxes replace them when OnStartExam reads
    // the page.
    m_bNeedLogin = ReadTestCfgInt("NeedLogin");
    m_bShowHelp = ReadTestCfgInt("ShowHelp");
    m_nPaper = 1;
    html::EventMap& ev = GetEvents();
    ev.on_click_id("btnStart", [this](const html::Click& c) { OnStartExam(&c.element); });
    // Enter in the start box starts, as the start button does.
    GetBrowser().SetFieldButton("seq", "btnStart");
    ev.on_click_id("btnHelp", [this](const html::Click& c) { OnHelpPage(&c.element); });
}

CExamDlg::~CExamDlg()
{
    // The exam's windows are released here, result page first, while the pane itself is still
    // whole.
    m_pResultDlg.reset();
    m_pPanel.reset();
    m_pLoginDlg.reset();
}

// No list yet: the toolbar button builds it as it shows the pane.
int CExamDlg::OnInitDialog()
{
    return 1;
}

void CExamDlg::DoDataExchange(html::Exchange& dx)
{
    // Text that is no whole number makes UpdateData fail, which OnStartExam relies on to refuse
    // the start.
    dx.integer("seq", m_nPaper);
    dx.check("login", m_bNeedLogin);
    dx.check("showhelp", m_bShowHelp);
}

std::string CExamDlg::BuildListHtml() const
{
    CStudioDlg* main = AfxGetMainWnd();
    std::string page;
    page += ListPageHead();
    page += "<div id=\"test-r\">\r\n";
    page += std::string("<div style=\"overflow-y:auto; height:") + std::to_string(main ? main->PageHeight(500) : 500) + "px;\">\r\n";
    page += "<table id=\"examtable\" width=\"550px\" cellpadding=\"0\" cellspacing=\"0\">\r\n";
    page += "<tr><th width=\"50\" class=\"thl\">状态</th><th width=\"100\">编号</th><th width=\"100\">上次得分</th>"
            "<th width=\"200\">上次考试时间</th><th width=\"100\">上次用时</th></tr>\r\n";
    // Without a current subject there are no papers to list.
    if (CKM* km = CurrentSubject())
        for (const CTest* t : km->m_arrTests)
            if (t)
                page += PaperRow(*t);
    page += "</table></div>\r\n";
    page += "<table width=\"550px\"><tr><td align=\"right\" valign=\"middle\" class=\"t2\" width=\"630\">"
            "<input type=\"checkbox\" name=\"showhelp\" id=\"showhelp\" value=\"ON\">考试时可以看答案&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
            "<input type=\"checkbox\" name=\"login\" id=\"login\" value=\"ON\">快速考试&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
            "从第<input type=\"text\" id=\"seq\" name=\"seq\" style=\"width:50px;color:red\" value=\"1\">套";
    for (const char* ext : { ".jpg", ".png" }) {
        page += std::string(ext[1] == 'j' ? "<!--[if lte IE 6]>" : "<!--[if gte IE 7]>") + "\r\n";
        page += ExamImageButton("btnStart", "btn_start", ext, "开始考试", " style=\"margin-top:3px\"");
        page += ExamImageButton("btnHelp", "btn_czsm", ext, "使用帮助", "") + "</td>\r\n";
        page += "<![endif]-->\r\n";
    }
    page += "</TR></TABLE>\r\n";
    page += RowSelectionScript("examtable", true);
    page += "</div></body></html>\r\n";
    return page;
}

void CExamDlg::BuildListPage()
{
    CPageFile file(ProgramFolder::GeneratedFilePath(".test.htm"));
    // The order of the tests matters: the list is built and written only into an open file, and
    // Close has the last word on whether the write succeeded. On failure the pane stays on its
    // present page.
    if (!file.IsOpen() || !file.Write(BuildListHtml()).Close()) {
        plat::message_box(hwnd(), FailureText::FileFailed(file.GetPath(), file.GetError()));
        return;
    }
    Navigate(file.GetPath());
}

int CExamDlg::OnStartExam(html::Element*)
{
    // A start box that holds no whole number stops the start: the paper and the options it would
    // use are not what the page shows.
    if (!UpdateData(true)) {
        plat::message_box(hwnd(), kNotInteger);
        return 0;
    }
    CKM* km = CurrentSubject();
    int count = km ? int(km->m_arrTests.size()) : 0;
    // The typed number is a position in m_arrTests counted from 1, not the m_nTestId shown in the
    // row's name. With three papers, 1 to 3 reach indexes 0 to 2. Without a subject the count is
    // 0, so the range tests refuse every number before km is used.
    if (m_nPaper < 1 || m_nPaper > count || !km->m_arrTests[size_t(m_nPaper - 1)]) {
        plat::message_box(hwnd(), kNoPaper);
        return 0;
    }
    CTest* paper = km->m_arrTests[size_t(m_nPaper - 1)];
    if (paper->m_arrEntries.empty()) {
        plat::message_box(hwnd(), kEmptyPaper);
        return 0;
    }
    CStudioDlg* main = AfxGetMainWnd();
    plat::show_window(hwnd(), plat::SW_HIDE);
    // Despite the member's name, a nonzero value skips the login page: it is the tick of the box
    // labelled 快速考试. Zero opens the login page.
    if (m_bNeedLogin) {
        StartExam(paper);
        return 1;
    }
    if (main)
        main->ShowPane(CStudioDlg::PaneLeft, false);
    m_pLoginDlg.reset();
    auto login = std::make_unique<CHtmlDlg>(nullptr, 1);
    // The page stays in a local pointer until it is complete, so a failed create destroys it and
    // leaves m_pLoginDlg empty.
    if (!main || !login->create(main->GetClientWnd()))
        return 1;
    login->Navigate(FileUrl(StaticPagePath("TestLogin.htm")));
    // The login page carries the paper, since the exam starts from there and not from this method.
    login->m_pTest = paper;
    plat::show_window(login->hwnd(), plat::SW_SHOW);
    plat::set_window_pos(login->hwnd(), plat::HWND_TOP, 0, 0, 1017, 738, plat::SWP_NOMOVE);
    // The page opens with the keys in 座位号, ready to be typed over.
    login->GetBrowser().FocusStop("seat");
    m_pLoginDlg = std::move(login);
    return 1;
}

bool CExamDlg::StartExam(CTest* pTest)
{
    CStudioDlg* main = AfxGetMainWnd();
    CTestPlayDlg* player = main ? main->m_pTestPlayDlg : nullptr;
    if (!player)
        return false;
    if (!pTest || pTest->m_arrEntries.empty()) {
        // Nothing to play: back to the list instead of an exam without questions.
        plat::message_box(hwnd(), kEmptyPaper);
        main->OnButtonTest(nullptr);
        return false;
    }
    // The player must hold the paper before LoadQuestion(1) below can find its first entry.
    player->SetPaper(pTest);
    plat::Size screen = plat::screen_size();
    main->EnterExamLayout();
    // Emptied in a step of its own: a plain assignment would construct the new panel while the old
    // one still existed, and the constructor is what sets g_pExamPanel.
    m_pPanel.reset(); // the last exam's window is gone already
    m_pPanel = std::make_unique<CTest4Dlg>(main, pTest);
    // Two start marks are taken, a calendar time and a millisecond count; OpenResultPage works out
    // the end time from both.
    pTest->m_tStart = CStudioApp::RunNow();
    pTest->m_nStartMs = plat::now_ms();
    m_pPanel->Create(main);
    plat::Hwnd panel = m_pPanel->hwnd();
    plat::Rect r = plat::get_window_rect(panel);
    plat::show_window(panel, plat::SW_SHOW);
    // The panel keeps its own size and sits flush with the right edge, its top at half height. On
    // a 1024 by 768 screen a panel 200 wide goes to x 824, y 384. Topmost keeps it above the main
    // window.
    plat::set_window_pos(panel, plat::HWND_TOPMOST, screen.cx - r.width(), screen.cy / 2, r.width(), r.height(),
        plat::SWP_SHOWWINDOW);
    main->ShowPane(CStudioDlg::PaneLeft, false);
    plat::set_window_pos(player->hwnd(), 0, 4, 0, 800, 600, plat::SWP_NOZORDER | plat::SWP_SHOWWINDOW);
    main->ShowOnlyPane(player);
    // Loading comes last, when the player's window already has its place and size and is the pane
    // on show.
    player->LoadQuestion(1);
    return true;
}

CTest5Dlg* CExamDlg::OpenResultPage(CTest* pTest)
{
    CStudioDlg* main = AfxGetMainWnd();
    if (!main)
        return nullptr;
    // The previous result page is destroyed before the new one is built.
    m_pResultDlg.reset();
    auto result = std::make_unique<CTest5Dlg>(main, pTest);
    // The end time must be set before create, because the page scores the paper as it opens. It is
    // the start time moved on by the milliseconds elapsed since m_nStartMs.
    if (pTest)
        pTest->m_tEnd = plat::unix_time_after(pTest->m_tStart, pTest->m_nStartMs);
    // The plain pointer is taken before the move empties `result`. m_pResultDlg stays the owner,
    // so callers must not delete the page they get, and it lasts only until the next result page
    // or the end of this pane.
    CTest5Dlg* page = result.get();
    m_pResultDlg = std::move(result);
    if (!page->create(main->GetClientWnd()))
        return nullptr;
    main->ShowPane(CStudioDlg::PaneTestPlay, false);
    plat::Size screen = plat::screen_size();
    plat::show_window(page->hwnd(), plat::SW_SHOW);
    // SWP_NOMOVE makes the two zeros count for nothing; only the size is applied.
    plat::set_window_pos(page->hwnd(), plat::HWND_TOP, 0, 0, screen.cx, screen.cy, plat::SWP_NOMOVE);
    return page;
}

int CExamDlg::OnHelpPage(html::Element*)
{
    ShowHelpPopup(*this, "help_exam.htm");
    return 0;
}
