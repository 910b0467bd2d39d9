// The program-wide variables, defined here in one place so that they are built in this order and
// torn down in the reverse one, and the small services of Globals.
#include "core/Globals.h"

#include "core/CStudioApp.h"
#include "db/disk_sync.h"
#include "db/error.h"
#include "db/recordset.h"
#include "db/schema.h"
#include "platform/base/clock.h"
#include "platform/base/codepage.h"
#include "platform/base/files.h"
#include "platform/controls/msgbox.h"
#include "platform/runtime/present.h"
#include "platform/runtime/runtime.h"


#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
std::unique_ptr<db::Connection> s_connection; // owns what g_pConnection points to
std::string s_strWorkDir;                     // where the working files go when not in the page folder
std::string s_strPagesDir;                    // where generated pages and the log go when not in the page folder
bool s_bLogHeld = false;                      // the log stays in memory until FlushEarlyLog
// Guards the log and the folders above: the log is written from any thread, and a failed write
// may move the folders (recursive: moving them logs).
std::recursive_mutex s_logMutex;
std::mutex s_sayMutex;
std::set<std::string> s_said;                 // failures already said in this run
std::atomic<bool> s_statesInFiles { false };  // a database write failed: keep the state files too
uint64_t s_nDatabaseOpenings = 0;

// The page folder as the learner reads it in a message.
std::string PageFolderText()
{
    return plat::join_path({ g_strAppDir, g_strPageStyle });
}

// The reports read a run's rows by its session: without these indexes every such read is a pass
// over a whole table, and years of daily use make that seconds. A database that cannot take them
// (a read-only file) works on without them; only the log says so.
void AddQueryIndexes(db::Connection& connection)
{
    std::string why;
    if (!db::create_query_indexes(connection, &why))
        Globals::WriteLog("query indexes not made: " + why);
}

// What the learner is told about a database error, from SQLite's result code.
const char* ReasonText(int code)
{
    switch (code & 0xFF) {
    case db::rc::kFull:
        return "磁盘空间已满";
    case db::rc::kReadOnly:
    case db::rc::kPerm:
    case db::rc::kCantOpen:
        return "文件不能写入";
    case db::rc::kIoErr:
        return "磁盘写入出错，可能空间已满";
    case db::rc::kCorrupt:
    case db::rc::kNotADb:
        return "文件已损坏";
    case db::rc::kBusy:
    case db::rc::kLocked:
        return "文件被其他程序占用";
    default:
        return "数据库出错";
    }
}

constexpr const char* kKeptInFiles = "做题状态、视频进度和试卷成绩存在“%s”文件夹的 .tm.st、.video.st、.test.st 中，"
                                     "数据库恢复后自动并入；做题明细、方法记录和学习时间不能保存。";

std::string KeptInFilesText()
{
    char buf[512];
    std::snprintf(buf, sizeof buf, kKeptInFiles, PageFolderText().c_str());
    return buf;
}
// Without the database and without a page folder that takes files, nothing of the run is kept.
std::string NothingKeptText()
{
    return "做题状态、视频进度、试卷成绩和学习时间都不能保存。";
}

// The learner's database keeps a write-ahead log while the run has it open; a file that cannot
// (read-only, or on a read-only folder) is read and written with its rollback journal as before.
void ChooseJournal(db::Connection& connection)
{
    if (!db::use_write_ahead_log(connection))
        Globals::WriteLog("oprecord.mdb: rollback journal, no write-ahead log");
}

// Commits do not wait for the disk: what they wrote goes to the disk once the screen shows the
// result the learner waited for. Commits of other threads go with the next one of this thread, or
// at close.
void SyncWhenShown()
{
    if (plat::runtime_ready() && !plat::is_ui_thread())
        return;
    plat::after_next_present([] {
        if (g_pConnection)
            db::sync_to_disk(*g_pConnection);
    });
}
} // namespace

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

namespace {
// The folder of the working files, caller holds s_logMutex. In the private folder they go to the
// program folder's own page folder there when it could be made: another program folder of the
// user's, run at the same time, falls back to the same private folder and writes the same names.
std::string WorkDirLocked()
{
    if (!s_strPagesDir.empty())
        return s_strPagesDir;
    return s_strWorkDir.empty() ? Globals::PageFilePath("") : s_strWorkDir;
}
} // namespace

std::string Globals::WorkFilePath(std::string_view name)
{
    std::lock_guard lock(s_logMutex);
    return plat::join_path({ WorkDirLocked(), name });
}

std::string Globals::WorkFolder()
{
    std::lock_guard lock(s_logMutex);
    return WorkDirLocked();
}

std::string Globals::GeneratedFilePath(std::string_view name)
{
    std::lock_guard lock(s_logMutex);
    if (s_strPagesDir.empty())
        return PageFilePath(name);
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

// The page folder's test between the halves of the start's check (BeginProgramFolderCheck).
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

bool IsFullDisk(int err)
{
    return err == ENOSPC || err == EDQUOT || err == EFBIG;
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
            Globals::WriteLog("cannot link " + link + " to " + target + " (" + std::strerror(errno) + ")");
    }
    return dir;
}
} // namespace

std::vector<std::string> Globals::PrivateFolderCandidates()
{
    std::vector<std::string> folders;
    std::string leaf = "/varnok-" + std::to_string(::getuid());
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/')
        folders.push_back(runtime + leaf);
    folders.push_back("/tmp" + leaf);
    return folders;
}

std::vector<std::string> Globals::WorkFolderCandidates()
{
    std::string page = PageFilePath("");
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
    for (const std::string& candidate : Globals::PrivateFolderCandidates()) {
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

std::string Globals::FileErrorText(int err)
{
    switch (err) {
    case ENOSPC:
    case EFBIG:
        return "磁盘空间已满";
    case EDQUOT:
        return "磁盘配额已用完";
    case EROFS:
        return "磁盘只读";
    case EACCES:
    case EPERM:
        return "没有写入权限";
    case EISDIR:
        return "同名的文件夹已存在";
    case ELOOP:
        return "同名的链接已存在，不经链接写入";
    case ENOENT:
    case ENOTDIR:
        return "文件夹不存在";
    case EIO:
        return "磁盘读写出错";
    default:
        return "不能写入";
    }
}

std::string Globals::FileFailedText(const std::string& path, int err)
{
    return "文件创建失败!\n“" + path + "”（" + FileErrorText(err) + "）";
}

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
        : "学习记录“" + Globals::AppFilePath("oprecord.mdb") + "”、做题状态、" + box.lost + "都不能保存。";
    Globals::SayOnce("program-folder", message, box.detail);
    if (!databaseWritable) {
        // This box has said it: the database's own boxes stay silent.
        std::lock_guard lock(s_sayMutex);
        s_said.insert("database-open");
        s_said.insert("database-write");
        s_said.insert("template");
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
        Globals::WriteLog("oprecord.mdb takes no write: " + error);
    } catch (const std::exception& e) {
        Globals::WriteLog(std::string("oprecord.mdb takes no write: ") + e.what());
    }
    return false;
}

// The page folder cannot be written (errno `err`): the working files go to the private folder, and
// the learner is told once what goes where and what cannot be kept.
void ProgramFolderFailed(const std::string& page, int err)
{
    if (err == ENOENT) {
        // No page folder at all: an incomplete program folder, not one the user cannot write.
        Globals::WriteLog("page folder " + page + " is missing");
        return;
    }
    std::string dir;
    std::string pagesDir;
    {
        std::lock_guard lock(s_logMutex);
        dir = UsePrivateFolder(page);
        pagesDir = s_strPagesDir;
    }
    bool usable = !dir.empty();
    bool pagesMoved = usable && !pagesDir.empty();
    FolderBox box;
    box.pending = true;
    box.head = "程序文件夹“" + g_strAppDir + "”不能写入（" + Globals::FileErrorText(err) + "）。\n";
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
    auto database = plat::resolve_path(Globals::AppFilePath("oprecord.mdb"));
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

void Globals::BeginProgramFolderCheck()
{
    {
        std::lock_guard lock(s_logMutex);
        s_strWorkDir.clear();
        s_strPagesDir.clear();
    }
    if (s_pageProbe.fd >= 0) {
        // The test of a check that was not finished.
        ::close(s_pageProbe.fd);
        s_pageProbe.fd = -1;
        ::unlink(s_pageProbe.path.c_str());
    }
    std::string page = PageFilePath("");
    if (int err = WriteProbe(page, s_pageProbe); err != 0)
        ProgramFolderFailed(page, err);
}

void Globals::FinishProgramFolderCheck()
{
    if (s_pageProbe.fd < 0)
        return;
    std::string page = s_pageProbe.folder;
    if (int err = SyncProbe(s_pageProbe); err != 0)
        ProgramFolderFailed(page, err);
}

void Globals::CheckProgramFolder()
{
    BeginProgramFolderCheck();
    FinishProgramFolderCheck();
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
std::vector<std::string> s_earlyLines;
constexpr size_t kMaxEarlyLines = 4096;

// The working files of the open question and the pages written so far go along to the private
// folder, so that a page or script written before the move is found at its new path.
void CopyGeneratedFiles(const std::string& from, const std::string& workDir, const std::string& pagesDir)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(from, ec)) {
        std::string leaf = entry.path().filename().string();
        std::string ext = entry.path().extension().string();
        if (leaf.empty() || leaf[0] != '.' || !entry.is_regular_file(ec))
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
// folder failed for a reason of the folder's (full, read-only, quota). Caller holds s_logMutex.
bool MoveFilesLocked(const std::string& path, int err)
{
    // Once moved (or while moving: the move logs) the files stay where they are.
    if (!IsFolderFailure(err) || !s_strWorkDir.empty() || !s_strPagesDir.empty() || g_strAppDir.empty())
        return false;
    std::string page = Globals::PageFilePath("");
    if (std::filesystem::path(path).parent_path() != std::filesystem::path(Globals::PageFilePath("x")).parent_path())
        return false;
    std::string oldLog = Globals::LogFilePath();
    std::string dir = UsePrivateFolder(page);
    if (dir.empty() || s_strPagesDir.empty()) {
        s_strWorkDir.clear();
        s_strPagesDir.clear();
        return false;
    }
    CopyGeneratedFiles(page, s_strWorkDir, s_strPagesDir);
    // The log so far goes along; what follows is appended there.
    if (auto bytes = plat::read_file(oldLog, 64u << 20))
        plat::write_file(Globals::LogFilePath(), *bytes);
    std::string line = plat::utf8_to_gbk("cannot write " + path + " (" + std::strerror(err)
                           + "): working files, pages and the log go to " + dir)
        + "\r\n";
    plat::append_file(Globals::LogFilePath(), line);
    return true;
}

void WriteLogLine(const char* text, bool fresh)
{
    std::lock_guard lock(s_logMutex);
    if (g_strAppDir.empty() || s_bLogHeld) {
        if (fresh)
            s_earlyLines.clear();
        if (text && s_earlyLines.size() < kMaxEarlyLines)
            s_earlyLines.emplace_back(text);
        return;
    }
    std::string path = Globals::LogFilePath();
    std::string line = text ? plat::utf8_to_gbk(text) + "\r\n" : std::string();
    bool ok = fresh ? plat::write_file(path, line) : plat::append_file(path, line);
    if (!ok && MoveFilesLocked(path, errno))
        plat::append_file(Globals::LogFilePath(), line);
}
} // namespace

bool Globals::MoveFilesAfterFailure(const std::string& path, int err)
{
    std::lock_guard lock(s_logMutex);
    return MoveFilesLocked(path, err);
}

std::string Globals::LogFilePath()
{
    CStudioApp* app = AfxGetApp();
    return GeneratedFilePath((app ? app->m_strSessionId : std::string()) + ".txt");
}

void Globals::CreateLog(const char* text)
{
    WriteLogLine(text, true);
}

void Globals::WriteLog(const char* text)
{
    WriteLogLine(text, false);
}

void Globals::HoldLog()
{
    std::lock_guard lock(s_logMutex);
    s_bLogHeld = true;
}

void Globals::FlushEarlyLog()
{
    std::lock_guard lock(s_logMutex);
    if (g_strAppDir.empty())
        return;
    s_bLogHeld = false;
    std::string bytes;
    for (const auto& line : s_earlyLines)
        bytes += plat::utf8_to_gbk(line) + "\r\n";
    s_earlyLines.clear();
    // Appended: a run started in the same second as another (a second start while the first runs)
    // has the same session id, and its lines go after the other run's.
    std::string path = LogFilePath();
    if (!plat::append_file(path, bytes) && MoveFilesLocked(path, errno))
        plat::append_file(LogFilePath(), bytes);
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

std::optional<std::string> Globals::SetFileAside(const std::string& path, const std::string& stamp, std::string& error,
    const char* suffix)
{
    std::string stem = path + "." + stamp;
    for (int n = 1; n <= 1000; ++n) {
        std::string aside = stem + (n == 1 ? std::string() : "-" + std::to_string(n)) + suffix;
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
            return aside;
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL && errno != ENOSYS) {
            error = std::strerror(errno);
            return std::nullopt;
        }
        // A file system without the exclusive rename: a hard link never replaces a name either.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            ::unlink(path.c_str());
            return aside;
        }
        if (errno == EEXIST)
            continue;
        error = std::strerror(errno);
        return std::nullopt;
    }
    error = "every name is taken";
    return std::nullopt;
}

namespace {
// "YYYYMMDD-HHMMSS" of now, for the name of a file set aside.
std::string NowStamp()
{
    std::tm t = plat::local_time(plat::unix_time());
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
        t.tm_min, t.tm_sec);
    return buf;
}

// A database file of no bytes holds nothing (a copy or a save cut off before its first byte): it
// is set aside, and a new one is made as when there is none. One with a log beside it that holds
// pages is not empty: SQLite reads the log.
void SetAsideEmptyDatabase(const std::string& target)
{
    auto existing = plat::resolve_path(target);
    struct stat st {};
    if (!existing || ::stat(existing->c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0)
        return;
    struct stat wal {};
    if (::stat((*existing + "-wal").c_str(), &wal) == 0 && wal.st_size > 0)
        return;
    std::string error;
    auto aside = Globals::SetFileAside(*existing, NowStamp(), error, ".empty");
    Globals::WriteLog(*existing + " has no bytes: "
        + (aside ? "set aside as " + *aside + ", a new one is made" : "it cannot be set aside (" + error + ")"));
}

// First use: copy the empty template into place, never over an existing file. A template that is
// no database, or lacks a table, is not copied: it would stand as the learner's database from then
// on. The copy goes to a temporary name first so that an interrupted copy is never taken for a
// database.
void CopyTemplate(const std::string& target)
{
    {
        std::string templ = Globals::AppFilePath("dat/tmdb/0001.dat");
        std::string why;
        auto tmpl = plat::resolve_path(templ);
        if (tmpl && !db::check_schema(*tmpl, &why)) {
            // This box is the one about the database: the failed open below says nothing more.
            Globals::SayOnce("template", "学习记录数据库的模板“" + *tmpl + "”已损坏，无法建立“" + target + "”。\n" + KeptInFilesText(),
                "template " + *tmpl + " refused: " + why);
            std::lock_guard lock(s_sayMutex);
            s_said.insert("database-open");
            tmpl.reset();
        }
        if (tmpl) {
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
}

// Opens the file into `connection` and checks it: a damaged file can open and still lose what is
// written to it (a few milliseconds for a learner's database). Nothing is written to it here.
bool OpenAndCheck(db::Connection& connection, const std::string& path, std::string& error)
{
    if (!connection.open(path, &error))
        return false;
    try {
        db::Recordset rs(connection, "PRAGMA quick_check");
        std::string result = rs.eof() ? std::string("no answer") : rs.get_text(rs.column_name(0)).value_or("");
        if (result == "ok")
            return true;
        error = "quick_check: " + result;
    } catch (const std::exception& e) {
        error = e.what();
    }
    connection.close();
    return false;
}

// A whole database that is not this program's (tables or columns of ours missing: another
// program's file, or one from elsewhere under this name) would answer every read with an error. It
// is closed and set aside with the side files that belong to it, and the learner is told once where
// it went. True when it was set aside, so that a new one can be made.
bool SetAsideForeignDatabase(db::Connection& connection, const std::string& path)
{
    std::string why;
    if (!db::lacks_schema(connection, &why))
        return false;
    connection.close();
    std::string stamp = NowStamp();
    std::string error;
    auto aside = Globals::SetFileAside(path, stamp, error);
    if (aside) {
        // Its journal or log goes along under the matching name, or it would be applied to the new
        // file; the shared-memory index is rebuilt from the log.
        for (const char* side : { "-wal", "-journal" }) {
            std::string from = path + side;
            if (::rename(from.c_str(), (*aside + side).c_str()) != 0 && errno != ENOENT)
                Globals::WriteLog("cannot move " + from + " along (" + std::strerror(errno) + ")");
        }
        ::unlink((path + "-shm").c_str());
    }
    std::string message = "学习记录数据库“" + path + "”不是本程序的学习记录（缺少本程序的表），";
    message += aside ? "原文件已改名为“" + *aside + "”保留，并新建了学习记录数据库。"
                     : "也无法改名保留（" + error + "）。\n" + KeptInFilesText();
    Globals::SayOnce("database-foreign", message,
        "database " + path + " is not ours (" + why + "): " + (aside ? "set aside as " + *aside : "cannot be set aside: " + error));
    if (!aside) {
        // The failed open below says nothing more.
        std::lock_guard lock(s_sayMutex);
        s_said.insert("database-open");
    }
    return aside.has_value();
}
} // namespace

void Globals::OpenConnection()
{
    ++s_nDatabaseOpenings;
    std::string target = AppFilePath("oprecord.mdb");
    SetAsideEmptyDatabase(target);
    if (!plat::resolve_path(target)) {
        // No new database is made in a folder that takes no files.
        if (s_folderBox.pending)
            SayFolderBox(false);
        CopyTemplate(target);
    }
    g_pConnection = nullptr;
    s_connection = std::make_unique<db::Connection>();
    auto existing = plat::resolve_path(target);
    std::string path = existing.value_or(target);
    std::string error;
    bool ok = OpenAndCheck(*s_connection, path, error);
    if (ok && SetAsideForeignDatabase(*s_connection, path)) {
        CopyTemplate(target);
        existing = plat::resolve_path(target);
        path = existing.value_or(target);
        ok = OpenAndCheck(*s_connection, path, error);
    } else if (ok && !s_connection->is_open()) {
        ok = false;
        error = "not this program's database";
    }
    if (!ok) {
        s_connection.reset();
        if (s_folderBox.pending)
            SayFolderBox(false);
        WriteLog("打开题库oprecord.mdb失败");
        // The learner is told once, with the true reason and what is kept; a damaged file is left
        // as it is. An intact file on a full disk fails too (its side files cannot be made): the
        // disk is named then, never the file.
        int folderError = ProbeFolder(g_strAppDir);
        std::string reason;
        struct stat named {};
        if (::lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode))
            reason = "它是一个链接，学习记录不经链接写入";
        else if (!existing)
            reason = "文件不存在";
        else if (IsFullDisk(folderError) || error.find("disk is full") != std::string::npos)
            reason = "所在的磁盘空间已满";
        else if (error.find("malformed") != std::string::npos || error.find("not a database") != std::string::npos
            || error.rfind("quick_check", 0) == 0)
            reason = "文件已损坏";
        else
            reason = "文件不能读取";
        std::string message = "学习记录数据库“" + path + "”无法打开（" + reason + "）。\n";
        message += ProbeFolder(PageFilePath("")) == 0 ? KeptInFilesText() : NothingKeptText();
        if (existing)
            message += "原文件未作改动。";
        SayOnce("database-open", message, "database " + path + ": " + (error.empty() ? "cannot be opened" : error));
        return;
    }
    AddQueryIndexes(*s_connection);
    g_pConnection = s_connection.get();
    ChooseJournal(*g_pConnection);
    if (s_folderBox.pending)
        SayFolderBox(DatabaseTakesWrites(*g_pConnection));
}

uint64_t Globals::DatabaseOpenings()
{
    return s_nDatabaseOpenings;
}

void Globals::CloseConnection()
{
    // The handle stays set: statements after this fail quietly on the closed connection.
    if (g_pConnection)
        g_pConnection->close();
}

bool Globals::ExecuteSQL(std::string_view sql, const db::Params& params)
{
    if (!g_pConnection)
        return false;
    try {
        g_pConnection->execute(sql, params);
        SyncWhenShown();
        return true;
    } catch (const db::Error& e) {
        // Writers never stop for a failed statement, but a row that is lost must leave a trace
        // and the learner must know.
        ReportDatabaseWriteFailure(std::string(sql) + " (" + e.what() + ")", e.code());
    } catch (const std::exception& e) {
        ReportDatabaseWriteFailure(std::string(sql) + " (" + e.what() + ")", db::rc::kError);
    }
    return false;
}

namespace {
// One transaction of `body`; a failure is reported (said once, the states kept in the files too)
// or, for rows whose loss loses nothing, only logged.
bool WriteRowsOnce(std::string_view what, const std::function<void(db::Connection&)>& body, bool report)
{
    if (!g_pConnection || !g_pConnection->is_open())
        return false;
    int code = db::rc::kError;
    std::string error;
    try {
        db::Transaction transaction(*g_pConnection);
        if (!transaction.begun())
            throw db::Error("cannot begin a transaction", db::rc::kBusy);
        body(*g_pConnection);
        code = db::rc::kIoErr;
        if (transaction.commit(&error, &code)) {
            SyncWhenShown();
            return true;
        }
    } catch (const db::Error& e) {
        error = e.what();
        code = e.code();
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (report)
        Globals::ReportDatabaseWriteFailure(std::string(what) + " rolled back (" + error + ")", code);
    else
        Globals::WriteLog("SQL failed, nothing lost: " + std::string(what) + " rolled back (" + error + ")");
    return false;
}
} // namespace

bool Globals::WriteRows(std::string_view what, const std::function<void(db::Connection&)>& body)
{
    return WriteRowsOnce(what, body, true);
}

bool Globals::TryWriteRows(std::string_view what, const std::function<void(db::Connection&)>& body)
{
    return WriteRowsOnce(what, body, false);
}

bool Globals::WriteStepRows(std::string_view what, const std::function<void(db::Connection&)>& body)
{
    return WriteRows(what, [&](db::Connection& c) {
        if (body)
            body(c);
        if (CStudioApp* app = AfxGetApp(); app)
            app->WriteSessionRow(c);
    });
}

bool Globals::StatesAlsoInFiles()
{
    return s_statesInFiles.load();
}

namespace {
// What a failed write loses, as the learner calls it, from the rows it wrote.
std::string LostRowsText(const std::string& detail)
{
    struct Kind {
        const char* table;
        const char* text;
    };
    static const Kind kinds[] = {
        { "tb_op_tm_detail", "做题明细和方法记录" },
        { "tb_st_tmmethod", "做题明细和方法记录" },
        { "tb_st_tm", "做题状态" },
        { "tb_st_video", "视频进度" },
        { "tb_op_video", "视频进度" },
        { "tb_st_test", "试卷成绩" },
        { "tb_op_test", "试卷成绩" },
        { "tb_randomtest", "随机组卷的试卷" },
        { "tb_op_login", "学习时间" },
        { "tb_localversion", "升级程序的版本记录" },
    };
    for (const Kind& k : kinds)
        if (detail.find(k.table) != std::string::npos)
            return k.text;
    return "学习记录";
}
} // namespace

void Globals::ReportDatabaseWriteFailure(const std::string& detail, int code)
{
    WriteLog("SQL failed: " + detail);
    if (s_statesInFiles.exchange(true))
        return;
    // From now on the states also go to the state files. The catalogue belongs to the
    // user-interface thread; a failure on another thread leaves the files to the next save.
    bool kept = true;
    if (!plat::runtime_ready() || plat::is_ui_thread())
        kept = saveStateFiles();
    std::string db = s_connection ? s_connection->path() : AppFilePath("oprecord.mdb");
    // Exactly what did not reach the file; what was written before stays.
    std::string message = "学习记录无法写入“" + db + "”（" + ReasonText(code) + "）：" + LostRowsText(detail) + "没有保存。\n";
    message += kept ? KeptInFilesText()
                    : "做题状态、视频进度和试卷成绩也无法存入“" + PageFolderText() + "”文件夹。";
    SayOnce("database-write", message, "");
}

void Globals::SayOnce(const std::string& key, const std::string& message, const std::string& detail)
{
    if (!detail.empty())
        WriteLog(detail);
    {
        std::lock_guard lock(s_sayMutex);
        if (!s_said.insert(key).second)
            return;
    }
    // A run told to stop shows no box: what it would have said is kept in the log.
    if (plat::message_boxes_declined())
        WriteLog("not shown (the run is stopping): " + message);
    plat::message_box(plat::kNoWindow, message, "Varnok", plat::MB_OK | plat::MB_ICONWARNING);
}

void Globals::ResetFailureReports()
{
    s_folderBox = FolderBox {};
    std::lock_guard lock(s_sayMutex);
    s_said.clear();
    s_statesInFiles = false;
    std::lock_guard logLock(s_logMutex);
    s_strWorkDir.clear();
    s_strPagesDir.clear();
}

void Globals::ShowDbError(const std::exception& e)
{
    // A write the file refused ("attempt to write a readonly database") names no file: the engine's
    // text goes to the session log, and the learner reads the file and the reason in Chinese, once.
    const auto* dbError = dynamic_cast<const db::Error*>(&e);
    int code = dbError ? dbError->code() : db::rc::kError;
    switch (code & 0xFF) {
    case db::rc::kReadOnly:
    case db::rc::kPerm:
    case db::rc::kFull:
    case db::rc::kIoErr:
        // A write that did not reach the file: said as every lost write is.
        ReportDatabaseWriteFailure(e.what(), code);
        return;
    default:
        break;
    }
    plat::message_box(plat::kNoWindow, e.what());
}

std::string Globals::GetUserId()
{
    CStudioApp* app = AfxGetApp();
    return app ? app->m_strUserId : std::string("default");
}
