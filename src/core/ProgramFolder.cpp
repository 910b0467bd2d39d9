// Where the program writes its files: the page folder's test at the start, the private folder of
// the user's it falls back to, the working-file paths, and moving the files after a failed write.
#include "core/ProgramFolder.h"

#include "core/FailureBox.h"
#include "core/FailureText.h"
#include "core/ProgramPlaces.h"
#include "core/SessionLog.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "platform/base/codepage.h"
#include "platform/base/files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
std::string s_strWorkDir;  // where the working files go when not in the page folder
std::string s_strPagesDir; // where generated pages and the log go when not in the page folder
// The folders above are guarded by the session log's lock (SessionLog::FilesMutex): the log is
// written from any thread, and a failed write may move the folders (recursive: moving them logs).

// The folder of the working files, caller holds the files' lock. In the private folder they go to the
// program folder's own page folder there when it could be made: another program folder of the
// user's, run at the same time, falls back to the same private folder and writes the same names.
std::string WorkDirLocked()
{
    if (!s_strPagesDir.empty())
        return s_strPagesDir;
    return s_strWorkDir.empty() ? ProgramPlaces::PageFilePath("") : s_strWorkDir;
}
} // namespace

std::string ProgramFolder::WorkFilePath(std::string_view name)
{
    std::lock_guard lock(SessionLog::FilesMutex());
    return plat::join_path({ WorkDirLocked(), name });
}

std::string ProgramFolder::WorkFolder()
{
    std::lock_guard lock(SessionLog::FilesMutex());
    return WorkDirLocked();
}

std::string ProgramFolder::GeneratedFilePath(std::string_view name)
{
    std::lock_guard lock(SessionLog::FilesMutex());
    if (s_strPagesDir.empty())
        return ProgramPlaces::PageFilePath(name);
    return plat::join_path({ s_strPagesDir, name });
}

namespace {
// A file written, synced and removed again is the only sure test: permissions, a read-only mount,
// the user's rights, a full disk or quota and a file size limit all count. An empty file is not
// enough: a full disk still takes its name. The test in two halves: the file made and written
// (where nearly every folder that takes no files says so), then synced, closed and removed (where
// some file systems say it only: a network folder, a disk whose blocks are given at the sync).
struct FolderProbe {
    int fd { -1 };
    std::string folder;
    std::string path;
};

// The first half: the error of the attempt, or 0 with the written file open in `probe`.
int WriteProbe(const std::string& folder, FolderProbe& probe)
{
    probe.folder = folder;
    probe.path = plat::join_path({ folder, ".write-test-" + std::to_string(::getpid()) });
    probe.fd = ::open(probe.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (probe.fd < 0)
        return errno;
    // As much as a large generated page: a disk with a few blocks left fails here, not at the page.
    static const char kBlock[4096] = {};
    int err = 0;
    for (int i = 0; i < 16 && err == 0; ++i) {
        ssize_t n = ::write(probe.fd, kBlock, sizeof kBlock);
        if (n != ssize_t(sizeof kBlock))
            err = n < 0 ? errno : ENOSPC;
    }
    if (err != 0) {
        ::close(probe.fd);
        probe.fd = -1;
        ::unlink(probe.path.c_str());
    }
    return err;
}

// The second half, on a file the first half left open: the error of the sync or the close, or 0.
int SyncProbe(FolderProbe& probe)
{
    if (probe.fd < 0)
        return 0;
    int err = ::fsync(probe.fd) != 0 ? errno : 0;
    if (::close(probe.fd) != 0 && err == 0)
        err = errno;
    probe.fd = -1;
    ::unlink(probe.path.c_str());
    return err;
}

// Both halves: the error of the attempt, or 0 when the folder takes files.
int ProbeFolder(const std::string& folder)
{
    FolderProbe probe;
    int err = WriteProbe(folder, probe);
    return err != 0 ? err : SyncProbe(probe);
}

// The page folder's test between the halves of the start's check (BeginCheck).
FolderProbe s_pageProbe;

// A failure of the folder rather than of one file: the same write goes through in another folder.
bool IsFolderFailure(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EROFS:
    case EACCES:
    case EPERM:
    case EIO:
        return true;
    default:
        return false;
    }
}

// A private folder for the pages written in this run, one per page folder (a user may run
// several program folders). Every entry of the page folder but its generated dot files is linked
// into it, so the pictures, style sheets and pages a generated page refers to by relative
// address are found beside it. Empty when the folder cannot be made.
// The name of a page folder's own part of a private folder.
std::string PagesFolderName(const std::string& pageFolder)
{
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : pageFolder)
        hash = (hash ^ c) * 1099511628211ull;
    char name[40];
    std::snprintf(name, sizeof name, "pages-%016llx", static_cast<unsigned long long>(hash));
    return name;
}

std::string MakePagesFolder(const std::string& workDir, const std::string& pageFolder)
{
    std::string dir = plat::join_path({ workDir, PagesFolderName(pageFolder) });
    ::mkdir(dir.c_str(), 0700);
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return std::string();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(pageFolder, ec)) {
        std::string leaf = entry.path().filename().string();
        // Dot files are generated; session logs (.txt) of earlier runs are no page.
        if (leaf.empty() || leaf[0] == '.' || entry.path().extension() == ".txt")
            continue;
        std::string link = plat::join_path({ dir, leaf });
        std::string target = entry.path().string();
        std::error_code readError;
        if (std::filesystem::read_symlink(link, readError) == target)
            continue;
        // A link of another name's target, or a file left by an older run: ours to replace.
        ::unlink(link.c_str());
        if (::symlink(target.c_str(), link.c_str()) != 0)
            SessionLog::Write("cannot link " + link + " to " + target + " (" + std::strerror(errno) + ")");
    }
    return dir;
}
} // namespace

std::vector<std::string> ProgramFolder::PrivateFolderCandidates()
{
    std::vector<std::string> folders;
    std::string leaf = "/varnok-" + std::to_string(::getuid());
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/')
        folders.push_back(runtime + leaf);
    folders.push_back("/tmp" + leaf);
    return folders;
}

std::vector<std::string> ProgramFolder::WorkFolderCandidates()
{
    std::string page = ProgramPlaces::PageFilePath("");
    std::vector<std::string> folders { page };
    for (const std::string& candidate : PrivateFolderCandidates()) {
        folders.push_back(plat::join_path({ candidate, PagesFolderName(page) }));
        folders.push_back(candidate);
    }
    return folders;
}

namespace {
// The private folder of the user's for the working files, the pages and the log (the first
// candidate the user owns and nobody else can write, so no other user can put scripts there);
// sets the folders used from now on. Empty when no candidate is usable.
std::string UsePrivateFolder(const std::string& page)
{
    for (const std::string& candidate : ProgramFolder::PrivateFolderCandidates()) {
        ::mkdir(candidate.c_str(), 0700);
        struct stat st {};
        bool usable = ::lstat(candidate.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()
            && (st.st_mode & 0077) == 0 && ::access(candidate.c_str(), W_OK) == 0;
        if (usable) {
            s_strWorkDir = candidate;
            s_strPagesDir = MakePagesFolder(candidate, page);
            return candidate;
        }
    }
    return std::string();
}
} // namespace

namespace {
// The start's box about a program folder that takes no files. Whether it also says that the
// learner's records cannot be saved is decided by the database itself where the folder's test
// cannot tell (a database with the write-ahead log of a killed run beside it takes rows in the
// log's room on a full disk): the box then waits for OpenConnection.
struct FolderBox {
    bool pending { false };
    std::string head;   // the folder, the reason and where the files go
    std::string lost;   // what cannot be saved besides the database
    std::string detail; // for the log
};
FolderBox s_folderBox;

void SayFolderBox(bool databaseWritable)
{
    FolderBox box = std::exchange(s_folderBox, FolderBox {});
    std::string message = box.head;
    message += databaseWritable
        ? box.lost + "不能保存。"
        : "学习记录“" + ProgramPlaces::AppFilePath("oprecord.mdb") + "”、做题状态、" + box.lost + "都不能保存。";
    FailureBox::SayOnce("program-folder", message, box.detail);
    if (!databaseWritable) {
        // This box has said it: the database's own boxes stay silent.
        for (const char* key : { "database-open", "database-write", "template" })
            FailureBox::MarkSaid(key);
    }
}

// The open database takes a write: a commit that changes nothing the program reads (a real commit
// needs what every later one needs: room for the journal or the log, and a file that can be
// written).
bool DatabaseTakesWrites(db::Connection& connection)
{
    try {
        db::Transaction transaction(connection);
        if (!transaction.begun())
            return false;
        int64_t version = 0;
        {
            db::Recordset rs(connection, "PRAGMA user_version");
            if (!rs.eof())
                version = rs.get_int(rs.column_name(0)).value_or(0);
        }
        connection.execute("PRAGMA user_version = " + std::to_string(version));
        std::string error;
        if (transaction.commit(&error))
            return true;
        SessionLog::Write("oprecord.mdb takes no write: " + error);
    } catch (const std::exception& e) {
        SessionLog::Write(std::string("oprecord.mdb takes no write: ") + e.what());
    }
    return false;
}

// The page folder cannot be written (errno `err`): the working files go to the private folder, and
// the learner is told once what goes where and what cannot be kept.
void ProgramFolderFailed(const std::string& page, int err)
{
    if (err == ENOENT) {
        // No page folder at all: an incomplete program folder, not one the user cannot write.
        SessionLog::Write("page folder " + page + " is missing");
        return;
    }
    std::string dir;
    std::string pagesDir;
    {
        std::lock_guard lock(SessionLog::FilesMutex());
        dir = UsePrivateFolder(page);
        pagesDir = s_strPagesDir;
    }
    bool usable = !dir.empty();
    bool pagesMoved = usable && !pagesDir.empty();
    FolderBox box;
    box.pending = true;
    box.head = "程序文件夹“" + g_strAppDir + "”不能写入（" + FailureText::ForErrno(err) + "）。\n";
    // Named where the files are: the part of the private folder that belongs to this program folder.
    if (pagesMoved)
        box.head += "做题用的临时文件、生成的页面和学习日志改放在“" + pagesDir + "”；";
    else
        box.head += usable ? "做题用的临时文件改放在“" + dir + "”；" : std::string("题目无法打开；");
    box.lost = pagesMoved ? "设置（cfg.ini）" : "学习日志、生成的页面和设置（cfg.ini）";
    box.detail = "page folder " + page + " cannot be written (" + std::strerror(err) + ")"
        + (usable ? "; working files go to " + (pagesMoved ? pagesDir : dir) : "; no folder for the working files");
    s_folderBox = box;
    // The database needs its folder for a journal or a new log: in a folder that takes files it can
    // be written, and without a log and its index beside it (left by a run that was killed) it
    // cannot; both are said at once. With them, the database decides once it is open.
    auto database = plat::resolve_path(ProgramPlaces::AppFilePath("oprecord.mdb"));
    struct stat wal {}, shm {};
    bool logBeside = database && ::stat((*database + "-wal").c_str(), &wal) == 0 && S_ISREG(wal.st_mode)
        && ::stat((*database + "-shm").c_str(), &shm) == 0 && S_ISREG(shm.st_mode);
    if (ProbeFolder(g_strAppDir) == 0)
        SayFolderBox(true);
    else if (g_pConnection && g_pConnection->is_open())
        SayFolderBox(DatabaseTakesWrites(*g_pConnection));
    else if (!logBeside)
        SayFolderBox(false);
}
} // namespace

void ProgramFolder::BeginCheck()
{
    {
        std::lock_guard lock(SessionLog::FilesMutex());
        s_strWorkDir.clear();
        s_strPagesDir.clear();
    }
    if (s_pageProbe.fd >= 0) {
        // The test of a check that was not finished.
        ::close(s_pageProbe.fd);
        s_pageProbe.fd = -1;
        ::unlink(s_pageProbe.path.c_str());
    }
    std::string page = ProgramPlaces::PageFilePath("");
    if (int err = WriteProbe(page, s_pageProbe); err != 0)
        ProgramFolderFailed(page, err);
}

void ProgramFolder::FinishCheck()
{
    if (s_pageProbe.fd < 0)
        return;
    std::string page = s_pageProbe.folder;
    if (int err = SyncProbe(s_pageProbe); err != 0)
        ProgramFolderFailed(page, err);
}

void ProgramFolder::Check()
{
    BeginCheck();
    FinishCheck();
}

namespace {
// The working files of the open question and the pages written so far go along to the private
// folder, so that a page or script written before the move is found at its new path.
void CopyGeneratedFiles(const std::string& from, const std::string& workDir, const std::string& pagesDir)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(from, ec)) {
        std::string leaf = entry.path().filename().string();
        std::string ext = entry.path().extension().string();
        // A link at a generated name is no file of ours: nothing is read through it.
        if (leaf.empty() || leaf[0] != '.' || entry.symlink_status(ec).type() != std::filesystem::file_type::regular)
            continue;
        std::string to;
        if (leaf == ".course.dat" || leaf == ".slide.scr" || (leaf.rfind(".help", 0) == 0 && ext == ".htm"))
            to = plat::join_path({ pagesDir.empty() ? workDir : pagesDir, leaf });
        else if (ext == ".htm" && !pagesDir.empty())
            to = plat::join_path({ pagesDir, leaf });
        else
            continue;
        ::unlink(to.c_str());
        plat::copy_file(entry.path().string(), to, true);
    }
}

// Moves the working files, the pages and the log to the private folder after a write in the page
// folder failed for a reason of the folder's (full, read-only, quota). Caller holds the files' lock.
// A name a link or a folder holds: the page folder takes files, but not under that name.
bool IsNameTaken(int err)
{
    return err == ELOOP || err == EISDIR;
}

bool MoveFilesLocked(const std::string& path, int err)
{
    // Once moved (or while moving: the move logs) the files stay where they are.
    if (!(IsFolderFailure(err) || IsNameTaken(err)) || !s_strWorkDir.empty() || !s_strPagesDir.empty() || g_strAppDir.empty())
        return false;
    std::string page = ProgramPlaces::PageFilePath("");
    if (std::filesystem::path(path).parent_path() != std::filesystem::path(ProgramPlaces::PageFilePath("x")).parent_path())
        return false;
    std::string oldLog = SessionLog::Path();
    std::string dir = UsePrivateFolder(page);
    if (dir.empty() || s_strPagesDir.empty()) {
        s_strWorkDir.clear();
        s_strPagesDir.clear();
        return false;
    }
    CopyGeneratedFiles(page, s_strWorkDir, s_strPagesDir);
    // The log so far goes along; what follows is appended there.
    if (auto bytes = plat::read_file(oldLog, 64u << 20))
        plat::write_file(SessionLog::Path(), *bytes);
    std::string line = plat::utf8_to_gbk("cannot write " + path + " (" + std::strerror(err)
                           + "): working files, pages and the log go to " + dir)
        + "\r\n";
    plat::append_file(SessionLog::Path(), line);
    return true;
}
} // namespace

bool ProgramFolder::MoveFilesAfterFailure(const std::string& path, int err)
{
    std::string folder;
    {
        std::lock_guard lock(SessionLog::FilesMutex());
        if (!MoveFilesLocked(path, err))
            return false;
        folder = s_strPagesDir;
    }
    // A full folder was said at the start, or is said by the database; a name a link or a folder
    // holds is said here, once, with the file and where the files go (outside the files' lock: the
    // box waits for the learner).
    if (IsNameTaken(err))
        FailureBox::SayOnce("generated-name", FailureText::GeneratedNameTaken(path, err, folder), "");
    return true;
}

int ProgramFolder::Probe(const std::string& folder)
{
    return ProbeFolder(folder);
}

bool ProgramFolder::BoxPending()
{
    return s_folderBox.pending;
}

void ProgramFolder::SayPendingBox(db::Connection* database)
{
    if (s_folderBox.pending)
        SayFolderBox(database && DatabaseTakesWrites(*database));
}

std::recursive_mutex& ProgramFolder::FilesMutex()
{
    return SessionLog::FilesMutex();
}

namespace {
bool s_bLacksProgramFiles = false;
} // namespace

bool ProgramFolder::CheckProgramFiles()
{
    std::string missing;
    auto need = [&](const char* name, bool folder) {
        struct stat st {};
        std::string path = ProgramPlaces::AppFilePath(name);
        bool there = ::stat(path.c_str(), &st) == 0 && (folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode));
        if (!there)
            missing += (missing.empty() ? "" : "、") + std::string(name);
    };
    need("pf_blue", true);
    need("dat/tmdb/0000.dat", false);
    if (::access(ProgramPlaces::AppFilePath("oprecord.mdb").c_str(), F_OK) != 0)
        need("dat/tmdb/0001.dat", false);
    s_bLacksProgramFiles = !missing.empty();
    if (!s_bLacksProgramFiles)
        return true;
    // What follows from it is not said again: no database can be made, no page written, no
    // subject found.
    for (const char* key : { "database-open", "template" })
        FailureBox::MarkSaid(key);
    FailureBox::SayOnce("program-files", FailureText::ProgramFilesMissing(g_strAppDir, missing),
        "program folder " + g_strAppDir + " lacks " + missing);
    return false;
}

bool ProgramFolder::LacksProgramFiles()
{
    return s_bLacksProgramFiles;
}

void ProgramFolder::ResetRun()
{
    s_bLacksProgramFiles = false;
    s_folderBox = FolderBox {};
    SessionLog::ResetName();
    std::lock_guard lock(SessionLog::FilesMutex());
    s_strWorkDir.clear();
    s_strPagesDir.clear();
}
