// A shared picture on arbitrary bytes: read from a pack of dat/common into the picture store as the
// catalogue's first subject line does, then decoded through CKM::GetImage (twice: small pictures
// are kept, frame-sized ones decoded on every call), and the same bytes entered in the store
// directly. Whatever comes back fits a frame.
#include "common_pack.h"
#include "decode_check.h"
#include "fuzz_folder.h"

#include "core/CKM.h"
#include "core/Globals.h"
#include "platform/controls/msgbox.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

void CheckShown(const plat::ImageRef& image)
{
    if (image && (image->width() <= 0 || image->height() <= 0 || image->width() > CExtractFiles::kMaxPictureWidth
            || image->height() > CExtractFiles::kMaxPictureHeight))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& folder = fuzz::program_folder("common_picture");
    g_strAppDir = folder;
    static const bool made = std::filesystem::create_directories(folder + "/dat/common");
    (void)made;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    fuzz::write_new_file(folder + "/dat/common/share.dat", fuzz::common_pack({ { "p.jpg", bytes } }));
    Globals::LoadKMFromText("<type:km><id:1>\n");
    CKM* km = g_pCurrentSubject;
    if (!km)
        std::abort();
    for (int i = 0; i < 2; ++i)
        CheckShown(km->GetImage("share\\p.jpg"));
    auto record = std::make_unique<CDBImage>();
    record->m_strName = "direct\\p.jpg";
    record->m_hData.assign(data, data + size);
    record->m_bHasData = true;
    km->AddStoredImage(std::move(record));
    CheckShown(km->GetImage("DIRECT\\P.JPG"));
    Globals::FreeCatalogue();
    plat::clear_message_box_log();
    Globals::ResetRun();
    return 0;
}
