#pragma once
// One generated program folder shared by the tests of this program: making it takes a few seconds,
// and the tests only read it (those that change a folder copy what they need first).
#include "support/temp_dir.h"
#include "lib/data_folder.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace qxvtest {

// True when gst-launch-1.0 can be found on PATH (the lesson clips need it).
inline bool have_gst_launch()
{
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    while (!rest.empty()) {
        size_t colon = rest.find(':');
        std::string dir = rest.substr(0, colon);
        if (!dir.empty() && ::access((dir + "/gst-launch-1.0").c_str(), X_OK) == 0)
            return true;
        if (colon == std::string::npos)
            break;
        rest.erase(0, colon + 1);
    }
    return false;
}

struct GeneratedFolder {
    TempDir dir;
    tool::DataResult result;
};

// Made once, with the lesson clips when the encoder is there, removed at exit.
inline const GeneratedFolder& generated_folder()
{
    static GeneratedFolder* folder = [] {
        static GeneratedFolder f;
        tool::DataOptions options;
        options.videos = have_gst_launch();
        f.result = tool::make_data_folder(f.dir.path(), options);
        return &f;
    }();
    return *folder;
}

// A folder to play questions from: the one the test run made for every test program (named by
// QXV_SHARED_DATA under CTest), else this program's own.
inline const std::string& question_folder()
{
    if (const char* shared = std::getenv("QXV_SHARED_DATA")) {
        static const std::string path = shared;
        if (::access((path + "/dat/tmdb/0000.dat").c_str(), R_OK) == 0)
            return path;
    }
    return generated_folder().dir.path();
}

} // namespace qxvtest
