#pragma once
// Where the program writes its files: the page folder of the program folder, or, when the program
// folder cannot be written, a private folder of the user's. The start tests the page folder once
// (Check); a write that fails later for a reason of the folder's moves the files there too
// (MoveFilesAfterFailure). Paths are built from g_strAppDir and g_strPageStyle (ProgramPlaces.h).
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace db {
class Connection;
}

class ProgramFolder {
public:
    ProgramFolder() = delete;

    // The working files of the open question (.course.dat, .slide.scr, .help<n>.htm): in the page
    // folder, or, when the program folder cannot be written, under the same names in a private
    // folder of the user's, in the part of it that belongs to this program folder when that could be
    // made (Check decides, once per run).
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
    static void Check();
    // The same check in two halves, for a start that shows its splash between them: the first
    // writes the test file (nearly every folder that takes no files fails here, and is said at
    // once), the second syncs and removes it, so that the splash does not wait for the disk; a
    // folder that fails only at the sync is said then.
    static void BeginCheck();
    static void FinishCheck();
    // A write of a page, a working file or the log at `path` failed with errno `err`. When `path`
    // lies in the page folder and the folder is at fault (full, read-only, quota), the working
    // files, the pages and the log go to the private folder from now on, as when the start found
    // the folder unwritable (the log says so), and the caller writes again at the file's new path:
    // true then. So too when a link or a folder holds the file's name (errno ELOOP or EISDIR): that
    // is said once, with the file, the cause and where the files go. False when they had moved
    // already, or cannot.
    static bool MoveFilesAfterFailure(const std::string& path, int err);

    // Writes, syncs and removes a test file in `folder`: 0 when the folder takes files, else the
    // errno of the attempt.
    static int Probe(const std::string& folder);
    // The start's box about a program folder that takes no files waits for the database when the
    // folder's test cannot tell whether the learner's records can be saved: OpenConnection says it
    // once it knows, with the open database (null when it could not be opened).
    static bool BoxPending();
    static void SayPendingBox(db::Connection* database);
    // Guards the folders above and the session log (recursive: moving the files logs).
    static std::recursive_mutex& FilesMutex();
    // Back to the page folder, no box waiting (a new run in the same process: the tests).
    static void ResetRun();

    // Whether the program folder holds the program's own files: the page folder and the catalogue,
    // and without a learner's database the template it is made from. When it lacks any, says once
    // which folder and what it lacks (every box of what fails for that reason stays silent) and
    // returns false; LacksProgramFiles() then says so to the windows that would box it too.
    static bool CheckProgramFiles();
    static bool LacksProgramFiles();
};
