/*
 * Looks up the clip encoder on PATH and builds generated program folders on demand. Function-local
 * statics hold the results, so each kind is built on its first request and later calls return the
 * same object. shared_folder() prefers a folder named by the environment and falls back on the
 * kind without clips.
 */
#include "support/data_folder.h"

#include <cstdlib>
#include <unistd.h>

namespace qxvtest {

bool have_gst_launch()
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

namespace {

// Removed at exit with the program's other statics.
GeneratedFolder& make_folder(GeneratedFolder& f, bool clips)
{
    tool::DataOptions options;
    options.videos = clips && have_gst_launch();
    f.result = tool::make_data_folder(f.dir.path(), options);
    return f;
}

} // namespace

const GeneratedFolder& generated_folder(bool clips)
{
    if (clips) {
        static GeneratedFolder f;
        // Initializing this reference is what runs make_folder, once; f stands first because the
        // call fills it.
        static GeneratedFolder& made = make_folder(f, true);
        return made;
    }
    static GeneratedFolder f;
    static GeneratedFolder& made = make_folder(f, false);
    return made;
}

const std::string& shared_folder()
{
    if (const char* shared = std::getenv("QXV_SHARED_DATA")) {
        static const std::string path = shared;
        // A named folder without this readable file is passed over.
        if (::access((path + "/dat/tmdb/0000.dat").c_str(), R_OK) == 0)
            return path;
    }
    return generated_folder(false).dir.path();
}

} // namespace qxvtest
