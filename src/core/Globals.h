#pragma once
// The program-wide variables and the small services every part of the program reaches directly:
// folders and names, the session log, the database connection and statements, the catalogue and
// its loader, and the study states. Globals has only static members and is never constructed.
//
// All program-wide variables are defined in one source file, in the order they depend on each
// other, so their construction order is fixed.
#include "db/connection.h"
#include "db/param.h"
#include "platform/image.h"

#include <functional>
#include <mutex>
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
    static void FlushEarlyLog();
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
    // Runs one statement with bound values when the connection is open; errors are swallowed.
    static void ExecuteSQL(std::string_view sql, const db::Params& params = {});
    // Shows a database error's own text in a message box, as the table readers do.
    static void ShowDbError(const std::exception& e);
    // The user id of the run ("default").
    static std::string GetUserId();

    // Catalogue.
    static void LoadKMFromXML();
    // The loader's work on catalogue bytes (GBK), for the file reader above and for tests.
    static void LoadKMFromText(std::string_view gbk);
    // Frees every record of the catalogue and empties the lists.
    static void FreeCatalogue();

    // Study states: the tables when the connection is open, else the state files.
    static void loadTMStatus();
    static void loadVideoStatus();
    static void loadTestStatus();
    static void saveTMStatus();
    static void saveVideoStatus();
    static void saveTestStatus();
    // Method states of the live question (database only).
    static void loadTMMethodStatus(int nTmId);
    static void saveTMMethodStatus(int nTmId);
    // The live question as the method-state functions see it; set by the question engine.
    static std::function<CMethodMarks*()> m_pfnLiveMethodMarks;
    // Updater and content versions from tb_localversion.
    static void loadLocalVersion();
};
