#include "shell/CStudioDlg.h"

#include "core/CKM.h"
#include "core/CStudioApp.h"
#include "core/FailureBox.h"
#include "core/FailureText.h"
#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "engine/CFrameMgr.h"
#include "engine/CKeyHookRoute.h"
#include "platform/base/codepage.h"
#include "platform/base/profile.h"
#include "platform/controls/msgbox.h"
#include "platform/runtime/present.h"
#include "shell/CHtmlDlg.h"
#include "shell/CIndexDlg.h"
#include "shell/CMinimizedTab.h"
#include "shell/CPlanDlg.h"
#include "shell/CSplashWnd.h"
#include "shell/CStatDlg.h"
#include "shell/CUpdateCheck.h"
#include "shell/PageText.h"
#include "shell/ShellMessages.h"
#include "shell/ShellTemplates.h"
#include "shell/StudioActivities.h"
#include "shell/StudioRun.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

CStudioDlg* s_pMainWnd = nullptr;
std::atomic<plat::Hwnd> s_hRunningWnd { plat::kNoWindow };

constexpr const char* kLowResolution = "您的显示器分辨率设置过低，建议不低于1024*768，最低为1024*600，否则程序不能正常使用";
constexpr const char* kNoSubject = "没有找到指定的科目";

std::string CfgPath()
{
    return Globals::AppFilePath("cfg.ini");
}

int ReadCfgInt(const char* section, const char* key)
{
    return plat::parse_int_prefix(plat::get_private_profile_string(section, key, "0", 64, CfgPath()), 0);
}

} // namespace

CStudioDlg* AfxGetMainWnd()
{
    return s_pMainWnd;
}

plat::Hwnd CStudioDlg::GetRunningWindow()
{
    return s_hRunningWnd.load();
}

// The client area: the parent of the main window's browser and of every pane, so that they are
// clipped to it as children of a client area are.
class CStudioDlg::CClientWnd : public plat::Window {
public:
    explicit CClientWnd(CStudioDlg& dlg) : m_dlg(dlg) { }
    ~CClientWnd() override { destroy_window(); }

    intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
    {
        switch (msg) {
        case plat::WM_SIZE:
            if (plat::Hwnd browser = m_dlg.GetBrowser().hwnd())
                plat::move_window(browser, 0, 0, plat::get_x_lparam(lp), plat::get_y_lparam(lp), true);
            return 0;
        // The browser always covers the whole area, so nothing of this window is ever seen: it
        // draws nothing and never takes pixels of its own (a window-sized buffer the start-up
        // would fill for nothing).
        case plat::WM_PAINT:
            plat::validate_rect(hwnd(), nullptr);
            return 0;
        case plat::WM_ERASEBKGND:
            return 1;
        default:
            return plat::Window::window_proc(msg, wp, lp);
        }
    }

private:
    CStudioDlg& m_dlg;
};

CStudioDlg::CStudioDlg([[maybe_unused]] plat::Window* pParent)
    : CDHtmlDialog(IDD_STUDIO_DIALOG, 0)
{
    s_pMainWnd = this;
    m_nCustomerId = ReadCfgInt("Home", "CustomerID");
    m_bNeedLogin = ReadCfgInt("Test", "NeedLogin");
    m_bShowHelp = ReadCfgInt("Test", "ShowHelp");
}

CStudioDlg::~CStudioDlg()
{
    StopUpdateCheck();
    // The panes go before the window that holds them.
    for (auto it = m_arrOwnedPanes.rbegin(); it != m_arrOwnedPanes.rend(); ++it)
        it->reset();
    m_arrOwnedPanes.clear();
    m_pMinimizedTab.reset();
    destroy_window();
    m_pClientWnd.reset();
    for (auto& piece : m_arrFramePieces)
        piece.reset();
    s_hRunningWnd = plat::kNoWindow;
    if (s_pMainWnd == this)
        s_pMainWnd = nullptr;
}

plat::Hwnd CStudioDlg::GetClientWnd() const
{
    return m_pClientWnd ? m_pClientWnd->hwnd() : plat::kNoWindow;
}

plat::Rect CStudioDlg::GetBrowserRect() const
{
    plat::Hwnd client = GetClientWnd();
    return client ? plat::get_client_rect(client) : plat::Rect {};
}

plat::Rect CStudioDlg::PaneRect(int nPane)
{
    switch (nPane) {
    case PaneLeft: return plat::Rect::from_xywh(4, 42, 248, 562);
    case PaneRight:
    case PaneVideo:
    case PaneExer:
    case PaneExam: return plat::Rect::from_xywh(250, 42, 763, 562);
    case PaneIndex:
    case PanePlan: return plat::Rect::from_xywh(2, 42, 1013, 562);
    case PaneStat:
    case PaneError: return plat::Rect::from_xywh(4, 42, 1013, 562);
    case PaneTestPlay:
    case PaneExerPlay: return plat::Rect::from_xywh(4, 0, 1013, 600);
    case PaneVideoPlay: return plat::Rect::from_xywh(4, 4, 1013, 602);
    default: return {};
    }
}

int CStudioDlg::OnInitDialog()
{
    plat::Hwnd self = hwnd();
    s_hRunningWnd = self;
    m_nModalDepth = is_modal() ? plat::loop_depth() + 1 : 0;
    CKeyHookRoute::AddWindow(self);
    SetupEvents();

    // The resolution is the whole screen's; a task bar takes from the room the window has, not
    // from the resolution.
    plat::Size display = plat::display_size();
    if (display.cx < 1024 || display.cy < 600)
        plat::message_box(self, kLowResolution);
    // The screen the window is placed on is the work area: what the desktop's panels and task bars
    // leave of the monitor. The window stays inside it, so that its title strip with its buttons
    // and the bottom of every page can be seen: on a screen lower or narrower than the window the
    // window takes the screen's size (the pages make up the lines it is short, LinesShort()).
    plat::Size screen = plat::screen_size();
    int height = std::min(screen.cy <= 600 ? kHeightLow : kHeight, screen.cy);
    plat::move_window(self, 0, 0, std::clamp(screen.cx, kMinWidth, kWidth), std::clamp(height, kMinHeight, kHeight), false);
    m_rcSaved = plat::get_window_rect(self);
    // The themed frame of the original system is switched off here; this window has none.
    int x = std::max(0, (screen.cx - m_rcSaved.width()) / 2);
    int y = std::max(0, (screen.cy - m_rcSaved.height()) / 2);
    plat::set_window_pos(self, plat::HWND_TOP, x, y, 0, 0, plat::SWP_NOSIZE | plat::SWP_NOACTIVATE);
    plat::show_window(self, plat::SW_HIDE);

    CSplashWnd::ShowSplashScreen(nullptr);

    Refresh();
    Globals::WriteLog("Refresh();!");

    Globals::LoadKMFromXML();
    Globals::WriteLog("Globals::LoadKMFromXML();!");
    Globals::loadVideoStatus();
    Globals::WriteLog("Globals::loadVideoStatus();!");
    Globals::loadTMStatus();
    Globals::WriteLog("Globals::loadTMStatus();!");
    Globals::loadTestStatus();
    Globals::WriteLog("Globals::loadTestStatus();!");
    // This window as the running instance, and the session row, which is there from the start
    // (its end time follows the learner's work), in one commit.
    if (CStudioApp* app = AfxGetApp())
        app->RecordStart();

    m_pCurKM = nullptr;
    if (g_subjectList.size() == 1) {
        m_pCurKM = g_subjectList.front();
        m_strCategory = std::to_string(m_pCurKM->m_nID);
    } else {
        for (CKM* km : g_subjectList)
            if (km && km->m_nID == m_nKMID) {
                m_pCurKM = km;
                break;
            }
    }
    if (!m_pCurKM && !ProgramFolder::LacksProgramFiles())
        plat::message_box(self, kNoSubject);

    CreatePanes();

    // The language check of the original guarded against pages garbled by the system code page;
    // pages are converted to GBK explicitly here, so there is nothing to check.
    // The automatic update check begins once the home page is on the screen: its thread (the
    // network library's loading, the name look-up) would otherwise take the processor from the
    // home page's layout and paint. Without a desktop it begins here.
    plat::after_next_present([self] {
        CStudioDlg* dlg = AfxGetMainWnd();
        if (!dlg || dlg->hwnd() != self)
            return; // the window has gone meanwhile
        // A run told to stop meanwhile (during a box of the start-up) ends now: no download begins.
        if (dlg->m_bStopping || StudioStopRequested())
            Globals::WriteLog("stop requested during the start-up: no update check");
        else
            dlg->StartAutoUpdateCheck();
    });
    return 1;
}

plat::Window* CStudioDlg::PaneParent() const
{
    return m_pClientWnd.get();
}

void CStudioDlg::AddPane(int nPane, std::unique_ptr<plat::Window> pane, bool bCreated, const char* pszLog)
{
    plat::Window* raw = pane.get();
    if (bCreated) {
        plat::Rect r = PaneRect(nPane);
        // The video player lays itself out in the room the window gives it: on a low screen the
        // window is lower than the player's full height.
        if (nPane == PaneVideoPlay) {
            int room = plat::get_client_rect(GetClientWnd()).height() - r.top;
            if (room > 0 && room < r.height())
                r.bottom = r.top + room;
        }
        plat::move_window(raw->hwnd(), r.left, r.top, r.width(), r.height(), false);
        plat::show_window(raw->hwnd(), plat::SW_HIDE);
        m_arrPanes[size_t(nPane)] = raw;
    }
    m_arrOwnedPanes.push_back(std::move(pane));
    Globals::WriteLog(pszLog);
}

template <class T>
T* CStudioDlg::CreatePane(int nPane, std::unique_ptr<T> pane, const char* pszLog)
{
    T* raw = pane.get();
    bool bCreated = raw->Create(PaneParent());
    AddPane(nPane, std::move(pane), bCreated, pszLog);
    return raw;
}

void CStudioDlg::CreatePanes()
{
    m_pLeftHtmlDlg = CreatePane(PaneLeft, std::make_unique<CHtmlDlg>(nullptr, 1), "Globals::m_pLeftHtmlDlg();!");
    m_pRightHtmlDlg = CreatePane(PaneRight, std::make_unique<CHtmlDlg>(nullptr, 1), "Globals::m_pRightHtmlDlg();!");
    m_pIndexDlg = CreatePane(PaneIndex, std::make_unique<CIndexDlg>(nullptr), "Globals::m_pIndexDlg();!");
    m_pPlanDlg = CreatePane(PanePlan, std::make_unique<CPlanDlg>(nullptr), "Globals::m_pPlanDlg();!");
    // The activities' panes come from the layer above, in the same creation order.
    auto activityPane = [this](Pane p) {
        if (g_studioActivities.m_pfnCreatePane)
            g_studioActivities.m_pfnCreatePane(*this, p);
    };
    for (Pane p : { PaneVideo, PaneVideoPlay, PaneExer, PaneExam, PaneTestPlay, PaneExerPlay })
        activityPane(p);
    m_pStatDlg = CreatePane(PaneStat, std::make_unique<CStatDlg>(nullptr), "Globals::m_pStatDlg();!");
    activityPane(PaneError);

    // The home page lies under the panes (a new child window goes below its older siblings).
    if (plat::Hwnd browser = GetBrowser().hwnd())
        plat::set_window_pos(browser, plat::HWND_BOTTOM, 0, 0, 0, 0, plat::SWP_NOMOVE | plat::SWP_NOSIZE | plat::SWP_NOACTIVATE);
}

void CStudioDlg::ShowOnlyPane(plat::Window* pPane)
{
    static const Pane kOrder[] = { PaneLeft, PaneRight, PaneIndex, PanePlan, PaneExer, PaneExerPlay, PaneVideo,
        PaneVideoPlay, PaneExam, PaneTestPlay, PaneStat, PaneError };
    for (Pane p : kOrder) {
        plat::Window* w = m_arrPanes[size_t(p)];
        if (w && w != pPane && w->hwnd())
            plat::show_window(w->hwnd(), plat::SW_HIDE);
    }
    if (pPane && pPane->hwnd()) {
        plat::show_window(pPane->hwnd(), plat::SW_SHOW);
        plat::invalidate_rect(pPane->hwnd(), nullptr, true);
        plat::update_window(pPane->hwnd());
    }
}

void CStudioDlg::ShowPane(int nPane, bool bShow)
{
    if (nPane < 0 || nPane >= PaneCount)
        return;
    plat::Window* w = m_arrPanes[size_t(nPane)];
    if (w && w->hwnd())
        plat::show_window(w->hwnd(), bShow ? plat::SW_SHOW : plat::SW_HIDE);
}

void CStudioDlg::ShowLeftPane()
{
    ShowPane(PaneLeft, true);
}

void CStudioDlg::PlaceWindow(plat::Rect rc)
{
    plat::Hwnd self = hwnd();
    plat::show_window(self, plat::SW_HIDE);
    plat::set_window_pos(self, plat::HWND_TOP, rc.left, rc.top, rc.width(), rc.height(), plat::SWP_SHOWWINDOW);
}

void CStudioDlg::EnterFullScreenLayout()
{
    m_rcSaved = plat::get_window_rect(hwnd());
    Navigate(StaticPagePath("TestPlay.htm"));
    // The client area covers the whole monitor, the desktop's task bars included, as a full-screen
    // window does: the question's picture keeps all its 600 lines on a 600-line screen whatever a
    // panel takes of it.
    plat::Rect d = plat::display_rect();
    PlaceWindow(plat::Rect::from_xywh(d.left - kFrame, d.top - kClientTop, d.width() + 2 * kFrame, d.height() + kCaption + 2 * kFrame));
}

void CStudioDlg::EnterTestLayout()
{
    m_rcSaved = plat::get_window_rect(hwnd());
    Navigate(StaticPagePath("TestPlay.htm"));
    plat::Size s = plat::screen_size();
    constexpr int w = kTestLayoutWidth;
    constexpr int h = kTestLayoutHeight;
    int x = s.cx > w + 314 ? s.cx - 314 - w : 0;
    int y = (s.cy - h) / 2;
    PlaceWindow(plat::Rect::from_xywh(x, y, w, h));
}

void CStudioDlg::RestoreLayout()
{
    Refresh();
    PlaceWindow(m_rcSaved);
}

void CStudioDlg::EnterExamLayout()
{
    if (TestLayoutFits(plat::screen_size())) {
        m_bInExam = 1;
        EnterTestLayout();
    } else {
        EnterFullScreenLayout();
    }
}

void CStudioDlg::LeaveExamLayout()
{
    RestoreLayout();
    m_bInExam = 0;
}

bool CStudioDlg::IsExamRunning() const
{
    if (m_bInExam)
        return true;
    // On low screens the exam runs full screen without the flag. Whichever pane shows, an exam runs
    // while its tool window is up.
    return g_studioActivities.m_pfnExamRunning && g_studioActivities.m_pfnExamRunning();
}

void CStudioDlg::OnCloseRequest()
{
    if (IsExamRunning() && !m_bStopping) {
        plat::message_box(hwnd(), "请先交卷，再退出程序！");
        return;
    }
    SaveSettings();
    end_dialog(plat::IDCANCEL);
}

void CStudioDlg::OnStopRequest()
{
    Globals::WriteLog("stop requested: the run ends in order");
    if (g_studioActivities.m_pfnEndExamNow)
        g_studioActivities.m_pfnEndExamNow();
    // From now on no box waits for the learner, those of the close included (they are logged).
    plat::decline_message_boxes(true);
    m_bStopping = true;
    // The close comes after what the exam's end posted (the exam player's last record). A modal
    // window other than a box (a help page) still running above this window's loop is ended by a
    // quit, which its loop leaves for the run to take after this window's end.
    plat::post_message(hwnd(), plat::WM_CLOSE);
    if (m_nModalDepth > 0 && plat::loop_depth() > m_nModalDepth)
        plat::post_quit_message(0);
}

void CStudioDlg::SaveSettings()
{
    int nAutoNext = 0;
    int nAutoHelp = 0;
    // The player's options, and the exam options once the paper list exists.
    if (g_studioActivities.m_pfnReadSettings)
        g_studioActivities.m_pfnReadSettings(*this, nAutoNext, nAutoHelp);
    std::string path = CfgPath();
    struct Setting {
        const char* section;
        const char* key;
        int value;
    } settings[] = {
        { "ExerPlay", "AutoNext", nAutoNext },
        { "ExerPlay", "AutoHelp", nAutoHelp },
        { "Test", "NeedLogin", m_bNeedLogin },
        { "Test", "ShowHelp", m_bShowHelp },
    };
    // A file that cannot be replaced (a full disk, a read-only folder, a folder at its name) keeps
    // the settings it had: the log keeps which and why, and the learner is told once (the box of a
    // program folder that cannot be written has said so already).
    if (FailureBox::Said("program-folder"))
        FailureBox::MarkSaid("settings");
    for (const Setting& s : settings) {
        errno = 0;
        if (plat::write_private_profile_string(s.section, s.key, std::to_string(s.value), path))
            continue;
        int err = errno;
        std::error_code ec;
        if (err == 0 && std::filesystem::is_directory(path, ec))
            err = EISDIR; // refused before any call that sets errno
        FailureBox::SayOnce("settings", FailureText::SettingsNotSaved(path, err),
            "settings not saved: " + path + " [" + s.section + "] " + s.key + "=" + std::to_string(s.value) + ": "
                + (err ? std::strerror(err) : "it cannot be read"));
    }
}

void CStudioDlg::DoDataExchange(html::Exchange& dx)
{
    dx.text("category", m_strCategory);
}

bool CStudioDlg::PreTranslateMessage(plat::Message& msg)
{
    if (msg.message == plat::WM_KEYDOWN) {
        m_keyHook.Hear(msg, hwnd());
        if (msg.wparam == plat::VK_RETURN || msg.wparam == plat::VK_ESCAPE)
            return BasicPreTranslate(msg);
        bool handled = DefaultPreTranslate(msg);
        m_keyHook.Forget();
        return handled;
    }
    return DefaultPreTranslate(msg);
}

bool CStudioDlg::TranslateAccelerator(plat::Message& msg)
{
    return m_keyHook.Accelerator(msg, hwnd());
}

void CStudioDlg::ShowAndRaise()
{
    plat::Hwnd self = hwnd();
    if (!self)
        return;
    if (m_pMinimizedTab)
        m_pMinimizedTab.reset();
    plat::set_window_pos(self, plat::HWND_TOP, 0, 0, 0, 0, plat::SWP_NOMOVE | plat::SWP_NOSIZE | plat::SWP_SHOWWINDOW);
    // On a desktop: out of the task bar, in front of the other programs' windows, with the keyboard.
    plat::restore_window(self);
}

bool CStudioDlg::CreateBrowserHost()
{
    m_pClientWnd = std::make_unique<CClientWnd>(*this);
    plat::CreateParams p(plat::WindowKind::child());
    p.handler = m_pClientWnd.get();
    p.parent = hwnd();
    p.style = plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_CLIPCHILDREN;
    // It holds the window's controls (the toolbar page and the panes): they are the dialog's tab
    // order, so the keyboard has a first stop when the window is activated.
    p.ex_style = plat::WS_EX_CONTROLPARENT;
    plat::Rect r = plat::get_client_rect(hwnd());
    p.rect = plat::Rect::from_xywh(kFrame, kClientTop, std::max(0, r.width() - 2 * kFrame),
        std::max(0, r.height() - kClientTop - kFrame));
    if (!plat::create_window(p))
        return false;
    CreateFramePieces();
    LoadTitlePictures();
    return true;
}
