// Failures said once per run.
#include "core/FailureBox.h"

#include "core/SessionLog.h"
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
        SessionLog::Write(detail);
    {
        std::lock_guard lock(s_sayMutex);
        if (!s_said.insert(key).second)
            return;
    }
    // A run told to stop shows no box: what it would have said is kept in the log.
    if (plat::message_boxes_declined())
        SessionLog::Write("not shown (the run is stopping): " + message);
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
    std::lock_guard lock(s_sayMutex);
    s_said.clear();
}
