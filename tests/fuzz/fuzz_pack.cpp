// The pack reader on arbitrary bytes: both list layouts, nested folders, both extraction modes.
#include "core/CExtractFiles.h"
#include "core/CKM.h"
#include "core/Globals.h"
#include "platform/msgbox.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = [] {
        auto p = std::filesystem::temp_directory_path() / ("qxv-fuzz-pack-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p / "pf_blue");
        static const std::filesystem::path removeAtExit = p;
        std::atexit([] { std::error_code ec; std::filesystem::remove_all(removeAtExit, ec); });
        return p.string();
    }();
    g_strAppDir = folder;
    std::string path = folder + "/share.dat";
    ::unlink(path.c_str()); // a new file: rewriting in place makes the file system flush
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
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
