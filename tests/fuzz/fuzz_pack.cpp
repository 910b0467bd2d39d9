// The pack reader on arbitrary bytes: both list layouts, nested folders, every extraction mode
// (question pictures decoded at once, question pictures checked now and decoded later as the
// questions read them, and the store), the later decoding within the bound the reader checked.
#include "decode_check.h"
#include "fuzz_folder.h"

#include "core/CExtractFiles.h"
#include "core/CKM.h"
#include "core/Globals.h"
#include "platform/controls/msgbox.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& folder = fuzz::program_folder("pack");
    g_strAppDir = folder;
    std::string path = folder + "/share.dat";
    fuzz::write_new_file(path, { reinterpret_cast<const char*>(data), size });
    CKM subject;
    CKM* saved = g_pCurrentSubject;
    g_pCurrentSubject = &subject;
    constexpr int64_t kFramePixels = int64_t(CExtractFiles::kMaxPictureWidth) * CExtractFiles::kMaxPictureHeight;
    struct Way {
        int mode;
        bool later;
    };
    for (Way way : { Way { 0, false }, Way { 0, true }, Way { 1, false } }) {
        CExtractFiles extract(path);
        std::vector<FileInfo> list;
        if (extract.ReadFileList(list)) {
            extract.m_nMode = way.mode;
            extract.m_bDecodeLater = way.later;
            int64_t pixels = 0;
            extract.m_fnAddQuestionPicture = [&](std::unique_ptr<CDBImage> record) {
                // What the reader let through fits a frame, and the pack's pictures together fit
                // its bound, whether decoded already or only checked.
                plat::Size s = record->m_hBitmap ? record->m_hBitmap->size() : record->m_size;
                if (s.cx <= 0 || s.cy <= 0 || s.cx > CExtractFiles::kMaxPictureWidth || s.cy > CExtractFiles::kMaxPictureHeight)
                    std::abort();
                pixels += int64_t(s.cx) * s.cy;
                if (pixels > CExtractFiles::kMaxPackPixels)
                    std::abort();
                if (!record->m_hBitmap && record->m_bHasData)
                    fuzz::check_decoded(plat::decode_image(record->m_hData, kFramePixels), kFramePixels);
            };
            extract.ExtractAll(list, "notused");
        }
    }
    std::vector<FileInfo> flat;
    CExtractFiles(path).ReadFileListFlat(flat);
    g_pCurrentSubject = saved;
    plat::clear_message_box_log();
    Globals::ResetRun();
    return 0;
}
