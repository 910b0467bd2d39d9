// The program-wide variables, defined here in one place so that they are built in this order and
// torn down in the reverse one, and the small services of Globals.
#include "core/Globals.h"

#include "core/DurableWrite.h"
#include "core/FailureBox.h"
#include "core/FailureText.h"
#include "core/ProgramFolder.h"
#include "core/SessionLog.h"
#include "db/disk_sync.h"
#include "db/error.h"
#include "db/recordset.h"
#include "db/salvage.h"
#include "db/schema.h"
#include "platform/base/clock.h"
#include "platform/base/codepage.h"
#include "platform/base/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::unique_ptr<db::Connection> s_connection; // owns what g_pConnection points to
uint64_t s_nDatabaseOpenings = 0;

// The reports read a run's rows by its session: without these indexes every such read is a pass
// over a whole table, and years of daily use make that seconds. A database that cannot take them
// (a read-only file) works on without them; only the log says so.
void AddQueryIndexes(db::Connection& connection)
{
    std::string why;
    if (!db::create_query_indexes(connection, &why))
        Globals::WriteLog("query indexes not made: " + why);
}

// The learner's database keeps a write-ahead log while the run has it open; a file that cannot
// (read-only, or on a read-only folder) is read and written with its rollback journal as before.
void ChooseJournal(db::Connection& connection)
{
    if (!db::use_write_ahead_log(connection))
        Globals::WriteLog("oprecord.mdb: rollback journal, no write-ahead log");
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

// The rooms under Globals reach up through these, given before main (their pointers start null):
// the log learns where the generated files go and what moves them after a failed write, and a
// failed database write keeps the states in the state files.
namespace {
[[maybe_unused]] const bool s_bRoomsBelowJoined = [] {
    SessionLog::SetFolder(&ProgramFolder::GeneratedFilePath, &ProgramFolder::MoveFilesAfterFailure);
    DurableWrite::SetStateFilesSaver(&Globals::saveStateFiles);
    return true;
}();
} // namespace

std::string Globals::PageFilePath(std::string_view name)
{
    return ProgramPlaces::PageFilePath(name);
}

std::string Globals::AppFilePath(std::string_view relative)
{
    return ProgramPlaces::AppFilePath(relative);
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

// The session log's names for the program (SessionLog.h).
std::string Globals::LogFilePath()
{
    return SessionLog::Path();
}

void Globals::ResetLogName()
{
    SessionLog::ResetName();
}

void Globals::CreateLog(const char* text)
{
    SessionLog::Create(text);
}

void Globals::WriteLog(const char* text)
{
    SessionLog::Write(text);
}

void Globals::HoldLog()
{
    SessionLog::Hold();
}

void Globals::FlushEarlyLog()
{
    SessionLog::FlushEarly();
}

void Globals::ResetRun()
{
    FailureBox::ResetRun();
    DurableWrite::ResetRun();
    ProgramFolder::ResetRun();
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
    auto aside = DurableWrite::SetFileAside(*existing, NowStamp(), error, ".empty");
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
            FailureBox::SayOnce("template", "学习记录数据库的模板“" + *tmpl + "”已损坏，无法建立“" + target + "”。\n" + FailureText::KeptInFiles(),
                "template " + *tmpl + " refused: " + why);
            FailureBox::MarkSaid("database-open");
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
// On failure `error` is SQLite's text for the log and `code` its result code; a file that fails
// the check counts as damaged.
bool OpenAndCheck(db::Connection& connection, const std::string& path, std::string& error, int& code)
{
    code = db::rc::kError;
    if (!connection.open(path, &error, &code))
        return false;
    try {
        db::Recordset rs(connection, "PRAGMA quick_check");
        std::string result = rs.eof() ? std::string("no answer") : rs.get_text(rs.column_name(0)).value_or("");
        if (result == "ok")
            return true;
        error = "quick_check: " + result;
        code = db::rc::kCorrupt;
    } catch (const db::Error& e) {
        error = e.what();
        code = e.code();
    } catch (const std::exception& e) {
        error = e.what();
    }
    connection.close();
    return false;
}

// Moves a database set aside's journal or log along under the matching name, or it would be
// applied to the new file; the shared-memory index is rebuilt from the log.
void MoveSideFilesAlong(const std::string& path, const std::string& aside)
{
    for (const char* side : { "-wal", "-journal" }) {
        std::string from = path + side;
        if (::rename(from.c_str(), (aside + side).c_str()) != 0 && errno != ENOENT)
            Globals::WriteLog("cannot move " + from + " along (" + std::strerror(errno) + ")");
    }
    ::unlink((path + "-shm").c_str());
}

// A database that holds none of this program's tables (another program's file, or one from
// elsewhere under this name) would answer every read with an error. It is closed and set aside
// with the side files that belong to it, and the learner is told once where it went. True when
// it was set aside, so that a new one can be made.
bool SetAsideForeignDatabase(db::Connection& connection, const std::string& path, const std::string& why)
{
    connection.close();
    std::string stamp = NowStamp();
    std::string error;
    auto aside = DurableWrite::SetFileAside(path, stamp, error);
    if (aside)
        MoveSideFilesAlong(path, *aside);
    std::string message = "学习记录数据库“" + path + "”不是本程序的学习记录（没有本程序的表），";
    message += aside ? "原文件已改名为“" + *aside + "”保留，并新建了学习记录数据库。"
                     : "也无法改名保留（" + error + "）。\n" + FailureText::KeptInFiles();
    FailureBox::SayOnce("database-foreign", message,
        "database " + path + " is not ours (" + why + "): " + (aside ? "set aside as " + *aside : "cannot be set aside: " + error));
    if (!aside) {
        // The failed open below says nothing more.
        FailureBox::MarkSaid("database-open");
    }
    return aside.has_value();
}

// The program's own database that lacks some of its tables or columns (a table dropped, a file
// cut from an older copy): what is missing is made from the template, everything else is kept,
// and the learner is told once what was lost. False when it could not be made (the file is closed
// then, and `error` says why).
bool RepairDatabase(db::Connection& connection, const std::string& path, const db::SchemaGaps& gaps, std::string& error)
{
    std::string templ = plat::resolve_path(Globals::AppFilePath("dat/tmdb/0001.dat")).value_or("");
    std::vector<std::string> missing;
    std::vector<std::string> tables = gaps.tables;
    for (const std::string& table : gaps.tables)
        missing.push_back(table);
    for (const auto& [table, column] : gaps.columns) {
        missing.push_back(table + "." + column);
        tables.push_back(table);
    }
    std::string list;
    for (const std::string& m : missing)
        list += (list.empty() ? "" : ", ") + m;
    if (!db::repair_schema(connection, gaps, templ, &error)) {
        connection.close();
        error = "lacks " + list + " and they cannot be made: " + error;
        return false;
    }
    FailureBox::SayOnce("database-repaired", FailureText::DatabaseRepaired(path, missing, tables),
        "database " + path + " lacked " + list + ": made from the template, the rest kept");
    return true;
}

// A link or a folder at a name of the database's side files (its log, the log's index, its
// journal) would stop every open: none of them is the database's own, so each is set aside under
// a dated name and the learner is told once which and why.
void SetAsideTakenSideFiles(const std::string& target)
{
    auto existing = plat::resolve_path(target);
    std::string path = existing.value_or(target);
    std::vector<FailureText::TakenSideFile> taken;
    std::string detail;
    for (const char* suffix : { "-wal", "-shm", "-journal" }) {
        std::string side = path + suffix;
        struct stat st {};
        if (::lstat(side.c_str(), &st) != 0 || S_ISREG(st.st_mode))
            continue;
        int err = S_ISLNK(st.st_mode) ? ELOOP : S_ISDIR(st.st_mode) ? EISDIR : EEXIST;
        std::string error;
        auto aside = DurableWrite::SetFileAside(side, NowStamp(), error);
        taken.push_back({ side, err, aside });
        detail += "database side file " + side + " is no file of ours: "
            + (aside ? "set aside as " + *aside : "cannot be set aside (" + error + ")") + "; ";
    }
    if (taken.empty())
        return;
    FailureBox::SayOnce("database-side-files", FailureText::DatabaseSideFilesTaken(path, taken), detail);
    for (const auto& f : taken) {
        if (!f.aside) {
            // That box names the real cause: the failed open says nothing more.
            FailureBox::MarkSaid("database-open");
        }
    }
}

bool IsDamage(int code)
{
    return db::rc::primary(code) == db::rc::kCorrupt || db::rc::primary(code) == db::rc::kNotADb;
}

// A database that fails its open or its check for damage is replaced: a new one is made from the
// template beside it, every row of the old one that still reads back whole is copied into it, the
// old one is set aside under a dated name with its side files, and the new one takes its name. The
// learner is told once what was kept, what was lost and where the old file went. False when any
// step fails: the old file is then where it was, untouched.
bool ReplaceDamagedDatabase(const std::string& path, const std::string& why)
{
    std::string templ = Globals::AppFilePath("dat/tmdb/0001.dat");
    auto tmpl = plat::resolve_path(templ);
    std::string error;
    if (!tmpl || !db::check_schema(*tmpl, &error)) {
        Globals::WriteLog("damaged database " + path + " kept: no usable template (" + (tmpl ? error : templ + " missing") + ")");
        return false;
    }
    std::string temp = path + ".salvage";
    ::unlink(temp.c_str());
    std::vector<db::SalvagedTable> tables;
    if (!plat::copy_file(*tmpl, temp, true) || !db::salvage_rows(path, temp, tables, &error)) {
        Globals::WriteLog("damaged database " + path + " kept: no new database could be made beside it (" + error + ")");
        ::unlink(temp.c_str());
        ::unlink((temp + "-journal").c_str());
        return false;
    }
    auto aside = DurableWrite::SetFileAside(path, NowStamp(), error);
    if (!aside) {
        Globals::WriteLog("damaged database " + path + " kept: it cannot be set aside (" + error + ")");
        ::unlink(temp.c_str());
        return false;
    }
    MoveSideFilesAlong(path, *aside);
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0
        && !(errno == EINVAL && ::link(temp.c_str(), path.c_str()) == 0)) {
        Globals::WriteLog("damaged database " + path + ": the new one cannot take its name (" + std::strerror(errno) + ")");
        ::renameat2(AT_FDCWD, aside->c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
        ::unlink(temp.c_str());
        return false;
    }
    ::unlink(temp.c_str());
    std::string detail;
    for (const auto& t : tables)
        detail += " " + t.table + ":" + std::to_string(t.rows) + (t.whole ? "" : "+lost");
    FailureBox::SayOnce("database-damaged", FailureText::DatabaseReplaced(path, *aside, tables),
        "database " + path + " damaged (" + why + "): set aside as " + *aside + ", rows carried:" + detail);
    return true;
}
} // namespace

void Globals::OpenConnection()
{
    ++s_nDatabaseOpenings;
    std::string target = AppFilePath("oprecord.mdb");
    SetAsideEmptyDatabase(target);
    SetAsideTakenSideFiles(target);
    if (!plat::resolve_path(target)) {
        // No new database is made in a folder that takes no files.
        ProgramFolder::SayPendingBox(nullptr);
        CopyTemplate(target);
    }
    g_pConnection = nullptr;
    s_connection = std::make_unique<db::Connection>();
    auto existing = plat::resolve_path(target);
    std::string path = existing.value_or(target);
    std::string error;
    int code = db::rc::kError;
    bool ok = OpenAndCheck(*s_connection, path, error, code);
    struct stat named {};
    bool link = ::lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode);
    if (!ok && existing && !link && IsDamage(code) && ReplaceDamagedDatabase(path, error))
        ok = OpenAndCheck(*s_connection, path, error, code);
    std::optional<db::SchemaGaps> gaps;
    if (ok)
        gaps = db::find_schema_gaps(*s_connection);
    if (gaps && !gaps->complete()) {
        std::string why = gaps->tables.empty() ? gaps->columns[0].first + "." + gaps->columns[0].second : gaps->tables[0];
        if (!gaps->any_table) {
            ok = false;
            error = "not this program's database";
            code = db::rc::kError;
            if (SetAsideForeignDatabase(*s_connection, path, "no table of ours, e.g. " + why)) {
                CopyTemplate(target);
                existing = plat::resolve_path(target);
                path = existing.value_or(target);
                ok = OpenAndCheck(*s_connection, path, error, code);
            }
        } else if (!RepairDatabase(*s_connection, path, *gaps, error)) {
            ok = false;
            code = db::rc::kError;
        }
    }
    if (!ok) {
        s_connection.reset();
        ProgramFolder::SayPendingBox(nullptr);
        WriteLog("打开题库oprecord.mdb失败");
        // The learner is told once, with the true reason and what is kept; a damaged file that
        // could not be replaced is left as it is. An intact file on a full disk fails too (its side
        // files cannot be made): the disk is named then, never the file.
        int folderError = ProgramFolder::Probe(g_strAppDir);
        link = ::lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode);
        std::string reason = FailureText::DatabaseOpenReason(link, !existing, folderError, code);
        std::string message = FailureText::DatabaseOpenFailed(path, reason,
            ProgramFolder::Probe(PageFilePath("")) == 0, existing.has_value());
        FailureBox::SayOnce("database-open", message, "database " + path + ": " + (error.empty() ? "cannot be opened" : error));
        return;
    }
    AddQueryIndexes(*s_connection);
    g_pConnection = s_connection.get();
    ChooseJournal(*g_pConnection);
    ProgramFolder::SayPendingBox(g_pConnection);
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
        DurableWrite::SyncWhenShown();
        return true;
    } catch (const db::Error& e) {
        // Writers never stop for a failed statement, but a row that is lost must leave a trace
        // and the learner must know.
        DurableWrite::ReportFailure(std::string(sql) + " (" + e.what() + ")", e.code());
    } catch (const std::exception& e) {
        DurableWrite::ReportFailure(std::string(sql) + " (" + e.what() + ")", db::rc::kError);
    }
    return false;
}
