// Paths in the program folder.
#include "core/ProgramPlaces.h"

#include "platform/base/files.h"

// An empty name is what callers pass to get the page folder itself, not a file.
std::string ProgramPlaces::PageFilePath(std::string_view name)
{
    return plat::join_path({ g_strAppDir, g_strPageStyle, name });
}

std::string ProgramPlaces::AppFilePath(std::string_view relative)
{
    return plat::join_path({ g_strAppDir, relative });
}
