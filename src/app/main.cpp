// Varnok: a desktop training program for the raster image editor module of the computer-skills exam.
//
// The run: the application object starts (session log, program folder, database, single-instance
// test), shows the main window until it closes, then saves the study states and ends. It runs in
// real windows on the desktop; without a display it says so and ends at once (a start before the
// desktop is up must not hold the program folder unseen), unless --headless asks for the virtual
// screen of the tests and tools.
//
// SIGINT, SIGTERM and SIGHUP end the run in order, also during an exam (a logout or a shutdown
// must not lose the learner's work): a running exam is handed in as its time-out does, then the
// main window closes as an orderly close does (settings written, states saved) and the program
// exits with 0.
#include "activities/StudioActivities.h"
#include "core/CStudioApp.h"
#include "platform/base/winapi.h"
#include "platform/runtime/runtime.h"
#include "questions/QuestionBanks.h"
#include "shell/CStudioDlg.h"
#include "shell/StudioRun.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <string>
#include <thread>

namespace {

sigset_t s_stopSignals;
bool s_bAnyStopSignal = false;

// Blocks the stop signals before anything else of the program runs: the libraries' own
// initialisation and the program's static objects take a good part of the start, and a signal
// then must not end the run by itself. A signal that comes meanwhile waits, blocked, for the
// thread that handles it (WatchStopSignals). Every thread started later inherits the mask.
void BlockStopSignals(int, char**, char**)
{
    sigemptyset(&s_stopSignals);
    for (int sig : { SIGINT, SIGTERM, SIGHUP }) {
        // A signal the starting shell ignores stays ignored (nohup, background jobs).
        struct sigaction old {};
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        sigaddset(&s_stopSignals, sig);
        s_bAnyStopSignal = true;
    }
    if (s_bAnyStopSignal && pthread_sigmask(SIG_BLOCK, &s_stopSignals, nullptr) != 0)
        s_bAnyStopSignal = false;
}

// Runs before the initialisation of every library and object of the program.
[[gnu::used, gnu::section(".preinit_array")]] void (*const s_pfnBlockStopSignals)(int, char**, char**) = BlockStopSignals;

// Turns each stop signal into a stop request on a thread of its own.
void WatchStopSignals()
{
    if (!s_bAnyStopSignal)
        return;
    std::thread([] {
        int sig = 0;
        while (sigwait(&s_stopSignals, &sig) == 0)
            RequestStudioStop();
    }).detach();
}

constexpr const char* kUsage = "usage: varnok [--root DIR] [--headless] [--screen WIDTHxHEIGHT]";

} // namespace

int main(int argc, char** argv)
{
    plat::RuntimeOptions options;
    options.headless = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(argv[i], "--screen") == 0) {
            // The virtual screen of a headless run (a real display has its own size).
            int w = 0, h = 0;
            char tail = 0;
            if (i + 1 >= argc || std::sscanf(argv[i + 1], "%dx%d%c", &w, &h, &tail) != 2 || w < 320 || h < 200 || w > 16384 || h > 16384) {
                std::fprintf(stderr, "varnok: --screen wants WIDTHxHEIGHT, such as 1024x600\n");
                return 2;
            }
            options.screen = { w, h };
            ++i;
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("%s\n", kUsage);
            return 0;
        } else if (std::strcmp(argv[i], "--root") == 0) {
            ++i; // its folder is the application's to read (a missing one is said there)
        } else if (std::strncmp(argv[i], "--root=", 7) != 0) {
            // A mistyped option is said, not ignored: the run would not be the one asked for.
            std::fprintf(stderr, "varnok: unknown option '%s'\n%s\n", argv[i], kUsage);
            return 2;
        }
    }

    CStudioApp app;
    std::string error;
    if (!app.ParseCommandLine(argc, argv, &error)) {
        std::fprintf(stderr, "varnok: %s\n", error.c_str());
        return 2;
    }
    if (options.headless) {
        plat::init_runtime(options);
    } else if (std::string why; !plat::init_desktop_runtime(options, why)) {
        std::fprintf(stderr, "varnok: no display: %s; use --headless to run without a window\n", why.c_str());
        return 1;
    }
    // The watching thread starts once the display is open: the display library's set-up reads the
    // keyboard's compose table a character at a time, which a process of one thread does without
    // locking the file for every character (a large share of the time to the first window).
    // A stop signal that comes before waits, blocked, and is taken as soon as the thread runs.
    WatchStopSignals();
    // The question classes and their popup menus, before the first question is created.
    AddScriptedQuestionClasses();
    InstallStudioShell(app);
    InstallStudioActivities();
    app.InitInstance();
    app.ExitInstance();
    RemoveStudioActivities();
    RemoveStudioShell(app);
    plat::shutdown_runtime();
    return 0;
}
