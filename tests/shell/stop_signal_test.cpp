// The program itself, run without a window and stopped by a signal: it ends in order (settings
// written, the run's login row recorded) and exits with 0. Started without a display and without
// --headless, it says so and ends at once.
#include "db/connection.h"
#include "db/recordset.h"
#include "platform/base/profile.h"
#include "support/data_folder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace stop_signal_test {

namespace fs = std::filesystem;

// The program, when it was built beside this test.
std::string Program()
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    fs::path candidate = self.parent_path() / "varnok";
    return fs::exists(candidate) ? candidate.string() : std::string();
}

// The generated folder without the question packs: all a start and an end read.
void CopyProgramFolder(const std::string& from, const std::string& to)
{
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        fs::path rel = fs::relative(entry.path(), from);
        bool pack = rel.parent_path() == fs::path("dat/tmdb") && rel.filename().string()[0] == '1';
        if (pack)
            continue;
        if (entry.is_directory())
            fs::create_directories(fs::path(to) / rel);
        else
            fs::copy_file(entry.path(), fs::path(to) / rel);
    }
}

// True once the process blocks `sig` (it then waits for it on a thread of its own).
bool Blocks(pid_t pid, int sig)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("SigBlk:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (sig - 1)) & 1;
    return false;
}

// The exit status, or -1 when the process did not end within the limit (it is killed then).
int WaitForExit(pid_t pid, std::chrono::seconds limit)
{
    auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

// Starts the program on `root` without a window, its output dropped; with `preload`, that library
// is loaded before it.
pid_t StartProgram(const std::string& program, const std::string& root, const char* preload = nullptr)
{
    pid_t pid = ::fork();
    if (pid == 0) {
        // A stop signal the test's own starter ignores would stay ignored in the program.
        for (int s : { SIGTERM, SIGHUP, SIGINT })
            std::signal(s, SIG_DFL);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        if (preload)
            ::setenv("LD_PRELOAD", preload, 1);
        ::execl(program.c_str(), program.c_str(), "--headless", "--root", root.c_str(), nullptr);
        ::_exit(127);
    }
    return pid;
}

// What a run that ended in order leaves in its folder: the settings written at the close and the
// run's one session row.
void ExpectEndedInOrder(const qxvtest::TempDir& root)
{
    std::string cfg = root / "cfg.ini";
    EXPECT_EQ(plat::get_private_profile_string("ExerPlay", "AutoNext", "(none)", 64, cfg), "0");
    db::Connection check;
    ASSERT_TRUE(check.open(root / "oprecord.mdb"));
    EXPECT_EQ(db::Recordset(check, "select count(*) as n from tb_op_login").get_int("n").value_or(0), 1);
}

TEST(StopSignal, TheProgramEndsInOrderAndExitsWithZero)
{
    std::string program = Program();
    if (program.empty())
        GTEST_SKIP() << "varnok is not built";
    for (int sig : { SIGTERM, SIGHUP, SIGINT }) {
        SCOPED_TRACE(strsignal(sig));
        qxvtest::TempDir root;
        CopyProgramFolder(qxvtest::shared_folder(), root.path());
        pid_t pid = StartProgram(program, root.path());
        ASSERT_GE(pid, 0);
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!Blocks(pid, sig) && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(Blocks(pid, sig));
        ::kill(pid, sig);
        EXPECT_EQ(WaitForExit(pid, std::chrono::seconds(60)), 0);
        ExpectEndedInOrder(root);
    }
}

// A stop in the first milliseconds of a start, while the libraries still load (a library put
// before the program sends it as it loads, before any code of the program runs): the run ends in
// order all the same, not by the signal.
TEST(StopSignal, AStopWhileTheProgramLoadsEndsTheRunInOrder)
{
    std::string program = Program();
    if (program.empty())
        GTEST_SKIP() << "varnok is not built";
    qxvtest::TempDir root;
    CopyProgramFolder(qxvtest::shared_folder(), root.path());
    pid_t pid = StartProgram(program, root.path(), QXV_STOP_AT_LOAD);
    ASSERT_GE(pid, 0);
    EXPECT_EQ(WaitForExit(pid, std::chrono::seconds(60)), 0) << "128 + 15: ended by the signal";
    ExpectEndedInOrder(root);
}

// An X display number nothing listens on: no socket (in the file system or the abstract one) and
// no server's lock file.
std::string FreeDisplay()
{
    std::ifstream unix("/proc/net/unix");
    std::string sockets((std::istreambuf_iterator<char>(unix)), std::istreambuf_iterator<char>());
    for (int n = 187;; ++n) {
        std::string x = "/tmp/.X11-unix/X" + std::to_string(n);
        if (!fs::exists(x) && !fs::exists("/tmp/.X" + std::to_string(n) + "-lock")
            && sockets.find("@" + x + "\n") == std::string::npos && sockets.find("@" + x + " ") == std::string::npos)
            return ":" + std::to_string(n);
    }
}

// A start with no display to open (none named, as over a plain terminal; one named with no server
// on it, as by a launcher that runs before the desktop is up) and without --headless: it says so
// on its error output and ends with 1 before it takes the program folder, so the next start,
// with the desktop up, is not held off by a program nobody sees, and nothing is recorded of a
// session that never was (no session row, no running-instance record, no session log).
TEST(StartWithoutDisplay, SaysSoAndEndsBeforeTakingTheFolder)
{
    std::string program = Program();
    if (program.empty())
        GTEST_SKIP() << "varnok is not built";
    struct Case {
        const char* what;
        std::vector<std::string> env;
    } cases[] = {
        { "no display named", {} },
        { "no server on the X display named", { "DISPLAY=" + FreeDisplay() } },
        { "no compositor on the Wayland display named", { "WAYLAND_DISPLAY=qxv-no-such-display" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qxvtest::TempDir root;
        CopyProgramFolder(qxvtest::shared_folder(), root.path());
        qxvtest::TempDir out;
        std::string err = out / "stderr";
        pid_t pid = ::fork();
        if (pid == 0) {
            for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER" })
                ::unsetenv(name);
            ::setenv("XDG_RUNTIME_DIR", out.path().c_str(), 1);
            for (const std::string& e : c.env)
                ::putenv(const_cast<char*>(e.c_str()));
            int null = ::open("/dev/null", O_WRONLY);
            int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(null, 1);
            ::dup2(errFd, 2);
            ::execl(program.c_str(), program.c_str(), "--root", root.path().c_str(), nullptr);
            ::_exit(127);
        }
        ASSERT_GE(pid, 0);
        EXPECT_EQ(WaitForExit(pid, std::chrono::seconds(60)), 1);
        std::ifstream in(err);
        std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(said.find("varnok: no display: "), std::string::npos) << said;
        EXPECT_NE(said.find("; use --headless to run without a window\n"), std::string::npos) << said;
        EXPECT_FALSE(fs::exists(root / "oprecord.mdb")) << "the database was opened";
        for (const auto& entry : fs::directory_iterator(root / "pf_blue"))
            EXPECT_NE(entry.path().extension(), ".txt") << "a session log was written: " << entry.path();
    }
}

// Options: a mistaken one is said with the usage line and ends the start with 2, as command-line
// programs do, before anything is opened or written; --help prints the usage and ends with 0.
TEST(StartOptions, AMistakenOptionSaysTheUsageAndEndsWithTwo)
{
    std::string program = Program();
    if (program.empty())
        GTEST_SKIP() << "varnok is not built";
    qxvtest::TempDir root;
    CopyProgramFolder(qxvtest::shared_folder(), root.path());
    const std::string usage = "usage: varnok [--root DIR] [--headless] [--screen WIDTHxHEIGHT]\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string said; // on the error output
    } cases[] = {
        { { "--bogus" }, 2, "varnok: unknown option '--bogus'\n" + usage },
        { { "--headless", "-x" }, 2, "varnok: unknown option '-x'\n" + usage },
        { { "stray" }, 2, "varnok: unknown option 'stray'\n" + usage },
        { { "--root" }, 2, "varnok: --root needs a folder\n" },
        { { "--headless", "--screen" }, 2, "varnok: --screen wants WIDTHxHEIGHT, such as 1024x600\n" },
        { { "--help" }, 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        qxvtest::TempDir out;
        std::string err = out / "stderr";
        pid_t pid = ::fork();
        if (pid == 0) {
            int null = ::open("/dev/null", O_WRONLY);
            int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(null, 1);
            ::dup2(errFd, 2);
            std::vector<char*> argv { const_cast<char*>(program.c_str()) };
            for (const std::string& a : c.args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ASSERT_GE(pid, 0);
        EXPECT_EQ(WaitForExit(pid, std::chrono::seconds(60)), c.status);
        std::ifstream in(err);
        std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(said, c.said);
        EXPECT_FALSE(fs::exists(root / "oprecord.mdb")) << "the database was opened";
    }
}

} // namespace stop_signal_test
