// The state-file readers on arbitrary bytes. The input is split at its first two zero bytes into
// the question, video and paper files.
#include "fuzz_folder.h"

#include "core/CKM.h"
#include "core/Globals.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& folder = fuzz::program_folder("states");
    g_strAppDir = folder;
    g_pConnection = nullptr;
    Globals::LoadKMFromText("<type:km><id:1>\n<type:zj><kmid:1><zjid:1>\n"
                            "<type:tm><tmid:1001><kmid:1><zjid:1><zsdid:1><diff:0><disabled:1><jifen:1><zsddesc:><tmdesc:>\n"
                            "<type:tm><tmid:1002><kmid:1><zjid:1><zsdid:1><diff:0><disabled:1><jifen:1><zsddesc:><tmdesc:>\n"
                            "<type:video><kmid:1><zjid:1><filename:1-1.wmv><length:300><jifen:1><desc:x>\n"
                            "<type:video><kmid:1><zjid:1><filename: a b ><length:30><jifen:1><desc:y>\n"
                            "<type:test><kmid:1><testid:1><tmindex:1><tmid:1001>\n"
                            "<type:test><kmid:1><testid:2><tmindex:1><tmid:1002>\n");
    std::string_view in(reinterpret_cast<const char*>(data), size);
    size_t a = in.find('\0');
    size_t b = a == std::string_view::npos ? a : in.find('\0', a + 1);
    fuzz::write_new_file(folder + "/pf_blue/.tm.st", in.substr(0, a));
    fuzz::write_new_file(folder + "/pf_blue/.video.st", a == std::string_view::npos ? std::string_view() : in.substr(a + 1, b - a - 1));
    fuzz::write_new_file(folder + "/pf_blue/.test.st", b == std::string_view::npos ? std::string_view() : in.substr(b + 1));
    Globals::loadVideoStatus();
    Globals::loadTMStatus();
    Globals::loadTestStatus();
    Globals::FreeCatalogue();
    return 0;
}
