// The catalogue loader on arbitrary bytes: every line rule, link and limit with hostile input.
#include "fuzz_folder.h"

#include "core/CKM.h"
#include "core/CTest.h"
#include "core/Globals.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A program folder without shared packs, so that subject lines read nothing from disk.
    g_strAppDir = fuzz::program_folder("catalogue");
    Globals::LoadKMFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    for (CKM* km : g_subjectList)
        for (CTest* test : km->m_arrTests)
            if (test->m_arrEntries.size() > size_t(CTest::kMaxEntries))
                std::abort();
    Globals::FreeCatalogue();
    return 0;
}
