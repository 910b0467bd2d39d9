// The session log: the lines held in memory until the log's folder is known, and the writes.
#include "core/SessionLog.h"

#include "core/ProgramPlaces.h"
#include "platform/base/codepage.h"
#include "platform/base/files.h"

#include <cerrno>
#include <sys/stat.h>
#include <vector>

namespace session_log {
// Given from above; null until then.
SessionLog::GeneratedPathFn s_pfnGeneratedPath = nullptr;
SessionLog::MoveFilesFn s_pfnMoveFiles = nullptr;
SessionLog::SessionIdFn s_pfnSessionId = nullptr;

bool s_bHeld = false; // the log stays in memory until FlushEarly
std::vector<std::string> s_earlyLines;
constexpr size_t kMaxEarlyLines = 4096;

// The name a link or a folder holds is never the log's: the log goes on under the next free
// name beside it ("<session>-2.txt" and on). Caller holds the files' lock.
unsigned s_nLogName = 1;
std::string s_strLogNameOf; // the session whose log s_nLogName is

std::string SessionId()
{
    return s_pfnSessionId ? s_pfnSessionId() : std::string();
}

bool TakeNextLogName(const std::string& path, int err)
{
    if (err != ELOOP && err != EISDIR)
        return false;
    if (s_strLogNameOf != SessionId())
        s_nLogName = 1;
    s_strLogNameOf = SessionId();
    for (unsigned n = s_nLogName + 1; n <= 100; ++n) {
        s_nLogName = n;
        std::string next = SessionLog::Path();
        struct stat st {};
        if (::lstat(next.c_str(), &st) != 0 || S_ISREG(st.st_mode)) {
            plat::append_file(next, plat::utf8_to_gbk("the log's name " + path + " is held by a "
                                        + (err == ELOOP ? "link" : "folder") + ": the log goes on here")
                    + "\r\n");
            return true;
        }
    }
    return false;
}

// Writes (or, `fresh`, starts) the log at its path; after a failure that takes it elsewhere (the
// private folder, or the next free name), there. Caller holds the files' lock.
bool PutLog(const std::string& bytes, bool fresh)
{
    std::string path = SessionLog::Path();
    bool ok = fresh ? plat::write_file(path, bytes) : plat::append_file(path, bytes);
    if (ok)
        return true;
    int err = errno;
    if (TakeNextLogName(path, err)
        || (err != ELOOP && err != EISDIR && s_pfnMoveFiles && s_pfnMoveFiles(path, err)))
        return plat::append_file(SessionLog::Path(), bytes);
    return false;
}

// The log shares the files' lock: a failed line may move the files, and moving them logs.
void WriteLogLine(const char* text, bool fresh)
{
    std::lock_guard lock(SessionLog::FilesMutex());
    if (g_strAppDir.empty() || s_bHeld) {
        if (fresh)
            s_earlyLines.clear();
        if (text && s_earlyLines.size() < kMaxEarlyLines)
            s_earlyLines.emplace_back(text);
        return;
    }
    PutLog(text ? plat::utf8_to_gbk(text) + "\r\n" : std::string(), fresh);
}
} // namespace session_log

void SessionLog::SetFolder(GeneratedPathFn generatedFilePath, MoveFilesFn moveFilesAfterFailure)
{
    std::lock_guard lock(FilesMutex());
    session_log::s_pfnGeneratedPath = generatedFilePath;
    session_log::s_pfnMoveFiles = moveFilesAfterFailure;
}

void SessionLog::SetSession(SessionIdFn sessionId)
{
    std::lock_guard lock(FilesMutex());
    session_log::s_pfnSessionId = sessionId;
}

std::recursive_mutex& SessionLog::FilesMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

std::string SessionLog::Path()
{
    using namespace session_log;
    std::string id = SessionId();
    std::lock_guard lock(FilesMutex());
    bool other = s_nLogName > 1 && id == s_strLogNameOf;
    std::string name = id + (other ? "-" + std::to_string(s_nLogName) : "") + ".txt";
    return s_pfnGeneratedPath ? s_pfnGeneratedPath(name) : ProgramPlaces::PageFilePath(name);
}

void SessionLog::ResetName()
{
    std::lock_guard lock(FilesMutex());
    session_log::s_nLogName = 1;
    session_log::s_strLogNameOf.clear();
}

void SessionLog::Create(const char* text)
{
    session_log::WriteLogLine(text, true);
}

void SessionLog::Write(const char* text)
{
    session_log::WriteLogLine(text, false);
}

void SessionLog::Hold()
{
    std::lock_guard lock(FilesMutex());
    session_log::s_bHeld = true;
}

void SessionLog::FlushEarly()
{
    using namespace session_log;
    std::lock_guard lock(FilesMutex());
    if (g_strAppDir.empty())
        return;
    s_bHeld = false;
    std::string bytes;
    for (const auto& line : s_earlyLines)
        bytes += plat::utf8_to_gbk(line) + "\r\n";
    s_earlyLines.clear();
    // Appended: a run started in the same second as another (a second start while the first runs)
    // has the same session id, and its lines go after the other run's.
    PutLog(bytes, false);
}
