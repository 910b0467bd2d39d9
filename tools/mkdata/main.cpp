// mkdata DIR: writes a complete program folder under DIR (see tools/lib/data_folder.h).
#include "lib/data_folder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Exit status 2 marks a bad command line, apart from the 1 that main returns when the build fails.
int usage()
{
    std::fprintf(stderr, "usage: mkdata DIR [--threads N] [--no-video] [--quiet]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string root;
    tool::DataOptions options;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // When `--threads` comes last, with no value after it, this test fails and the argument
        // falls through to the leading-dash branch, which ends in usage.
        if (arg == "--threads" && i + 1 < argc) {
            options.threads = std::atoi(argv[++i]);
        } else if (arg == "--no-video") {
            options.videos = false;
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else if (root.empty()) {
            root = arg;
        } else {
            return usage();
        }
    }
    if (root.empty())
        return usage();
    // `rfind` with position 0 matches only at the start of the text, so "warning: x" goes to
    // stderr even under `--quiet`, while "x warning:" counts as ordinary output.
    options.log = [quiet](const std::string& text) {
        bool warning = text.rfind("warning:", 0) == 0;
        if (!quiet || warning)
            std::fprintf(warning ? stderr : stdout, "mkdata: %s\n", text.c_str());
    };

    // A steady clock keeps the elapsed time right if the system time is changed during the run.
    auto start = std::chrono::steady_clock::now();
    tool::DataResult result = tool::make_data_folder(root, options);
    // Errors are printed even under `--quiet`, and the summary is then skipped.
    if (!result.ok) {
        std::fprintf(stderr, "mkdata: %s\n", result.error.c_str());
        return 1;
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!quiet)
        std::printf("mkdata: %s: %d files written, %d unchanged, %.1f s\n", root.c_str(), result.files_written,
            result.files_unchanged, secs);
    return 0;
}
