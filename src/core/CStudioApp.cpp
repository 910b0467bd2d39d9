#include "core/CStudioApp.h"

#include "core/CInstanceServer.h"
#include "core/CKM.h"
#include "core/COleDateTime.h"
#include "core/DurableWrite.h"
#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "core/SessionLog.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/winapi.h"
#include "platform/controls/msgbox.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <time.h>
#include <unistd.h>

namespace {

CStudioApp* s_pApp = nullptr;

// How long a second start waits for the instance holding the folder to show its main window.
constexpr auto kWaitForRunningInstance = std::chrono::seconds(30);

// Asks the instance with this process id for its title and, when it is ours, to come to the front.
bool RaiseInstance(uint32_t pid)
{
    if (!CInstanceServer::IsOurProcess(pid))
        return false;
    for (const std::string& folder : ProgramFolder::WorkFolderCandidates()) {
        std::string title;
        if (CInstanceServer::QueryTitle(pid, folder, title)) {
            if (title.empty() || title.find(g_strProductName) == std::string::npos)
                return false;
            CInstanceServer::AskToShow(pid, folder);
            return true;
        }
    }
    return false;
}

// The process holding the whole-file lock on the file with this device and inode, from the
// system's table of locks; 0 when none is listed.
uint32_t LockHolder(dev_t device, ino_t inode)
{
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        char kind[16] = {}, mode[16] = {};
        unsigned pid = 0, major = 0, minor = 0;
        unsigned long long node = 0;
        if (line.find("->") != std::string::npos)
            continue; // a waiter, not the holder
        if (std::sscanf(line.c_str(), "%*d: %15s %*s %15s %u %x:%x:%llu", kind, mode, &pid, &major, &minor, &node) != 6)
            continue;
        if (std::strcmp(kind, "FLOCK") == 0 && std::strcmp(mode, "WRITE") == 0 && major == ::major(device)
            && minor == ::minor(device) && node == static_cast<unsigned long long>(inode))
            return pid;
    }
    return 0;
}

std::string FormatLocal(const std::tm& t, const char* fmt)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

} // namespace

CStudioApp* AfxGetApp()
{
    return s_pApp;
}

namespace {
// What the rooms under this one take from the running application: the session log its name, a
// step's rows the session row.
std::string RunningSessionId()
{
    CStudioApp* app = AfxGetApp();
    return app ? app->m_strSessionId : std::string();
}

void WriteRunningSessionRow(db::Connection& connection)
{
    if (CStudioApp* app = AfxGetApp(); app)
        app->WriteSessionRow(connection);
}
} // namespace

CStudioApp::CStudioApp()
    : m_strUserId("default")
{
    s_pApp = this;
    SessionLog::SetSession(&RunningSessionId);
    DurableWrite::SetSessionRowWriter(&WriteRunningSessionRow);
    Globals::CreateLog("CStudioApp::CStudioApp exited ok!");
}

CStudioApp::~CStudioApp()
{
    m_pInstanceServer.reset();
    ReleaseFolder();
    if (s_pApp == this)
        s_pApp = nullptr;
}

bool CStudioApp::ParseCommandLine(int argc, const char* const* argv, std::string* error)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i] ? argv[i] : "";
        std::string value;
        if (arg == "--root") {
            if (i + 1 >= argc || !argv[i + 1] || !*argv[i + 1]) {
                if (error)
                    *error = "--root needs a folder";
                return false;
            }
            value = argv[++i];
        } else if (arg.rfind("--root=", 0) == 0 && arg.size() > 7) {
            value = arg.substr(7);
        } else {
            continue; // the window layer's own options
        }
        while (value.size() > 1 && value.back() == '/')
            value.pop_back();
        m_strRootDir = value;
    }
    return true;
}

int CStudioApp::InitInstance()
{
    // The lines wait in memory until the start knows where its log goes. A start that ends
    // because another instance runs writes its lines too, after the other's when both started in
    // the same second (one session log).
    Globals::HoldLog();
    m_timeStart = plat::unix_time();
    m_nStartMs = plat::now_ms();
    m_strSessionId = FormatLocal(plat::local_time(m_timeStart), "qxv%04d%02d%02d-%02d%02d%02d");
    Globals::WriteLog("InitCommonControlsEx(&InitCtrls)!");
    Globals::WriteLog("CWinApp::InitInstance()!");
    Globals::WriteLog("AfxOleInit();!");
    Globals::WriteLog("AfxEnableControlContainer()!");
    Globals::WriteLog("SetRegistryKey(_T(qxv));");
    Globals::WriteLog("GetModuleFileName(NULL,szExePath,MAX_PATH);");

    // The program folder; the lines logged so far now go to the head of the session log.
    std::string dir = m_strRootDir.empty() ? plat::executable_folder() : m_strRootDir;
    std::error_code ec;
    std::string absolute = std::filesystem::absolute(dir.empty() ? std::string(".") : dir, ec).lexically_normal().string();
    if (!ec && !absolute.empty())
        dir = absolute;
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    g_strAppDir = dir.empty() ? std::string(".") : dir;
    Globals::ResetRun();
    if (AnotherInstanceHasTheFolder()) {
        Globals::FlushEarlyLog();
        return 0;
    }
    // On a desktop the first thing the learner sees is the splash, before the database opens, and
    // before the test write in the program folder is synced to the disk. The log's lines wait in
    // memory until the test says where the log goes.
    ProgramFolder::BeginCheck();
    if (m_pfnShowSplashFirst)
        m_pfnShowSplashFirst();
    ProgramFolder::FinishCheck();
    Globals::FlushEarlyLog();
    // A folder without the program's files (the folder `varnok` was built in) is said once here.
    ProgramFolder::CheckProgramFiles();

    g_bNoVideoFolder = plat::resolve_path(Globals::AppFilePath("dat/video")) ? 0 : 1;

    Globals::OpenConnection();
    Globals::WriteLog("Globals::OpenConnection()!");

    if (isRunning()) {
        Globals::CloseConnection();
        return 0;
    }
    Globals::WriteLog("isRunning()!");

    if (m_pfnEnableSplashScreen)
        m_pfnEnableSplashScreen(1);
    Globals::WriteLog("CSplashWnd::EnableSplashScreen(TRUE)!");

    m_bExerLockCreated = 1;

    if (m_pfnRunMainWindow)
        m_pfnRunMainWindow();
    return 0;
}

int CStudioApp::PreTranslateMessage(uint32_t message, uintptr_t wParam, plat::Hwnd target)
{
    if (m_pfnSplashFilter && m_pfnSplashFilter(message, target))
        return 1;
    if (message == plat::WM_SYSKEYDOWN) {
        // Alt+key (and F10) belongs to the live question; it is consumed with or without one.
        if (m_pfnQuestionKeyHook)
            m_pfnQuestionKeyHook(uint32_t(wParam));
        return 1;
    }
    return 0;
}

int CStudioApp::ExitInstance()
{
    m_bExerLockCreated = 0;

    Globals::saveTMStatus();
    Globals::saveVideoStatus();
    Globals::saveTestStatus();

    if (m_pfnDeleteLiveQuestion)
        m_pfnDeleteLiveQuestion();

    // The end is the start plus the time the run took, whatever the wall clock did meanwhile.
    m_timeEnd = std::max(m_timeEnd, plat::unix_time_after(m_timeStart, m_nStartMs));
    RecordSession();

    Globals::FreeCatalogue();
    Globals::CloseConnection();
    m_pInstanceServer.reset();
    ReleaseFolder();
    return 0;
}

bool CStudioApp::AnotherInstanceHasTheFolder()
{
    ReleaseFolder();
    int fd = ::open(g_strAppDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        // No folder to lock: the start goes on and says what is missing.
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    auto deadline = std::chrono::steady_clock::now() + kWaitForRunningInstance;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_nFolderLock = fd;
            return false;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // A file system without locks: the running-instance record alone decides.
            ::close(fd);
            return false;
        }
        // The holder may still be starting: its main window answers once it is up.
        uint32_t holder = LockHolder(st.st_dev, st.st_ino);
        if (holder != 0 && RaiseInstance(holder)) {
            ::close(fd);
            m_hRunningWnd = holder;
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        struct timespec pause { 0, 100 * 1000 * 1000 };
        ::nanosleep(&pause, nullptr);
    }
    ::close(fd);
    plat::message_box(plat::kNoWindow, "Varnok 已经在运行（程序文件夹“" + g_strAppDir + "”），请使用已打开的窗口。", "Varnok",
        plat::MB_OK | plat::MB_ICONINFORMATION);
    return true;
}

void CStudioApp::ReleaseFolder()
{
    if (m_nFolderLock >= 0)
        ::close(m_nFolderLock);
    m_nFolderLock = -1;
}

int64_t CStudioApp::RunNow()
{
    CStudioApp* app = AfxGetApp();
    if (!app || app->m_timeStart == 0)
        return plat::unix_time();
    return plat::unix_time_after(app->m_timeStart, app->m_nStartMs);
}

void CStudioApp::WriteSessionRow(db::Connection& connection)
{
    if (!g_pCurrentSubject)
        return;
    m_timeEnd = std::max(m_timeEnd, plat::unix_time_after(m_timeStart, m_nStartMs));
    double start = OleDateOf(m_timeStart);
    double end = OleDateOf(m_timeEnd);
    if (m_bSessionRowWritten) {
        connection.execute("update tb_op_login set f_end = ? where f_sessionid = ? and f_userid = ? and f_start = ?",
            { end, m_strSessionId, m_strUserId, start });
        if (connection.changes() > 0)
            return;
    }
    // The first time, or the row was lost with a transaction that rolled back.
    connection.execute("insert into tb_op_login (f_sessionid,f_kmid,f_userid,f_start,f_end,f_jifen) values(?,?,?,?,?,?)",
        { m_strSessionId, g_pCurrentSubject->m_nID, m_strUserId, start, end, 1 });
    m_bSessionRowWritten = true;
}

void CStudioApp::RecordSession()
{
    if (g_pCurrentSubject)
        DurableWrite::WriteRows("tb_op_login", [this](db::Connection& c) { WriteSessionRow(c); });
}

int CStudioApp::isRunning()
{
    m_hRunningWnd = 0;
    if (!g_pConnection)
        return 0;
    uint32_t pid = 0;
    try {
        db::Recordset rs(*g_pConnection, "SELECT * FROM tb_rawdata where f_id = 0");
        for (; !rs.eof(); rs.move_next()) {
            size_t size = rs.actual_size("f_data");
            db::Blob bytes = size > 0 ? rs.get_chunk("f_data", size) : db::Blob();
            // Exactly four bytes name an instance (its process id, little-endian); other sizes name
            // none, and of several rows that do, the last one counts.
            if (bytes.size() == 4)
                pid = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16
                    | uint32_t(bytes[3]) << 24;
        }
    } catch (const std::exception& e) {
        DurableWrite::ShowDbError(e);
    }
    if (pid != 0) {
        m_hRunningWnd = pid;
        // The record may be stale (the process died and its id was reused) or name another
        // program: it must be a live process of this executable that answers with our title.
        if (RaiseInstance(pid))
            return 1;
    }
    m_hRunningWnd = 0;
    return 0;
}

void CStudioApp::StartInstanceServer()
{
    if (m_pInstanceServer)
        return;
    // The hooks are read when a request comes, so the window layer may set them at any time before.
    m_pInstanceServer = std::make_unique<CInstanceServer>(
        ProgramFolder::WorkFolder(),
        [this] { return m_pfnGetMainWindowTitle ? m_pfnGetMainWindowTitle() : std::string(); },
        [this] {
            if (m_pfnShowAndRaise)
                m_pfnShowAndRaise();
        });
    if (!m_pInstanceServer->Start())
        m_pInstanceServer.reset();
}

// The old row goes and the new one comes in the caller's transaction: a second instance never
// reads the table between them. A row that cannot be written leaves the table without one; the
// failure is handed back, to be shown after the commit, so no other thread waits on the database
// while its box is open.
std::exception_ptr CStudioApp::WriteRunningRow()
{
    uint32_t pid = uint32_t(::getpid());
    ClearRunningWindow();
    try {
        db::Recordset rs(*g_pConnection, "SELECT * FROM tb_rawdata where f_id = 0");
        rs.add_new();
        rs.set_field("f_id", 0);
        rs.append_chunk("f_data", { uint8_t(pid), uint8_t(pid >> 8), uint8_t(pid >> 16), uint8_t(pid >> 24) });
        rs.update();
    } catch (const std::exception&) {
        return std::current_exception();
    }
    return nullptr;
}

namespace {

// The running-instance row alone, in a transaction of its own: `write` writes it. Its commit is
// checked as every write's is, and a failure logged (a second start still finds this instance
// through the folder's lock). What `write` returned.
std::exception_ptr WriteAlone(const std::function<std::exception_ptr()>& write)
{
    db::Transaction transaction(*g_pConnection);
    std::exception_ptr failure = write();
    std::string error;
    if (!transaction.begun())
        Globals::WriteLog("SQL failed: tb_rawdata (the running instance): cannot begin a transaction");
    else if (!transaction.commit(&error))
        Globals::WriteLog("SQL failed: tb_rawdata (the running instance) rolled back (" + error + ")");
    return failure;
}

void ShowFailure(const std::exception_ptr& failure)
{
    if (!failure)
        return;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        DurableWrite::ShowDbError(e);
    }
}

} // namespace

void CStudioApp::SaveRunningWindow()
{
    // Without a database a second start still finds this one through the folder's lock.
    StartInstanceServer();
    if (!g_pConnection)
        return;
    ShowFailure(WriteAlone([this] { return WriteRunningRow(); }));
}

void CStudioApp::RecordStart()
{
    StartInstanceServer();
    if (!g_pConnection)
        return;
    std::exception_ptr failure;
    if (g_pCurrentSubject) {
        DurableWrite::WriteRows("tb_op_login", [this, &failure](db::Connection& c) {
            failure = WriteRunningRow();
            WriteSessionRow(c);
        });
    } else {
        failure = WriteAlone([this] { return WriteRunningRow(); });
    }
    ShowFailure(failure);
}

void CStudioApp::ClearRunningWindow()
{
    if (!g_pConnection)
        return;
    try {
        g_pConnection->execute("delete from tb_rawdata where f_id = 0");
    } catch (const std::exception&) {
    }
}
