#include "shell/CUpdateCheck.h"

#include "core/FailureText.h"
#include "core/Globals.h"
#include "platform/base/files.h"
#include "platform/base/no_follow.h"
#include "platform/controls/msgbox.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/shell_open.h"
#include "shell/CStudioDlg.h"
#include "shell/ShellMessages.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <unistd.h>

namespace {

// Our update servers and download site (reserved names until the real hosts are set here).
constexpr const char* kServer1 = "update1.varnok.example";
constexpr const char* kServer2 = "update2.varnok.example";
constexpr const char* kDownloadSite = "http://www.varnok.example/download/";

std::mutex s_serversMutex;
std::optional<UpdateServers>& ServersOverride()
{
    static std::optional<UpdateServers> servers;
    return servers;
}

// The first line as a text-mode line reader of 1023 characters would take it: up to and
// including the first line end, at most 1022 characters. A CR LF pair reads as one line end, so a
// file saved with either kind of line end gives the same line.
std::optional<std::string> FirstLine(std::FILE* f)
{
    std::string line;
    int c;
    while (line.size() < 1022 && (c = std::fgetc(f)) != EOF) {
        if (c == '\r') {
            int next = std::fgetc(f);
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                std::ungetc(next, f);
        }
        line += char(c);
        if (c == '\n')
            break;
    }
    if (line.empty())
        return std::nullopt;
    return line;
}

// A version file that arrived but is not one: its first line must be eight digits alone.
std::string BadVersionFileText(const std::string& path)
{
    return "版本文件“" + path + "”的内容不对，第一行应只有 8 位数字";
}


} // namespace

UpdateServers CUpdateCheck::GetServers()
{
    {
        std::lock_guard lock(s_serversMutex);
        if (ServersOverride())
            return *ServersOverride();
    }
    if (!plat::backend_is_live())
        return UpdateServers { "", "", 8989 };
    return UpdateServers { kServer1, kServer2, 8989 };
}

void CUpdateCheck::SetServersForTesting(std::optional<UpdateServers> servers)
{
    std::lock_guard lock(s_serversMutex);
    ServersOverride() = std::move(servers);
}

const char* CUpdateCheck::GetDownloadSite()
{
    return kDownloadSite;
}

std::string CUpdateCheck::UpdatePath(const std::string& relative)
{
    return Globals::AppFilePath(relative.empty() ? std::string("Update") : "Update/" + relative);
}

CUpdateCheck::VersionFile CUpdateCheck::ReadVersionFile(const std::string& path)
{
    VersionFile out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return out;
    out.opened = true;
    std::optional<std::string> line = FirstLine(f);
    std::fclose(f);
    if (!line || line->size() != 8)
        return out;
    out.valid = true;
    out.value = std::strtol(line->c_str(), nullptr, 10);
    return out;
}

CUpdateCheck::CUpdateCheck(plat::Hwnd hOwner, std::atomic<int>& busy)
    : m_hOwner(hOwner)
    , m_bBusy(busy)
{
}

CUpdateCheck::~CUpdateCheck()
{
    Cancel();
    Join();
}

void CUpdateCheck::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

bool CUpdateCheck::Start(void (CUpdateCheck::*proc)())
{
    int idle = 0;
    if (!m_bBusy.compare_exchange_strong(idle, 1))
        return false;
    // The last check has cleared the flag as its last step; its thread is ending or gone.
    Join();
    m_bCancel = false;
    m_servers = GetServers();
    m_thread = std::thread([this, proc] {
        (this->*proc)();
        m_bBusy = 0;
    });
    return true;
}

bool CUpdateCheck::StartAutomatic()
{
    return Start(&CUpdateCheck::AutoUpdateCheckThread);
}

bool CUpdateCheck::StartManual()
{
    return Start(&CUpdateCheck::ManualUpdateThread);
}

void CUpdateCheck::Post(uint32_t msg, uintptr_t wParam)
{
    if (!m_bCancel)
        plat::post_message(m_hOwner, msg, wParam, 0);
}

std::string CUpdateCheck::Address(const std::string& host, const std::string& path) const
{
    return "http://" + host + ":" + std::to_string(m_servers.nPort) + path;
}

int CUpdateCheck::DownloadFile(const std::string& strUrl, const std::string& strPath)
{
    if (m_bCancel)
        return -1;
    // No server configured (a run without a display): as unreachable, without asking anyone.
    if (strUrl.compare(0, 8, "http://:") == 0) {
        m_lastFailure = net::Failure::NoAnswer;
        return -1;
    }
    net::Options o;
    o.user_agent = "Agent-AutoUpdate";
    o.headers = { "Accept: */*" };
    o.connect_timeout_ms = m_servers.nConnectTimeoutMs;
    o.total_timeout_ms = m_nTotalTimeoutMs;
    o.max_bytes = m_nMaxBytes;
    o.cancel = &m_bCancel;
    net::Result r = net::download_file(strUrl, strPath, o);
    m_lastFailure = r.ok ? net::Failure::None : r.failure == net::Failure::None ? net::Failure::Other : r.failure;
    if (!r.ok) {
        Globals::WriteLog("Update: " + strUrl + " not downloaded (" + r.error + ")");
        std::string reason;
        switch (m_lastFailure) {
        case net::Failure::NoAnswer:
            reason = "服务器没有应答";
            break;
        case net::Failure::HttpStatus:
            reason = "服务器回答 HTTP " + std::to_string(r.status) + (r.status == 404 ? "（文件不存在）" : "");
            break;
        case net::Failure::Redirects:
            reason = "服务器的转向次数过多，没有到达文件";
            break;
        case net::Failure::OtherHost:
            reason = "服务器把下载转向了另一台主机，没有跟随";
            break;
        case net::Failure::TooLarge:
            reason = "服务器的回答超过了 " + std::to_string(m_nMaxBytes / 1024) + " KB，不是要下载的文件";
            break;
        case net::Failure::FileFailed:
            NoteFailure(FailureText::FileFailed(strPath + ".part", r.file_error));
            return -1;
        case net::Failure::Truncated:
            reason = "服务器的回答不完整，下载中途断开";
            break;
        case net::Failure::TimedOut:
            reason = "下载超时";
            break;
        default:
            reason = "下载失败";
            break;
        }
        NoteFailure(reason + "（" + strUrl + "）");
    }
    return r.ok ? 0 : -1;
}

void CUpdateCheck::NoteFailure(const std::string& strText)
{
    std::lock_guard lock(m_failureMutex);
    m_strFailure = strText;
}

void CUpdateCheck::PostDownloadError(uintptr_t code)
{
    Post(m_lastFailure == net::Failure::FileFailed ? WM_UPDATE_FILEFAILED : WM_UPDATE_ERROR,
        m_lastFailure == net::Failure::FileFailed ? 0 : code);
}

bool CUpdateCheck::MakeUpdateFolder(const std::string& relative)
{
    std::string folder = relative.empty() ? std::string("Update") : "Update/" + relative;
    if (plat::make_folders_within(g_strAppDir, folder))
        return true;
    int err = errno;
    NoteFailure(FailureText::FileFailed(UpdatePath(relative), err));
    Globals::WriteLog("Update: the folder " + UpdatePath(relative) + " cannot be made (" + std::strerror(err) + ")");
    return false;
}

std::string CUpdateCheck::GetFailureText() const
{
    std::lock_guard lock(m_failureMutex);
    return m_strFailure;
}

void CUpdateCheck::AutoUpdateCheckThread()
{
    const UpdateServers& servers = m_servers;
    // The automatic check says nothing of a folder it cannot have: the log keeps it.
    if (!MakeUpdateFolder(""))
        return;
    std::string local = UpdatePath("version.txt");
    m_nTotalTimeoutMs = servers.nVersionTimeoutMs;
    if (DownloadFile(Address(servers.strServer1, "/verrepo/" + std::string(Globals::GetModuleId()) + "/version.txt"),
            local)
        != 0)
        return;
    VersionFile v = ReadVersionFile(local);
    if (v.valid && g_nProgramVersion < v.value)
        Post(WM_UPDATE_RESULT, 1);
}

void CUpdateCheck::ManualUpdateThread()
{
    const UpdateServers& servers = m_servers;
    NoteFailure("");
    if (!MakeUpdateFolder("")) {
        Post(WM_UPDATE_FILEFAILED, 0);
        return;
    }
    m_nTotalTimeoutMs = servers.nVersionTimeoutMs;
    std::string server = servers.strServer1;
    std::string auver = UpdatePath("AUver.txt");
    if (DownloadFile(Address(server, "/verrepo/AutoUpdate/version.txt"), auver) != 0) {
        bool answered = m_lastFailure != net::Failure::NoAnswer;
        std::string firstFailure = GetFailureText();
        server = servers.strServer2;
        if (DownloadFile(Address(server, "/update/AutoUpdate/version.txt"), auver) != 0) {
            // No server at all is not said; a server that answered without the file (an error
            // page, redirections without end, a broken-off answer) is, with the reason: its
            // answer is no version file.
            if (m_lastFailure == net::Failure::NoAnswer && !answered) {
                Post(WM_UPDATE_ERROR, 1);
                return;
            }
            if (m_lastFailure == net::Failure::NoAnswer)
                NoteFailure(firstFailure);
            PostDownloadError(2);
            return;
        }
    }
    VersionFile updater = ReadVersionFile(auver);
    if (!updater.opened) {
        NoteFailure(FailureText::FileFailed(auver, errno));
        Post(WM_UPDATE_FILEFAILED, 0);
        return;
    }
    if (!updater.valid) {
        NoteFailure(BadVersionFileText(auver));
        Post(WM_UPDATE_ERROR, 2);
        return;
    }
    if (g_nUpdaterVersion < updater.value) {
        if (!MakeUpdateFolder("AutoUpdate")) {
            Post(WM_UPDATE_FILEFAILED, 0);
            return;
        }
        std::string program = UpdatePath("AutoUpdate/AutoUpdate.exe");
        m_nTotalTimeoutMs = servers.nProgramTimeoutMs;
        m_nMaxBytes = net::Options().max_bytes;
        int got = DownloadFile(Address(server, "/update/AutoUpdate/AutoUpdate.exe"), program);
        m_nTotalTimeoutMs = servers.nVersionTimeoutMs;
        m_nMaxBytes = kVersionFileMaxBytes;
        std::error_code ec;
        // Only a complete, non-empty answer of the server that offered the newer version goes on.
        if (got != 0 || std::filesystem::file_size(program, ec) == 0 || ec) {
            if (got == 0)
                NoteFailure("下载的升级程序是空的（" + program + "）");
            PostDownloadError(3);
            return;
        }
        // The copy replaces the program folder's updater in one step and is never executable
        // here: this program does not run it.
        namespace fs = std::filesystem;
        std::string target = Globals::AppFilePath("AutoUpdate.Exe");
        std::string temp = target + ".part";
        // Made anew, never through a link planted at its name (whose file would be replaced
        // and have its mode changed).
        ::unlink(temp.c_str());
        if (!plat::copy_file(program, temp, true))
            ec = std::error_code(errno, std::generic_category());
        if (!ec)
            fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                    | fs::perms::others_read, ec);
        if (!ec)
            fs::rename(temp, target, ec);
        if (ec) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            Globals::WriteLog("Update: the updater could not be copied to " + target + " (" + ec.message() + ")");
        } else {
            // The row names the updater the program folder now holds: none when the copy failed.
            Post(WM_UPDATE_LOCALVERSION, uintptr_t(updater.value));
        }
    }
    std::string local = UpdatePath("version.txt");
    if (DownloadFile(Address(server, "/update/" + std::string(Globals::GetModuleId()) + "/version.txt"), local) != 0) {
        PostDownloadError(4);
        return;
    }
    VersionFile module = ReadVersionFile(local);
    if (!module.valid) {
        NoteFailure(BadVersionFileText(local));
        Post(WM_UPDATE_ERROR, 4);
        return;
    }
    Post(WM_UPDATE_RESULT, g_nProgramVersion < module.value ? 1 : 0);
}

// ---- The main window's side --------------------------------------------------------------------

int CStudioDlg::OpenUpdateSession(bool bOpenLibrary)
{
    // Being offline is no failure: the checks then find no server. Only a network library that
    // cannot start fails here. The automatic check of the start-up leaves the library's opening
    // to its own thread, whose first transfer opens it, so that the home page does not wait for
    // it; a library that cannot start ends that check without a box (the session log says why).
    if (bOpenLibrary && !net::init())
        return -1;
    if (m_hUpdateSession)
        return 0;
    m_pUpdateCheck = std::make_unique<CUpdateCheck>(hwnd(), m_bUpdateBusy);
    m_hUpdateSession = m_pUpdateCheck.get();
    return 0;
}

void CStudioDlg::StartAutoUpdateCheck()
{
    if (OpenUpdateSession(false) != 0)
        return;
    if (m_nCustomerId == 0 || m_nCustomerId == 1)
        m_pUpdateCheck->StartAutomatic();
}

int CStudioDlg::DownloadFile(const std::string& strUrl, const std::string& strPath)
{
    return m_pUpdateCheck ? m_pUpdateCheck->DownloadFile(strUrl, strPath) : -1;
}

int CStudioDlg::OnButtonUpdate(html::Element*)
{
    if (OpenUpdateSession(true) != 0) {
        plat::message_box(hwnd(), "更新初始化失败，请与技术支持联系!");
        return 0;
    }
    // A click while a check runs does nothing.
    m_pUpdateCheck->StartManual();
    return 0;
}

intptr_t CStudioDlg::OnUpdateResult(uintptr_t wParam, intptr_t)
{
    plat::Hwnd self = hwnd();
    if (!wParam) {
        plat::message_box(self, "您当前版本是最新版本，不需要升级!");
        return 0;
    }
    std::string site = CUpdateCheck::GetDownloadSite();
    plat::message_box(self, "检测到Varnok官方网站" + site + "有更新的版本可以下载。\r\n您可以重新下载,并安装以完成升级！");
    plat::message_box(self, "注意:安装前请关闭当前运行的Varnok程序！\r\n否则会因为无法覆盖导致更新失败");
    plat::message_box(self, "下面程序将自动打开Varnok官方下载网站" + site + "，以便让您下载");
    plat::shell_open(site);
    return 0;
}

intptr_t CStudioDlg::OnUpdateError(uintptr_t wParam, intptr_t)
{
    // No server reachable: nothing to say.
    if (wParam == 1)
        return 0;
    std::string text = "获取版本信息失败，错误码（" + std::to_string(wParam) + "），请与技术支持联系!";
    // Why, in the same box.
    if (std::string why = m_pUpdateCheck ? m_pUpdateCheck->GetFailureText() : std::string(); !why.empty())
        text += "\n" + why;
    plat::message_box(hwnd(), text);
    return 0;
}

intptr_t CStudioDlg::OnUpdateLocalVersion(uintptr_t wParam, intptr_t)
{
    Globals::ExecuteSQL("delete from tb_localversion where f_filename='autoupdate.exe'");
    Globals::ExecuteSQL("insert into tb_localversion(f_filename,f_path,f_version) values('autoupdate.exe','',?)",
        { int64_t(wParam) });
    return 0;
}

intptr_t CStudioDlg::OnUpdateFileFailed(uintptr_t, intptr_t)
{
    std::string text = m_pUpdateCheck ? m_pUpdateCheck->GetFailureText() : std::string();
    plat::message_box(hwnd(), text.empty() ? std::string("文件创建失败!") : text);
    return 0;
}

void CStudioDlg::StopUpdateCheck()
{
    // The check must not outlive the window it reports to.
    m_pUpdateCheck.reset();
    m_hUpdateSession = nullptr;
}
