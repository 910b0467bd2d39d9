#pragma once
// The program-wide variables and the small services every part of the program reaches directly:
// folders and names, the session log, the database connection and statements, the catalogue and
// its loader, and the study states. Globals has only static members and is never constructed.
//
// All program-wide variables are defined in one source file, in the order they depend on each
// other, so their construction order is fixed.
//
// What the program does beyond these has rooms of its own, under this one and never reaching up to
// it: the session log (SessionLog.h), the folders and the database variables (ProgramPlaces.h),
// the texts of failures (FailureText.h) and their boxes said once (FailureBox.h), where its files
// go (ProgramFolder.h), and writes that reach the disk or say they did not (DurableWrite.h).
#include "core/ProgramPlaces.h"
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

// Kept: part of the program's documented interface. Never opened, so its two readers
// (CKM::LoadCommonImages, CKM::LoadVideoTable) always fail.
extern db::Connection* g_pSpareConnection;
// g_pConnection, g_strAppDir and g_strPageStyle: ProgramPlaces.h.
extern std::string g_strProductName;       // "Varnok"
extern std::string g_strUnusedText;        // kept: part of the program's documented interface; empty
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

    // Module table.
    static const char* GetModuleId();
    static const char* GetModuleTitle();

    // The session log <page folder>/<session id>.txt, GBK, one line per call ending CR LF. Until the
    // program folder is known the lines are kept in memory and written at the head of the log
    // once it is (FlushEarlyLog). When a link or a folder holds that name, the log goes on under
    // the next free one (<session id>-2.txt and on) for the rest of the run.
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
    // The log back at its own name (a new run in the same process: the tests).
    static void ResetLogName();
    // Starts a run afresh (tests run many in one process): nothing said, no write failed, the files
    // back in the page folder.
    static void ResetRun();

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
    // said once per run (DurableWrite::ReportFailure); the caller goes on. True when it ran.
    static bool ExecuteSQL(std::string_view sql, const db::Params& params = {});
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
