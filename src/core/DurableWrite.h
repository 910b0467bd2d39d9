#pragma once
// Writes to the learner's database that reach the disk or say they did not: groups of rows in one
// transaction, when the disk is synced, what a failed write tells the learner and keeps in the
// state files instead, and setting a file aside without ever replacing another.
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace db {
class Connection;
}

class DurableWrite {
public:
    DurableWrite() = delete;

    // Runs `body` in one transaction. Statements inside throw on failure; the group is then rolled
    // back, logged with `what`, and said once per run. True only when every row reached the file;
    // false also without a database.
    static bool WriteRows(std::string_view what, const std::function<void(db::Connection&)>& body);
    // WriteRows for rows whose loss loses nothing (they say only what a missing row says): a
    // failure is logged, never said, and the states do not go to the state files for it.
    static bool TryWriteRows(std::string_view what, const std::function<void(db::Connection&)>& body);
    // WriteRows for rows the learner's work causes: the run's session row goes in the same
    // transaction, so its end time follows the learner (an empty body writes the session row alone).
    static bool WriteStepRows(std::string_view what, const std::function<void(db::Connection&)>& body);
    // Commits do not wait for the disk: what they wrote goes to the disk once the screen shows the
    // result the learner waited for. Commits of other threads go with the next one of this thread,
    // or at close.
    static void SyncWhenShown();
    // A write to the learner's database failed: the session log gets the detail; the first time in
    // the run the study states also go to the state files, and one message box names the database,
    // the reason, what the failed write lost (from the tables in `detail`) and what is kept.
    static void ReportFailure(const std::string& detail, int code);
    // Shows a database error's own text in a message box, as the table readers do; a write the file
    // refused is said as every failed write is (ReportFailure).
    static void ShowDbError(const std::exception& e);
    // True once a write has failed in this run: the states are then kept in the state files too.
    static bool StatesAlsoInFiles();
    // No write has failed (a new run in the same process: the tests).
    static void ResetRun();
    // What durable writes need from the rooms above, given once (null until then): the run's
    // session row, written inside WriteStepRows's transaction (CStudioApp::WriteSessionRow of the
    // running application), and the writer of the state files a failed write falls back to
    // (Globals::saveStateFiles).
    using SessionRowFn = void (*)(db::Connection& connection);
    using StateFilesSaverFn = bool (*)();
    static void SetSessionRowWriter(SessionRowFn writeSessionRow);
    static void SetStateFilesSaver(StateFilesSaverFn saveStateFiles);
    // Moves a file the program will not use aside as "<path>.<stamp><suffix>" ("<stamp>-2" and on
    // when that name is taken), never over an existing file: what is set aside stays. The new
    // path, or nothing with `error` saying why it could not be moved.
    static std::optional<std::string> SetFileAside(const std::string& path, const std::string& stamp,
        std::string& error, const char* suffix = ".old");
};
