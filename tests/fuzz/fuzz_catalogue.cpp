// The catalogue loader on arbitrary bytes: every line rule, link and limit with hostile input,
// with a small shared pack present (read once, for the first subject line, whatever the lines).
#include "common_pack.h"
#include "fuzz_folder.h"

#include "core/CKM.h"
#include "core/CTest.h"
#include "core/Globals.h"
#include "platform/controls/msgbox.h"
#include "platform/draw/image.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A program folder with one shared pack: a picture, a frame's picture, one larger than a
    // frame (left out of the store) and bytes that are no picture.
    const std::string& folder = fuzz::program_folder("catalogue");
    static const bool made = [&] {
        std::filesystem::create_directories(folder + "/dat/common");
        fuzz::write_new_file(folder + "/dat/common/share.dat",
            fuzz::common_pack({ { "a.jpg", plat::encode_jpeg(plat::Surface(4, 3, 0xFF102030)) },
                { "bk_finish.jpg", plat::encode_jpeg(plat::Surface(800, 600, 0xFF405060), 50) },
                { "wide.jpg", plat::encode_jpeg(plat::Surface(801, 2, 0xFF000000)) }, { "text.jpg", "not a picture" } }));
        return true;
    }();
    (void)made;
    g_strAppDir = folder;
    const int loads = CKM::s_nCommonPackLoads;
    Globals::LoadKMFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (CKM::s_nCommonPackLoads - loads > 1 || (g_pCurrentSubject && g_pCurrentSubject->m_arrImages.size() > 2))
        std::abort();
    if (g_pCurrentSubject && !g_pCurrentSubject->GetImage("share\\a.jpg"))
        std::abort();
    for (CKM* km : g_subjectList)
        for (CTest* test : km->m_arrTests)
            if (test->m_arrEntries.size() > size_t(CTest::kMaxEntries))
                std::abort();
    Globals::FreeCatalogue();
    plat::clear_message_box_log();
    Globals::ResetRun();
    return 0;
}
