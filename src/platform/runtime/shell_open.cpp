// Opening a document or address with the desktop's handler (xdg-open), or recording it in a
// headless run.
#include "platform/runtime/shell_open.h"

#include "platform/runtime/runtime.h"

#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>


namespace plat {

namespace {
std::mutex g_open_mutex;
std::vector<std::string> g_open_log;
}

bool shell_open(std::string_view target)
{
    if (target.empty() || target.front() == '-' || target.find('\0') != std::string_view::npos)
        return false;
    std::string arg(target);
    if (!backend_is_live()) {
        std::lock_guard lock(g_open_mutex);
        g_open_log.push_back(arg);
        return true;
    }
    // No shell in between: the target is one argument, whatever characters it holds.
    char prog[] = "xdg-open";
    char* argv[] = { prog, arg.data(), nullptr };
    pid_t pid = 0;
    if (posix_spawnp(&pid, prog, nullptr, nullptr, argv, environ) != 0)
        return false;
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

std::vector<std::string> shell_open_log()
{
    std::lock_guard lock(g_open_mutex);
    return g_open_log;
}

void clear_shell_open_log()
{
    std::lock_guard lock(g_open_mutex);
    g_open_log.clear();
}

} // namespace plat
