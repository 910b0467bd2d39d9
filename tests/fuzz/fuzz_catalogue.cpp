// The catalogue loader on arbitrary bytes: every line rule, link and limit with hostile input.
#include "core/CKM.h"
#include "core/CTest.h"
#include "core/Globals.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A program folder without shared packs, so that subject lines read nothing from disk.
    static const std::string folder = [] {
        auto p = std::filesystem::temp_directory_path() / ("qxv-fuzz-catalogue-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        static const std::filesystem::path removeAtExit = p;
        std::atexit([] { std::error_code ec; std::filesystem::remove_all(removeAtExit, ec); });
        return p.string();
    }();
    g_strAppDir = folder;
    Globals::LoadKMFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    for (CKM* km : g_subjectList)
        for (CTest* test : km->m_arrTests)
            if (test->m_arrEntries.size() > size_t(CTest::kMaxEntries))
                std::abort();
    Globals::FreeCatalogue();
    return 0;
}
