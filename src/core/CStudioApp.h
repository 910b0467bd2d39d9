#pragma once
// The application object: starts a run (session id, program folder, database, single-instance
// test, main window) and ends it (study states, session row, catalogue, database). The window
// layer plugs in through the function members: showing the main window modally, the splash, the
// live question's key hook and deletion, and the running instance's title and raise.
#include "platform/base/handle.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

class CInstanceServer;
namespace db {
class Connection;
}

class CStudioApp {
public:
    // Sets the user id and writes the first session-log line.
    CStudioApp();
    virtual ~CStudioApp();
    CStudioApp(const CStudioApp&) = delete;
    CStudioApp& operator=(const CStudioApp&) = delete;

    // Reads "--root DIR" or "--root=DIR" (the program folder; otherwise the executable's folder).
    // Other arguments are left to the window layer. False with a reason when --root has no folder.
    bool ParseCommandLine(int argc, const char* const* argv, std::string* error = nullptr);

    // Start-up; always 0, so the caller then runs ExitInstance.
    virtual int InitInstance();
    // Every message of the run's loop comes here first (target: the window it goes to): 1 when it
    // is consumed.
    virtual int PreTranslateMessage(uint32_t message, uintptr_t wParam, plat::Hwnd target = plat::kNoWindow);
    virtual int ExitInstance();

    // Another instance is running (and has been asked to come to the front).
    int isRunning();
    // Takes the program folder for this run: a lock the system drops when the process ends, so
    // two starts at once cannot both run on one folder. When another instance holds it, that one
    // is asked to come to the front (waiting while it starts up) and the answer is true: this
    // start then ends. A folder that cannot be locked leaves the decision to isRunning.
    bool AnotherInstanceHasTheFolder();
    // Records this process as the running instance; removes the record.
    void SaveRunningWindow();
    void ClearRunningWindow();
    // What the main window records as it starts, in one commit (the start waits for the disk
    // once): this process as the running instance and, once a subject is loaded, the session row.
    void RecordStart();

    // The run's session row (tb_op_login), once a subject is loaded: inserted the first time, its
    // end time brought up to now at every later call, so a run that is killed keeps its study
    // time up to the last question or activity. Throws db::Error; runs inside the caller's
    // transaction (DurableWrite::WriteRows). RecordSession writes it on its own.
    void WriteSessionRow(db::Connection& connection);
    void RecordSession();
    // The date now on the run's clock: its start plus the time it has run, as the session row's end
    // takes it. Every row of the run takes its start from here, so that each lies within its
    // session's span whatever the wall clock did meanwhile. The wall clock's date without a run.
    static int64_t RunNow();

    uint32_t m_hRunningWnd { 0 }; // the process id of the other running instance, if any
    std::string m_strSessionId;   // "qxvYYYYMMDD-HHMMSS" of the local start time
    std::string m_strUserId;      // "default"
    // The run's start (the wall clock's date, and the monotonic time its length is measured from)
    // and its end so far (the start plus that length; it never goes back).
    int64_t m_timeStart { 0 };
    uint64_t m_nStartMs { 0 };
    int64_t m_timeEnd { 0 };

    // Set from the command line before InitInstance; empty: the executable's folder.
    std::string m_strRootDir;

    // Hooks of the window layer; each may stay empty.
    std::function<void()> m_pfnRunMainWindow;           // build CStudioDlg, show it modally, destroy it
    std::function<void(int)> m_pfnEnableSplashScreen;   // CSplashWnd::EnableSplashScreen
    std::function<void()> m_pfnShowSplashFirst;         // on a desktop: the splash before any data is opened
    std::function<bool(uint32_t, plat::Hwnd)> m_pfnSplashFilter; // CSplashWnd::PreTranslateAppMessage
    std::function<void(uint32_t vk)> m_pfnQuestionKeyHook; // the live question's key hook (vk, 0, 0)
    std::function<void()> m_pfnDeleteLiveQuestion;      // end g_pCurrentQuestion (CFrameMgr::EndLiveQuestion)
    std::function<std::string()> m_pfnGetMainWindowTitle; // answered to another instance; server thread
    std::function<void()> m_pfnShowAndRaise;            // asked by another instance; server thread

private:
    void StartInstanceServer();
    std::exception_ptr WriteRunningRow();
    void ReleaseFolder();

    int m_bExerLockCreated { 0 };
    bool m_bSessionRowWritten { false };
    std::unique_ptr<CInstanceServer> m_pInstanceServer;
    int m_nFolderLock { -1 };
};

// The application object of the run (the most recently constructed one still alive), or null.
CStudioApp* AfxGetApp();
