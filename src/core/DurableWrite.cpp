// Groups of rows written in one transaction, the sync after them, the report of a write that did
// not reach the file, and files set aside.
#include "core/DurableWrite.h"

#include "core/FailureBox.h"
#include "core/FailureText.h"
#include "core/ProgramPlaces.h"
#include "core/SessionLog.h"
#include "db/connection.h"
#include "db/disk_sync.h"
#include "db/error.h"
#include "platform/controls/msgbox.h"
#include "platform/runtime/present.h"
#include "platform/runtime/runtime.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
std::atomic<bool> s_statesInFiles { false }; // a database write failed: keep the state files too
// Given from above (SetSessionRowWriter, SetStateFilesSaver); null until then.
std::atomic<DurableWrite::SessionRowFn> s_pfnWriteSessionRow { nullptr };
std::atomic<DurableWrite::StateFilesSaverFn> s_pfnSaveStateFiles { nullptr };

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
            DurableWrite::SyncWhenShown();
            return true;
        }
    } catch (const db::Error& e) {
        error = e.what();
        code = e.code();
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (report)
        DurableWrite::ReportFailure(std::string(what) + " rolled back (" + error + ")", code);
    else
        SessionLog::Write("SQL failed, nothing lost: " + std::string(what) + " rolled back (" + error + ")");
    return false;
}
} // namespace

void DurableWrite::SyncWhenShown()
{
    if (plat::runtime_ready() && !plat::is_ui_thread())
        return;
    plat::after_next_present([] {
        if (g_pConnection)
            db::sync_to_disk(*g_pConnection);
    });
}

bool DurableWrite::WriteRows(std::string_view what, const std::function<void(db::Connection&)>& body)
{
    return WriteRowsOnce(what, body, true);
}

bool DurableWrite::TryWriteRows(std::string_view what, const std::function<void(db::Connection&)>& body)
{
    return WriteRowsOnce(what, body, false);
}

bool DurableWrite::WriteStepRows(std::string_view what, const std::function<void(db::Connection&)>& body)
{
    return WriteRows(what, [&](db::Connection& c) {
        if (body)
            body(c);
        if (auto writeSessionRow = s_pfnWriteSessionRow.load())
            writeSessionRow(c);
    });
}

bool DurableWrite::StatesAlsoInFiles()
{
    return s_statesInFiles.load();
}

void DurableWrite::ReportFailure(const std::string& detail, int code)
{
    SessionLog::Write("SQL failed: " + detail);
    if (s_statesInFiles.exchange(true))
        return;
    // From now on the states also go to the state files. The catalogue belongs to the
    // user-interface thread; a failure on another thread leaves the files to the next save.
    bool kept = true;
    if (!plat::runtime_ready() || plat::is_ui_thread())
        if (auto saveStateFiles = s_pfnSaveStateFiles.load())
            kept = saveStateFiles();
    std::string db = g_pConnection ? g_pConnection->path() : ProgramPlaces::AppFilePath("oprecord.mdb");
    FailureBox::SayOnce("database-write", FailureText::DatabaseWriteFailed(db, code, detail, kept), "");
}

void DurableWrite::ResetRun()
{
    s_statesInFiles = false;
}

void DurableWrite::SetSessionRowWriter(SessionRowFn writeSessionRow)
{
    s_pfnWriteSessionRow = writeSessionRow;
}

void DurableWrite::SetStateFilesSaver(StateFilesSaverFn saveStateFiles)
{
    s_pfnSaveStateFiles = saveStateFiles;
}

void DurableWrite::ShowDbError(const std::exception& e)
{
    // A write the file refused ("attempt to write a readonly database") names no file: the engine's
    // text goes to the session log, and the learner reads the file and the reason in Chinese, once.
    const auto* dbError = dynamic_cast<const db::Error*>(&e);
    int code = dbError ? dbError->code() : db::rc::kError;
    switch (db::rc::primary(code)) {
    case db::rc::kReadOnly:
    case db::rc::kPerm:
    case db::rc::kFull:
    case db::rc::kIoErr:
        // A write that did not reach the file: said as every lost write is.
        ReportFailure(e.what(), code);
        return;
    default:
        break;
    }
    plat::message_box(plat::kNoWindow, e.what());
}

std::optional<std::string> DurableWrite::SetFileAside(const std::string& path, const std::string& stamp, std::string& error,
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
