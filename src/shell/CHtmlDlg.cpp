/*
 * Turns clicks on page elements into actions of the study shell: opening static pages in the right
 * pane, starting chapters, writing reports and logging in to an exam. Handlers are bound once at
 * construction, by element class or id. Work done by the activities goes through function pointers
 * in g_studioActivities, and a pointer that isn't set is skipped. An accepted login shows a
 * progress page, and a timer then starts the exam and closes the dialog.
 */
#include "shell/CHtmlDlg.h"

#include "core/CKM.h"
#include "core/Globals.h"
#include "platform/base/clock.h"
#include "platform/base/codepage.h"
#include "platform/controls/msgbox.h"
#include "shell/CStudioDlg.h"
#include "shell/PageText.h"
#include "shell/ShellTemplates.h"
#include "shell/StudioActivities.h"

CHtmlDlg::CHtmlDlg([[maybe_unused]] plat::Window* pParent, int bFlatScroll)
    : CDHtmlDialog(IDD_HTML_DIALOG, 106)
{
    // The base class reads this flag at each page load, so setting it after the base constructor
    // is early enough: no page loads before the window is created.
    m_bFlatScroll = bFlatScroll;
    m_bPageKeepsEnterEsc = true;
    SetupEvents();
}

CHtmlDlg::~CHtmlDlg() = default;

void CHtmlDlg::SetupEvents()
{
    html::EventMap& ev = GetEvents();
    // One handler serves every element of a class and learns which was clicked from the number the
    // click carries; a click without a number is dropped.
    auto byClass = [&](const char* cls, void (CHtmlDlg::*handler)(int)) {
        ev.on_click_class(cls, [this, handler](const html::Click& c) {
            if (auto n = c.number())
                (this->*handler)(*n);
        });
    };
    auto byId = [&](const char* id, void (CHtmlDlg::*handler)()) {
        ev.on_click_id(id, [this, handler](const html::Click&) { (this->*handler)(); });
    };
    byClass("btnKSJS", &CHtmlDlg::OnBtnKSJS);
    byClass("btnKSDG", &CHtmlDlg::OnBtnKSDG);
    byClass("btnVideo", &CHtmlDlg::OnBtnVideo);
    byClass("btnExer", &CHtmlDlg::OnBtnExer);
    byClass("btnHelp", &CHtmlDlg::OnBtnHelp);
    byClass("btnAna", &CHtmlDlg::OnBtnAna);
    byClass("btnSelTM", &CHtmlDlg::OnBtnSelTM);
    byId("Login", &CHtmlDlg::OnLogin);
    byId("LoginCancel", &CHtmlDlg::OnLoginCancel);
    byId("CZTSCancel", &CHtmlDlg::OnCZTSCancel);
    byId("btnSelectTM", &CHtmlDlg::OnBtnSelectTM);
    byId("btnRandom", &CHtmlDlg::MakeRandomTest);
    // Enter in the login page's 身份证号 logs in, as 登录 does.
    GetBrowser().SetFieldButton("sfzid", "Login");
}

int CHtmlDlg::OnInitDialog()
{
    // Zero tells the framework not to set the focus itself.
    return 0;
}

void CHtmlDlg::DoDataExchange(html::Exchange& dx)
{
    // Used both ways: these members fill a page once it has loaded, and are read back at login and
    // when closing as OK.
    dx.text("seat", m_strSeat);
    dx.text("sfzid", m_strSfzid);
}

void CHtmlDlg::ShowInRightPane(const std::string& strName)
{
    // The page opens in the main window's right-hand dialog, not in this one. For example,
    // OnBtnKSJS(3) shows ksjs_3.htm there; without a main window or right pane the click does
    // nothing.
    CStudioDlg* main = AfxGetMainWnd();
    if (main && main->m_pRightHtmlDlg)
        main->m_pRightHtmlDlg->Navigate(StaticPagePath(strName));
}

void CHtmlDlg::OnBtnKSJS(int n)
{
    ShowInRightPane("ksjs_" + std::to_string(n) + ".htm");
}

void CHtmlDlg::OnBtnKSDG(int n)
{
    ShowInRightPane("ksdg_" + std::to_string(n) + ".htm");
}

void CHtmlDlg::OnBtnHelp(int n)
{
    ShowInRightPane("help_" + std::to_string(n) + ".htm");
}

void CHtmlDlg::OnBtnExer(int n)
{
    if (CStudioDlg* main = AfxGetMainWnd(); main && g_studioActivities.m_pfnOpenExerChapter)
        g_studioActivities.m_pfnOpenExerChapter(*main, n);
}

// A chapter link of the video menu rebuilds the video list from its first section.
void CHtmlDlg::OnBtnVideo(int n)
{
    if (CStudioDlg* main = AfxGetMainWnd(); main && g_studioActivities.m_pfnOpenVideoChapter)
        g_studioActivities.m_pfnOpenVideoChapter(*main, n);
}

void CHtmlDlg::OnBtnAna(int n)
{
    switch (n) {
    case 1: WriteStudyTimeReport(); break;
    case 2: WriteActivityReport(); break;
    case 3: WriteProgressReport(); break;
    case 4: WriteReport4(); break;
    default: break;
    }
}

// A picker button goes to its entry on the live tool window; a number the paper does not have,
// or a tool window that is gone, changes nothing.
void CHtmlDlg::OnBtnSelTM(int n)
{
    if (g_studioActivities.m_pfnGotoExamEntry)
        g_studioActivities.m_pfnGotoExamEntry(n);
    // Closes whether or not the jump could be made.
    CloseAsOK();
}

void CHtmlDlg::MakeRandomTest()
{
    CStudioDlg* main = AfxGetMainWnd();
    // A non-null km implies a non-null main, which is why main can be dereferenced further down
    // without another test.
    CKM* km = main ? main->m_pCurKM : nullptr;
    if (!km)
        return; // no subject to add a paper to
    if (g_studioActivities.m_pfnMakeRandomPaper)
        g_studioActivities.m_pfnMakeRandomPaper(*km);
    // The list is rebuilt after the paper is made, so that it can include the new one.
    if (g_studioActivities.m_pfnRebuildExamList)
        g_studioActivities.m_pfnRebuildExamList(*main);
}

void CHtmlDlg::RunExamStart()
{
    if (CStudioDlg* main = AfxGetMainWnd(); main && g_studioActivities.m_pfnStartExam)
        g_studioActivities.m_pfnStartExam(*main, m_pTest);
}

void CHtmlDlg::OnLogin()
{
    // The members must be read before Navigate below replaces the login page. A seat of "12" is
    // two bytes and passes, while "7" is one byte and is refused; a refusal leaves the login page
    // up for another try.
    UpdateData(true);
    // The lengths count GBK bytes: one Chinese character is two.
    if (plat::utf8_to_gbk(m_strSeat).size() != 2) {
        plat::message_box(hwnd(), "座位号为两位数字", "提示", plat::MB_OK | plat::MB_ICONINFORMATION);
        return;
    }
    size_t id = plat::utf8_to_gbk(m_strSfzid).size();
    if (id != 18 && id != 15) {
        plat::message_box(hwnd(), "身份证应为18位或15位数字", "提示", plat::MB_OK | plat::MB_ICONINFORMATION);
        return;
    }
    Navigate(FileUrl(StaticPagePath("TestProgress.htm")));
    // Counting restarts at each accepted login. With a one-second interval, the exam starts about
    // two seconds after the progress page is shown.
    m_nTimerTicks = 0;
    plat::set_timer(hwnd(), IDT_START_COUNTDOWN, 1000);
}

void CHtmlDlg::OnTimer(uintptr_t nIDEvent)
{
    if (nIDEvent != IDT_START_COUNTDOWN)
        return;
    // Tick 1 returns here and tick 2 goes on; a further tick would count 3 and return as well.
    if (++m_nTimerTicks != 2)
        return;
    // Only the second tick acts; the timer has done its work then.
    plat::kill_timer(hwnd(), IDT_START_COUNTDOWN);
    // The exam is started before the dialog ends, while m_pTest and the window are still there.
    RunExamStart();
    CloseAsOK();
}

void CHtmlDlg::OnLoginCancel()
{
    CloseAsCancel();
    // Cancelling the login also calls the main window's test button handler, unlike the other two
    // cancel handlers, which only close.
    if (CStudioDlg* main = AfxGetMainWnd())
        main->OnButtonTest(nullptr);
}

void CHtmlDlg::OnCZTSCancel()
{
    CloseAsCancel();
}

void CHtmlDlg::OnBtnSelectTM()
{
    CloseAsCancel();
}

void CHtmlDlg::CloseAsOK()
{
    // Reads the page's fields while the page still exists, so the code that opened the dialog
    // finds them in the members. CloseAsCancel leaves the members as they were.
    UpdateData(true);
    end_dialog(plat::IDOK);
}

void CHtmlDlg::CloseAsCancel()
{
    end_dialog(plat::IDCANCEL);
}

intptr_t CHtmlDlg::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    // OnTimer ignores ids other than its own, and the base class still receives each timer message
    // afterwards.
    if (msg == plat::WM_TIMER)
        OnTimer(wp);
    return CDHtmlDialog::window_proc(msg, wp, lp);
}
