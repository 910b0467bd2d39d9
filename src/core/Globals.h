#pragma once
// The program-wide variables and the small services every part of the program reaches directly:
// folders and names, the session log, the database connection and statements, the catalogue and
// its loader, and the study states. Globals has only static members and is never constructed.
//
// All program-wide variables are defined in one source file, in the order they depend on each
// other, so their construction order is fixed.
#include "db/connection.h"
#include "db/param.h"
#include "platform/draw/image.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CKM;
class CMethodMarks;
class CTM;

extern db::Connection* g_pSpareConnection; // never opened
extern db::Connection* g_pConnection;      // null when the learner's database could not be opened
extern std::string g_strAppDir;            // the program folder, no trailing separator
extern std::string g_strPageStyle;         // "pf_blue"
extern std::string g_strProductName;       // "Varnok"
extern std::string g_strUnusedText;
extern std::vector<CKM*> g_subjectList;    // every subject, in catalogue order
extern std::vector<CTM*> g_questionList;   // every question record kept, in catalogue order; owns them
extern CKM* g_pCurrentSubject;             // the first subject; owns the shared pictures
extern int g_nModuleCode;                  // 14
extern int g_nProgramVersion;              // YYYYMMDD of the installed content
extern int g_nUpdaterVersion;              // YYYYMMDD of the installed updater
extern int g_bNoVideoFolder;               // 1 when dat/video is missing
extern std::mutex g_csExerStart;           // guards g_bExerStarting
extern int g_bExerStarting;

class Globals {
public:
    Globals() = delete;

    // Main window timer 1001, driven by the main window.
    static constexpr unsigned IDT_NEXT_FRAME = 1001;

    // Folders. PageFilePath gives <program folder>/<page folder>/<name>.
    static std::string PageFilePath(std::string_view name);
    static std::string AppFilePath(std::string_view relative);
    // The working files of the open question (.course.dat, .slide.scr, .help<n>.htm): in the page
    // folder, or, when the program folder cannot be written, under the same names in a private
    // folder of the user's, in the part of it that belongs to this program folder when that could be
    // made (CheckProgramFolder decides, once per run).
    static std::string WorkFilePath(std::string_view name);
    // The private folders of the user's the working files may move to, in the order they are tried.
    static std::vector<std::string> PrivateFolderCandidates();
    // Every folder the working files of this program folder can be in, where a running instance
    // keeps its socket: the page folder, then for each private folder its part for this program
    // folder and the private folder itself (when that part could not be made).
    static std::vector<std::string> WorkFolderCandidates();
    // The folder of the working files (the page folder, or the private one).
    static std::string WorkFolder();
    // The pages written for the learner (.home.htm and the other generated pages), the method files
    // and the session log: in the page folder, or, when the program folder cannot be written, in a
    // private folder of the user's beside links to every other entry of the page folder.
    static std::string GeneratedFilePath(std::string_view name);
    // Tries to write in the page folder; when it cannot, says so once and moves the working files.
    static void CheckProgramFolder();
    // The same check in two halves, for a start that shows its splash between them: the first
    // writes the test file (nearly every folder that takes no files fails here, and is said at
    // once), the second syncs and removes it, so that the splash does not wait for the disk; a
    // folder that fails only at the sync is said then.
    static void BeginProgramFolderCheck();
    static void FinishProgramFolderCheck();
    // A write of a page, a working file or the log at `path` failed with errno `err`. When `path`
    // lies in the page folder and the folder is at fault (full, read-only, quota), the working
    // files, the pages and the log go to the private folder from now on, as when the start found
    // the folder unwritable (the log says so), and the caller writes again at the file's new path:
    // true then. False when they had moved already, or cannot.
    static bool MoveFilesAfterFailure(const std::string& path, int err);
    // Why a file could not be written, from errno, as the learner reads it ("磁盘空间已满" ...).
    static std::string FileErrorText(int err);
    // The box of a page or working file that could not be written: "文件创建失败!" with the file
    // and the reason.
    static std::string FileFailedText(const std::string& path, int err);

    // Module table.
    static const char* GetModuleId();
    static const char* GetModuleTitle();

    // The session log <page folder>/<session id>.txt, GBK, one line per call ending CR LF. Until the
    // program folder is known the lines are kept in memory and written at the head of the log
    // once it is (FlushEarlyLog).
    static void CreateLog(const char* text);
    static void CreateLog(const std::string& text) { CreateLog(text.c_str()); }
    static void WriteLog(const char* text);
    static void WriteLog(const std::string& text) { WriteLog(text.c_str()); }
    // Writes the lines kept in memory after whatever the log file holds already.
    static void FlushEarlyLog();
    // Keeps the lines in memory again until the next FlushEarlyLog (until the start knows where
    // the log goes).
    static void HoldLog();
    static std::string LogFilePath();

    // A picture file decoded (JPEG, PNG or BMP by content); null on any failure.
    static plat::ImageRef LoadPictureFile(const std::string& path);

    // The main window's timer and the live question's next frame, through the hooks below.
    static int StartMainTimer();
    static int StopMainTimer();
    static int NextQuestionFrame();
    static std::function<void(unsigned id, unsigned ms)> m_pfnSetMainTimer;
    static std::function<void(unsigned id)> m_pfnKillMainTimer;
    static std::function<void()> m_pfnNextQuestionFrame;

    // Database. OpenConnection copies the template into place when the learner's database is
    // missing, then opens it; on failure g_pConnection stays null and the log says so.
    static void OpenConnection();
    static void CloseConnection();
    // How many times this process has opened (or tried to open) the learner's database: what was
    // done since the last opening is known by it.
    static uint64_t DatabaseOpenings();
    // Runs one statement with bound values when the connection is open. A failure is logged and
    // said once per run (ReportDatabaseWriteFailure); the caller goes on. True when it ran.
    static bool ExecuteSQL(std::string_view sql, const db::Params& params = {});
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
    // A write to the learner's database failed: the session log gets the detail; the first time in
    // the run the study states also go to the state files, and one message box names the database,
    // the reason, what the failed write lost (from the tables in `detail`) and what is kept.
    static void ReportDatabaseWriteFailure(const std::string& detail, int code);
    // True once a write has failed in this run: the states are then kept in the state files too.
    static bool StatesAlsoInFiles();
    // Moves a file the program will not use aside as "<path>.<stamp><suffix>" ("<stamp>-2" and on
    // when that name is taken), never over an existing file: what is set aside stays. The new
    // path, or nothing with `error` saying why it could not be moved.
    static std::optional<std::string> SetFileAside(const std::string& path, const std::string& stamp,
        std::string& error, const char* suffix = ".old");
    // Failures said once per run: each key shows its box the first time only. The log always gets
    // the detail. ResetFailureReports starts a run afresh (tests run many in one process).
    static void SayOnce(const std::string& key, const std::string& message, const std::string& detail);
    static void ResetFailureReports();
    // Shows a database error's own text in a message box, as the table readers do; a write the file
    // refused is said as every failed write is (ReportDatabaseWriteFailure).
    static void ShowDbError(const std::exception& e);
    // The user id of the run ("default").
    static std::string GetUserId();

    // Catalogue.
    static void LoadKMFromXML();
    // The loader's work on catalogue bytes (GBK), for the file reader above and for tests.
    static void LoadKMFromText(std::string_view gbk);
    // Frees every record of the catalogue and empties the lists.
    static void FreeCatalogue();

    // Study states: the tables when the connection is open, else the state files. With a database,
    // a state file left by a run that could not write it is merged, never lowering a state the
    // database holds; loadTestStatus, the last of the three loaders at the start, says once what
    // the merges kept back.
    static void loadTMStatus();
    static void loadVideoStatus();
    static void loadTestStatus();
    static void saveTMStatus();
    static void saveVideoStatus();
    static void saveTestStatus();
    // Writes one question's status row now (insert or update) and the session's end time, in one
    // transaction; without a database, rewrites ".tm.st". Called whenever a status changes.
    static void saveQuestionStatus(CTM* pTM);
    // Rewrites the three state files from the catalogue; false when one could not be written.
    static bool saveStateFiles();
    // A record fit to be written to the learner's tables: number 1001 to 1400, linked to its
    // subject, chapter and knowledge point, and the first of its subject and number.
    static bool IsStorable(const CTM* pTM);
    // Writes a storable question's status row inside the caller's transaction: inserts it when the
    // question has none, updates it when the status changed. False when nothing was written. The
    // caller marks the record saved once the transaction has reached the file.
    static bool WriteTMStateRow(db::Connection& c, const std::string& strUser, const CTM* pTM);
    // Method states of the live question (database only).
    static void loadTMMethodStatus(int nTmId);
    static void saveTMMethodStatus(int nTmId);
    // The live question as the method-state functions see it; set by the question engine.
    static std::function<CMethodMarks*()> m_pfnLiveMethodMarks;
    // Updater and content versions from tb_localversion.
    static void loadLocalVersion();
};
