// The program-wide variables, defined here in one place so that they are built in this order and
// torn down in the reverse one, and the small services of Globals.
#include "core/Globals.h"

#include "core/CStudioApp.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/msgbox.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {
std::unique_ptr<db::Connection> s_connection; // owns what g_pConnection points to
}

db::Connection* g_pSpareConnection = nullptr;
db::Connection* g_pConnection = nullptr;
std::string g_strAppDir;
std::string g_strPageStyle = "pf_blue";
std::string g_strProductName = "Varnok";
std::string g_strUnusedText;
std::vector<CKM*> g_subjectList;
std::vector<CTM*> g_questionList;
CKM* g_pCurrentSubject = nullptr;
int g_nModuleCode = 14;
int g_nProgramVersion = 20130101;
int g_nUpdaterVersion = 20130101;
int g_bNoVideoFolder = 0;
std::mutex g_csExerStart;
int g_bExerStarting = 0;

std::function<void(unsigned, unsigned)> Globals::m_pfnSetMainTimer;
std::function<void(unsigned)> Globals::m_pfnKillMainTimer;
std::function<void()> Globals::m_pfnNextQuestionFrame;
std::function<CMethodMarks*()> Globals::m_pfnLiveMethodMarks;

std::string Globals::PageFilePath(std::string_view name)
{
    return plat::join_path({ g_strAppDir, g_strPageStyle, name });
}

std::string Globals::AppFilePath(std::string_view relative)
{
    return plat::join_path({ g_strAppDir, relative });
}

// Module table: code, identifier, title. Only this program's own row is filled.
namespace {
struct ModuleRow {
    int code;
    const char* id;
    const char* title;
};
const ModuleRow kModules[] = {
    { 14, "Draventis6", "Draventis6" },
};
} // namespace

const char* Globals::GetModuleId()
{
    for (const auto& row : kModules)
        if (row.code == g_nModuleCode)
            return row.id;
    return "";
}

const char* Globals::GetModuleTitle()
{
    for (const auto& row : kModules)
        if (row.code == g_nModuleCode)
            return row.title;
    return "";
}

// The session log. Lines written before the program folder is known wait in memory.
namespace {
std::mutex s_logMutex;
std::vector<std::string> s_earlyLines;
constexpr size_t kMaxEarlyLines = 4096;

void WriteLogLine(const char* text, bool fresh)
{
    std::lock_guard lock(s_logMutex);
    if (g_strAppDir.empty()) {
        if (fresh)
            s_earlyLines.clear();
        if (text && s_earlyLines.size() < kMaxEarlyLines)
            s_earlyLines.emplace_back(text);
        return;
    }
    std::string path = Globals::LogFilePath();
    std::string line = text ? plat::utf8_to_gbk(text) + "\r\n" : std::string();
    if (fresh)
        plat::write_file(path, line);
    else
        plat::append_file(path, line);
}
} // namespace

std::string Globals::LogFilePath()
{
    CStudioApp* app = AfxGetApp();
    return PageFilePath((app ? app->m_strSessionId : std::string()) + ".txt");
}

void Globals::CreateLog(const char* text)
{
    WriteLogLine(text, true);
}

void Globals::WriteLog(const char* text)
{
    WriteLogLine(text, false);
}

void Globals::FlushEarlyLog()
{
    std::lock_guard lock(s_logMutex);
    if (g_strAppDir.empty())
        return;
    std::string bytes;
    for (const auto& line : s_earlyLines)
        bytes += plat::utf8_to_gbk(line) + "\r\n";
    s_earlyLines.clear();
    plat::write_file(LogFilePath(), bytes);
}

plat::ImageRef Globals::LoadPictureFile(const std::string& path)
{
    auto bytes = plat::read_file(path, 64u << 20);
    if (!bytes || bytes->empty())
        return nullptr;
    auto decoded = plat::decode_image(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    return decoded.image;
}

int Globals::StartMainTimer()
{
    if (m_pfnSetMainTimer)
        m_pfnSetMainTimer(IDT_NEXT_FRAME, 1000);
    return 0;
}

int Globals::StopMainTimer()
{
    if (m_pfnKillMainTimer)
        m_pfnKillMainTimer(IDT_NEXT_FRAME);
    return 0;
}

int Globals::NextQuestionFrame()
{
    if (m_pfnNextQuestionFrame)
        m_pfnNextQuestionFrame();
    return 0;
}

void Globals::OpenConnection()
{
    std::string target = AppFilePath("oprecord.mdb");
    if (!plat::resolve_path(target)) {
        // First use: copy the empty template into place, never over an existing file. The copy
        // goes to a temporary name first so that an interrupted copy is never taken for a database.
        if (auto tmpl = plat::resolve_path(AppFilePath("dat/tmdb/0001.dat"))) {
            std::string temp = target + ".copy";
            plat::remove_file(temp);
            if (plat::copy_file(*tmpl, temp, true) && ::link(temp.c_str(), target.c_str()) != 0 && errno != EEXIST) {
                // A file system without hard links (a FAT stick): move the copy into place instead,
                // still never over a database that appeared meanwhile.
                if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0
                    && errno == EINVAL && !plat::resolve_path(target))
                    ::rename(temp.c_str(), target.c_str());
            }
            ::unlink(temp.c_str());
        }
    }
    g_pConnection = nullptr;
    s_connection = std::make_unique<db::Connection>();
    std::string path = plat::resolve_path(target).value_or(target);
    if (!s_connection->open(path)) {
        s_connection.reset();
        WriteLog("打开题库oprecord.mdb失败");
        return;
    }
    g_pConnection = s_connection.get();
}

void Globals::CloseConnection()
{
    // The handle stays set: statements after this fail quietly on the closed connection.
    if (g_pConnection)
        g_pConnection->close();
}

void Globals::ExecuteSQL(std::string_view sql, const db::Params& params)
{
    if (!g_pConnection)
        return;
    try {
        g_pConnection->execute(sql, params);
    } catch (const std::exception& e) {
        // Writers never stop for a failed statement, but a row that is lost must leave a trace:
        // the session log gets the statement and the database's reason.
        WriteLog("SQL failed: " + std::string(sql) + " (" + e.what() + ")");
    }
}

void Globals::ShowDbError(const std::exception& e)
{
    plat::message_box(plat::kNoWindow, e.what());
}

std::string Globals::GetUserId()
{
    CStudioApp* app = AfxGetApp();
    return app ? app->m_strUserId : std::string("default");
}
