#pragma once
// The online update check: the automatic check at start-up and the manual one of the update
// button, each on a worker thread of its own, reporting to the main window by posted messages only.
// Nothing here ever starts the updater program it fetches; it is kept, and copied into the program
// folder only as a complete download that this check's own version file called newer.
//
// The worker threads touch no window and no database: the updater's version row and the notice
// that its version file could not be opened go to the main window as messages too. A check in
// progress is cancelled and joined when the object goes (the main window's end), and every
// transfer has its own time limits.
#include "net/http.h"
#include "platform/base/handle.h"
#include "platform/base/winapi.h"

#include <atomic>
#include <mutex>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

// The updater's new version for the tb_localversion row (wParam), written on the UI thread.
constexpr uint32_t WM_UPDATE_LOCALVERSION = plat::WM_APP + 0x220;
// The updater's version file was downloaded but cannot be opened: "文件创建失败!".
constexpr uint32_t WM_UPDATE_FILEFAILED = plat::WM_APP + 0x221;

// The two update servers and the time limits of each transfer. Every address names port 8989;
// tests put a local server (and short limits) here.
struct UpdateServers {
    std::string strServer1;
    std::string strServer2;
    int nPort { 8989 };
    long nConnectTimeoutMs { 10000 };
    long nVersionTimeoutMs { 30000 };  // a version file
    long nProgramTimeoutMs { 300000 }; // the updater program
};

class CUpdateCheck {
public:
    // The servers the checks ask. In a run without a display (tests, tools, benchmarks) there are
    // none unless a test sets them, so such runs never reach the network.
    static UpdateServers GetServers();
    static void SetServersForTesting(std::optional<UpdateServers> servers);
    // The address of the product's download site, named in the notices and opened in the browser.
    static const char* GetDownloadSite();
    // The update folder and the files in it, one spelling for all ("Update").
    static std::string UpdatePath(const std::string& relative);

    // Reads a version file as text: its first line (a kept line end counts as one character, CR LF
    // as well as LF) must be exactly 8 characters; the value is its decimal prefix. `opened` is
    // false when the file cannot be opened; `valid` is false and the value 0 when the first line is
    // missing or of another length.
    struct VersionFile {
        bool opened { false };
        bool valid { false };
        long value { 0 };
    };
    static VersionFile ReadVersionFile(const std::string& path);

    CUpdateCheck(plat::Hwnd hOwner, std::atomic<int>& busy);
    ~CUpdateCheck();
    CUpdateCheck(const CUpdateCheck&) = delete;
    CUpdateCheck& operator=(const CUpdateCheck&) = delete;

    // Starts a check when none runs (busy 0 → 1); false when one is running.
    bool StartAutomatic();
    bool StartManual();
    // Waits for a running check to end (tests; the destructor cancels first).
    void Join();
    void Cancel() { m_bCancel = true; }

    // 0 when the address was delivered (2xx) into the file, -1 otherwise.
    int DownloadFile(const std::string& strUrl, const std::string& strPath);
    // Why the manual check's last report was an error, as the learner reads it (the address and
    // the reason), for the error box; empty when there is nothing to add.
    std::string GetFailureText() const;

private:
    bool Start(void (CUpdateCheck::*proc)());
    void AutoUpdateCheckThread();
    void ManualUpdateThread();
    void Post(uint32_t msg, uintptr_t wParam);
    std::string Address(const std::string& host, const std::string& path) const;

    // Notes why the check failed, as the error box adds it (empty: nothing to add).
    void NoteFailure(const std::string& strText);
    // Reports the last failed download: a file that could not be created as such, anything else
    // as error `code`.
    void PostDownloadError(uintptr_t code);
    // Makes the update folder's `relative` folder ("" for the folder itself); when it cannot be
    // had (a link planted there would take the downloads out of the program folder), notes why.
    bool MakeUpdateFolder(const std::string& relative);

    plat::Hwnd m_hOwner;
    mutable std::mutex m_failureMutex;
    std::string m_strFailure;          // guarded by m_failureMutex
    net::Failure m_lastFailure { net::Failure::None }; // of the last DownloadFile (check thread)
    std::atomic<int>& m_bBusy;
    std::atomic<bool> m_bCancel { false };
    std::thread m_thread;
    UpdateServers m_servers;           // taken when a check starts
    long m_nTotalTimeoutMs { 30000 };
    // A version file is a few short lines; only the updater program may be larger.
    static constexpr uint64_t kVersionFileMaxBytes = 8u << 10;
    uint64_t m_nMaxBytes { kVersionFileMaxBytes };
};
