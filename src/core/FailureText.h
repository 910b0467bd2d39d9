#pragma once
// What the learner reads when a file or the learner's database fails: each text has its one source
// here, chosen from the errno of a file write or SQLite's result code. The boxes that show them are
// said once per run (FailureBox.h).
#include "db/salvage.h"

#include <optional>
#include <string>
#include <vector>

class FailureText {
public:
    FailureText() = delete;

    // Why a file could not be written, from errno ("磁盘空间已满" ...).
    static std::string ForErrno(int err);
    // The box of a page or working file that could not be written: "文件创建失败!" with the file
    // and the reason.
    static std::string FileFailed(const std::string& path, int err);
    // Why the learner's database refused a write, from SQLite's result code (primary or extended).
    static std::string ForDatabaseCode(int code);
    // Why the learner's database could not be opened: its name is a link, there is no file, the
    // program folder's test failed with `folderError` (errno, 0 when it takes files), or the open
    // failed with SQLite's result `code` (primary or extended; a failed check counts as damage).
    static std::string DatabaseOpenReason(bool link, bool missing, int folderError, int code);
    // The box of a database that could not be opened: the file, the reason, what is kept (the
    // state files when the page folder takes files) and, for an existing file, that it was left
    // as it was.
    static std::string DatabaseOpenFailed(const std::string& path, const std::string& reason, bool pageFolderWritable,
        bool existing);
    // The box of the first write the learner's database refused: the file, the reason, what the
    // write lost (from the tables named in `detail`) and whether the states went to the state files.
    static std::string DatabaseWriteFailed(const std::string& path, int code, const std::string& detail,
        bool keptInFiles);
    // Where the states are kept while the database cannot take them.
    static std::string KeptInFiles();
    // The box of a report some of whose statements failed: the database, why (it is not open, or
    // SQLite's result `code` of the first failure), and that the rest of the report is shown.
    static std::string ReportIncomplete(const std::string& path, bool notOpen, int code);
    // The box of settings that could not be saved: the file and why (errno).
    static std::string SettingsNotSaved(const std::string& path, int err);
    // Damaged and incomplete databases, and names a link or a folder holds:
    // The box of a damaged database replaced by a new one: the file, where the old one went, what
    // of it was carried into the new one (rows of each kind) and what could not be.
    static std::string DatabaseReplaced(const std::string& path, const std::string& aside,
        const std::vector<db::SalvagedTable>& tables);
    // The box of the program's database that lacked tables or columns (`missing`, "table" or
    // "table.column"), made from the template: what was lost (from the `tables` concerned), and
    // that the rest is kept.
    static std::string DatabaseRepaired(const std::string& path, const std::vector<std::string>& missing,
        const std::vector<std::string>& tables);
    // A side file of the database (its log, the log's index, its journal) whose name a link
    // (ELOOP) or a folder (EISDIR) held, and where it was set aside (nothing: it could not be).
    struct TakenSideFile {
        std::string side;
        int err;
        std::optional<std::string> aside;
    };
    // The one box of such side files: each with its cause and where it went; when one could not
    // be set aside, that the database could not be opened and what is kept.
    static std::string DatabaseSideFilesTaken(const std::string& path, const std::vector<TakenSideFile>& files);
    // The box of a generated file whose name a link (ELOOP) or a folder (EISDIR) holds: the file,
    // the cause, and the folder the generated files are written in from now on.
    static std::string GeneratedNameTaken(const std::string& path, int err, const std::string& folder);
    // What the rows of a table of the learner's database are to the learner ("做题状态"), empty for
    // a table the learner's work never writes.
    static std::string KindOfTable(const std::string& table);

    // The start's box of a folder that lacks the program's own files (`missing`, names relative to
    // the folder): which folder, what it lacks, and what to do.
    static std::string ProgramFilesMissing(const std::string& folder, const std::string& missing);
    // The box of a question pack whose name holds something other than a file (a folder, when
    // `folder`): it is there, but cannot be read as a pack.
    static std::string PackNotAFile(const std::string& path, bool folder);
};
