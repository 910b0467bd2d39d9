// Memory over a long session: one fresh process (this program run again with --qxv-memory-run)
// opens 2,000 questions of the generated program folder one after another, as a learner would,
// each shown, stepped through its first frames and closed; it reports its peak resident size and
// its resident size after 500, 1,000 and 2,000 questions, so growth shows as well as the peak.
#include "bench_data.h"
#include "bench_memory.h"
#include "core/CKM.h"
#include "core/CStudioApp.h"
#include "core/Globals.h"
#include "engine/CFrameMgr.h"
#include "platform/controls/msgbox.h"
#include "platform/runtime/driver.h"
#include "platform/runtime/runtime.h"
#include "questions/QuestionBanks.h"
#include "support/test_window.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

namespace {

constexpr int kQuestions = 2000;
constexpr int kFramesStepped = 3;

class Player : public plat::Window {
};

} // namespace

// Finds the line made of the field name directly followed by a colon, so a longer name with the
// same beginning does not match. atol skips the blanks after the colon and stops at the unit,
// which leaves the bare number of kB. The result is -1 when the file cannot be read or has no such
// line.
long StatusKb(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    size_t n = std::char_traits<char>::length(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
            return std::atol(line.c_str() + n + 1);
    return -1;
}

// Forks and executes this same program again, because the peak of a process never falls and would
// otherwise include whatever ran before. The child gets the flag, the folder and the number of the
// pipe's write end as arguments. Its exit status is not passed on: a failed run shows only as
// empty or incomplete text.
std::string RunFreshProcess(const char* flag, const std::string& folder)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // A descriptor from pipe() stays open across exec, so its number is still valid in the new
        // program.
        std::string fd = std::to_string(fds[1]);
        ::execl("/proc/self/exe", "qxv_bench", flag, folder.c_str(), fd.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string out;
    char buf[256];
    // Reading ends at end of file, which comes only once every write end is closed, the parent's
    // own copy included. Draining the pipe before waitpid also keeps a child with much output from
    // blocking on a full pipe.
    for (ssize_t got; (got = ::read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, size_t(got));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return out;
}

int MemoryRun(const std::string& folder, int fd)
{
    plat::Driver drv;
    g_strAppDir = folder;
    CStudioApp app;
    app.m_strSessionId = "qxvbench";
    Globals::OpenConnection();
    Globals::LoadKMFromXML();
    Globals::loadTMStatus();
    AddScriptedQuestionClasses();
    Player player;
    if (!qxvtest::create_test_window(player, { 0, 0, 1024, 768 }))
        return 1;
    long rss[3] = { 0, 0, 0 };
    int opened = 0;
    for (int i = 1; i <= kQuestions; ++i) {
        // Numbers run from 1001 to 1400 and start over: round 400 opens 1400, round 401 opens 1001
        // again, so each number comes up five times.
        int number = 1001 + (i - 1) % 400;
        if (CFrameMgr* q = CreateQuestion(&player, 0, 2, 1, number)) {
            q->SetOwner(&player);
            q->StartQuestion();
            plat::run_until_idle();
            // At most two steps forward, and none once q has stopped being the current question.
            for (int f = 1; f < kFramesStepped && g_pCurrentQuestion == q; ++f) {
                q->NextFrame();
                plat::run_until_idle();
            }
            (void)plat::screen();
            CFrameMgr::DeleteQuestion(q);
            ++opened;
        }
        plat::run_until_idle();
        // Emptied every round so that logged messages do not add up and pass for growth.
        plat::clear_message_box_log();
        if (i == 500)
            rss[0] = StatusKb("VmRSS");
        if (i == 1000)
            rss[1] = StatusKb("VmRSS");
    }
    rss[2] = StatusKb("VmRSS");
    char line[160];
    int n = std::snprintf(line, sizeof line, "%d %ld %ld %ld %ld\n", opened, StatusKb("VmHWM"), rss[0], rss[1], rss[2]);
    if (::write(fd, line, size_t(n)) != n)
        return 1;
    player.destroy_window();
    Globals::CloseConnection();
    return 0;
}

namespace {

void BM_PeakRss2000Questions(benchmark::State& state)
{
    const std::string& folder = ProgramFolder();
    for (auto _ : state) {
        const std::string out = RunFreshProcess(kMemoryRunFlag, folder);
        int opened = 0;
        long peak = 0, r500 = 0, r1000 = 0, r2000 = 0;
        // The order must match the line MemoryRun writes: opened, peak, then the three resident
        // sizes.
        if (std::sscanf(out.c_str(), "%d %ld %ld %ld %ld", &opened, &peak, &r500, &r1000, &r2000) != 5) {
            state.SkipWithError("the memory run gave no figures");
            return;
        }
        state.counters["questions"] = opened;
        state.counters["peak_MB"] = double(peak) / 1024;
        state.counters["rss500_MB"] = double(r500) / 1024;
        state.counters["rss1000_MB"] = double(r1000) / 1024;
        state.counters["rss2000_MB"] = double(r2000) / 1024;
    }
}
BENCHMARK(BM_PeakRss2000Questions)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

} // namespace

} // namespace bench
