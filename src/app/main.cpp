// Varnok: a desktop training program for the raster image editor module of the computer-skills exam.
//
// The run: the application object starts (session log, program folder, database, single-instance
// test), shows the main window until it closes, then saves the study states and ends. It runs in a
// real window when a display is available, headless otherwise (or with --headless).
#include "core/CStudioApp.h"
#include "platform/runtime.h"
#include "shell/StudioRun.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    plat::RuntimeOptions options;
    options.headless = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: varnok [--root DIR] [--headless]");
            return 0;
        }
    }

    CStudioApp app;
    std::string error;
    if (!app.ParseCommandLine(argc, argv, &error)) {
        std::fprintf(stderr, "varnok: %s\n", error.c_str());
        return 2;
    }
    plat::init_runtime(options);
    InstallStudioShell(app);
    app.InitInstance();
    app.ExitInstance();
    RemoveStudioShell(app);
    plat::shutdown_runtime();
    return 0;
}
