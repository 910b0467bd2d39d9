// Failures said once per run, and database errors shown to the learner.
#include "core/FailureBox.h"

#include "core/DurableWrite.h"
#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "db/error.h"
#include "platform/controls/msgbox.h"

#include <mutex>
#include <set>

namespace {
std::mutex s_sayMutex;
std::set<std::string> s_said; // failures already said in this run
} // namespace

void FailureBox::SayOnce(const std::string& key, const std::string& message, const std::string& detail)
{
    if (!detail.empty())
        Globals::WriteLog(detail);
    {
        std::lock_guard lock(s_sayMutex);
        if (!s_said.insert(key).second)
            return;
    }
    // A run told to stop shows no box: what it would have said is kept in the log.
    if (plat::message_boxes_declined())
        Globals::WriteLog("not shown (the run is stopping): " + message);
    plat::message_box(plat::kNoWindow, message, "Varnok", plat::MB_OK | plat::MB_ICONWARNING);
}

void FailureBox::MarkSaid(const std::string& key)
{
    std::lock_guard lock(s_sayMutex);
    s_said.insert(key);
}

bool FailureBox::Said(const std::string& key)
{
    std::lock_guard lock(s_sayMutex);
    return s_said.count(key) > 0;
}

void FailureBox::ResetRun()
{
    {
        std::lock_guard lock(s_sayMutex);
        s_said.clear();
    }
    DurableWrite::ResetRun();
    ProgramFolder::ResetRun();
}

void FailureBox::ShowDbError(const std::exception& e)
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
        DurableWrite::ReportFailure(e.what(), code);
        return;
    default:
        break;
    }
    plat::message_box(plat::kNoWindow, e.what());
}
