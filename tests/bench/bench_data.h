#pragma once
// The generated program folder the shell, list and memory benchmarks run on: made once per
// benchmark process (without the lesson videos) and removed at its end.
#include "support/temp_dir.h"
#include "lib/data_folder.h"

#include <string>

namespace bench {

inline const std::string& ProgramFolder()
{
    static qxvtest::TempDir dir;
    static bool made = [] {
        tool::DataOptions options;
        options.videos = false;
        return tool::make_data_folder(dir.path(), options).ok;
    }();
    (void)made;
    return dir.path();
}

} // namespace bench
