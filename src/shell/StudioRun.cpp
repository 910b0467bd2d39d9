#include "shell/StudioRun.h"

#include "core/CStudioApp.h"
#include "core/Globals.h"
#include "engine/CDemoReplay.h"
#include "engine/CFrameMgr.h"
#include "engine/CQuestionCallback.h"
#include "platform/controls/msgbox.h"
#include "platform/runtime/runtime.h"
#include "shell/CSplashWnd.h"
#include "shell/CStudioDlg.h"
#include "shell/ShellMessages.h"
#include "shell/StudioActivities.h"

#include <atomic>
#include <chrono>
#include <thread>


namespace {
std::atomic<bool> s_bRunEnded { false };
// The UI thread has heard a stop that came before the main window.
std::atomic<bool> s_bEarlyStopHeard { false };
// A stop was asked for in this run.
std::atomic<bool> s_bStopRequested { false };
}

bool StudioStopRequested()
{
    return s_bStopRequested;
}

void RequestStudioStop()
{
    using namespace std::chrono_literals;
    s_bStopRequested = true;
    // The main window may still be coming up (splash, database, catalogue): it is asked as soon as
    // it is there. Meanwhile a box of the start-up may hold the UI thread: a message to no window
    // reaches the application's filter in the box's loop, and from then on no box waits for the
    // learner. Once the main window has closed the run is ending by itself.
    for (int round = 0; !s_bRunEnded; ++round) {
        if (plat::Hwnd main = CStudioDlg::GetRunningWindow()) {
            plat::post_message(main, WM_STOP_RUN);
            return;
        }
        if (!s_bEarlyStopHeard && round % 10 == 0 && plat::runtime_ready())
            plat::post_message(plat::kNoWindow, WM_STOP_RUN);
        std::this_thread::sleep_for(20ms);
    }
}

void InstallStudioShell(CStudioApp& app)
{
    s_bRunEnded = false;
    s_bEarlyStopHeard = false;
    s_bStopRequested = false;
    app.m_pfnRunMainWindow = [] {
        CStudioDlg dlg;
        Globals::m_pfnSetMainTimer = [&dlg](unsigned id, unsigned ms) {
            if (dlg.hwnd())
                plat::set_timer(dlg.hwnd(), id, ms);
        };
        Globals::m_pfnKillMainTimer = [&dlg](unsigned id) {
            if (dlg.hwnd())
                plat::kill_timer(dlg.hwnd(), id);
        };
        dlg.DoModal(nullptr);
        s_bRunEnded = true;
        if (dlg.m_bStopping) {
            // A stop that ended nested loops leaves its quit behind: take it, run what came before.
            plat::Message m;
            while (plat::peek_message(m) && m.message != plat::WM_QUIT) {
                plat::translate_message(m);
                plat::dispatch_message(m);
            }
        }
        Globals::m_pfnSetMainTimer = nullptr;
        Globals::m_pfnKillMainTimer = nullptr;
    };
    app.m_pfnEnableSplashScreen = [](int enable) { CSplashWnd::EnableSplashScreen(enable); };
    app.m_pfnShowSplashFirst = [] {
        if (!plat::backend_is_live())
            return;
        // A low screen's message comes first, as the main window's start-up has it.
        plat::Size display = plat::display_size();
        if (display.cx < 1024 || display.cy < 600)
            return;
        // The main window's own call finds it up and leaves it.
        CSplashWnd::EnableSplashScreen(1);
        CSplashWnd::ShowSplashScreen(nullptr);
    };
    app.m_pfnSplashFilter = [](uint32_t message, plat::Hwnd target) { return CSplashWnd::PreTranslateAppMessage(message, target); };
    app.m_pfnQuestionKeyHook = [](uint32_t vk) {
        CFrameMgr* q = g_pCurrentQuestion;
        if (!q || !q->m_pfnKeyHook || q->IsDeletePending())
            return;
        CQuestionCallback guard(q);
        q->m_pfnKeyHook(int(vk), 0, 0);
    };
    app.m_pfnDeleteLiveQuestion = [] {
        CDemoReplay::CancelCurrent();
        CFrameMgr::EndLiveQuestion();
    };
    // Both run on the instance server's thread.
    app.m_pfnGetMainWindowTitle = [] { return g_strProductName; };
    app.m_pfnShowAndRaise = [] {
        if (plat::Hwnd h = CStudioDlg::GetRunningWindow())
            plat::post_message(h, WM_SHOW_AND_RAISE);
    };
    plat::set_app_pre_translate([&app](plat::Message& msg) {
        if (msg.hwnd == plat::kNoWindow && msg.message == WM_STOP_RUN) {
            s_bEarlyStopHeard = true;
            plat::decline_message_boxes(true);
            return true;
        }
        // The exam's own key between its windows comes before any window's keys.
        if (msg.message == plat::WM_KEYDOWN && g_studioActivities.m_pfnSwitchExamWindow
            && g_studioActivities.m_pfnSwitchExamWindow(uint32_t(msg.wparam), msg.hwnd))
            return true;
        return app.PreTranslateMessage(msg.message, msg.wparam, msg.hwnd) != 0;
    });
}

void RemoveStudioShell(CStudioApp& app)
{
    s_bRunEnded = true;
    plat::set_app_pre_translate(nullptr);
    s_bEarlyStopHeard = false;
    // A stop made every box answer itself; the next run (tests run several) asks again.
    s_bStopRequested = false;
    plat::decline_message_boxes(false);
    app.m_pfnRunMainWindow = nullptr;
    app.m_pfnEnableSplashScreen = nullptr;
    app.m_pfnSplashFilter = nullptr;
    app.m_pfnQuestionKeyHook = nullptr;
    app.m_pfnDeleteLiveQuestion = nullptr;
    app.m_pfnGetMainWindowTitle = nullptr;
    app.m_pfnShowAndRaise = nullptr;
    CSplashWnd::EnableSplashScreen(0);
}
