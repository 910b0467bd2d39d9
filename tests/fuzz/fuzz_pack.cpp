// The pack reader on arbitrary bytes: both list layouts, nested folders, both extraction modes.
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
    for (int mode : { 0, 1 }) {
        CExtractFiles extract(path);
        std::vector<FileInfo> list;
        if (extract.ReadFileList(list)) {
            extract.m_nMode = mode;
            extract.m_fnAddQuestionPicture = [](std::unique_ptr<CDBImage>) {};
            extract.ExtractAll(list, "notused");
        }
    }
    std::vector<FileInfo> flat;
    CExtractFiles(path).ReadFileListFlat(flat);
    g_pCurrentSubject = saved;
    plat::clear_message_box_log();
    return 0;
}
