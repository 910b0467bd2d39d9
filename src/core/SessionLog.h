#pragma once
// The session log <page folder>/<session id>.txt, GBK, one line per call ending CR LF. Until the
// program folder is known the lines are kept in memory and written at the head of the log once it
// is (FlushEarly). When a link or a folder holds that name, the log goes on under the next free
// one (<session id>-2.txt and on) for the rest of the run.
//
// Every room of the program writes here, so the log reaches up to none of them: what it needs from
// above (where the generated files go, what to do when a write fails, the run's session id) is
// given to it by those rooms (SetFolder, SetSession). Until then the log is in the page folder,
// a failed write is only lost, and the session id is empty. Globals::WriteLog and its kin are the
// program's names for these.
#include <mutex>
#include <string>
#include <string_view>

class SessionLog {
public:
    SessionLog() = delete;

    using GeneratedPathFn = std::string (*)(std::string_view name);
    using MoveFilesFn = bool (*)(const std::string& path, int err);
    using SessionIdFn = std::string (*)();
    // Where the generated files go (ProgramFolder::GeneratedFilePath) and what moves them when a
    // write fails (ProgramFolder::MoveFilesAfterFailure).
    static void SetFolder(GeneratedPathFn generatedFilePath, MoveFilesFn moveFilesAfterFailure);
    // The run's session id (the application object's).
    static void SetSession(SessionIdFn sessionId);

    // Starts the log afresh with `text` (held lines are dropped).
    static void Create(const char* text);
    static void Write(const char* text);
    static void Write(const std::string& text) { Write(text.c_str()); }
    // Writes the lines kept in memory after whatever the log file holds already.
    static void FlushEarly();
    // Keeps the lines in memory again until the next FlushEarly.
    static void Hold();
    static std::string Path();
    // The log back at its own name (a new run in the same process: the tests).
    static void ResetName();

    // Guards the log and the folders the generated files go to (recursive: moving the files logs).
    static std::recursive_mutex& FilesMutex();
};
