// The state-file readers on arbitrary bytes, without a database and merged into one. The input is
// split at its first two zero bytes into the question, video and paper files. For the merge the
// database holds finished states, a paper's result and a run, and the files are dated before it,
// after it or after now (chosen by the input's length), so every way of judging a file is reached.
#include "fuzz_folder.h"

#include "core/CKM.h"
#include "core/COleDateTime.h"
#include "core/CTM.h"
#include "core/CTest.h"
#include "core/CVideo.h"
#include "core/DurableWrite.h"
#include "core/Globals.h"
#include "db/connection.h"
#include "db/schema.h"
#include "platform/base/clock.h"
#include "platform/controls/msgbox.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>

namespace fuzz_state_files {

const char* kCatalogue = "<type:km><id:1>\n<type:zj><kmid:1><zjid:1>\n<type:zsd><kmid:1><zjid:1><id:1><require:0>\n"
                         "<type:tm><tmid:1001><kmid:1><zjid:1><zsdid:1><diff:0><disabled:1><jifen:1><zsddesc:><tmdesc:>\n"
                         "<type:tm><tmid:1002><kmid:1><zjid:1><zsdid:1><diff:0><disabled:1><jifen:1><zsddesc:><tmdesc:>\n"
                         "<type:video><kmid:1><zjid:1><filename:1-1.wmv><length:300><jifen:1><desc:x>\n"
                         "<type:video><kmid:1><zjid:1><filename: a b ><length:30><jifen:1><desc:y>\n"
                         "<type:test><kmid:1><testid:1><tmindex:1><tmid:1001>\n"
                         "<type:test><kmid:1><testid:2><tmindex:1><tmid:1002>\n";

constexpr int64_t kLastRun = 1367806272;

void WriteFiles(const std::string& folder, std::string_view in, int64_t mtime)
{
    size_t a = in.find('\0');
    size_t b = a == std::string_view::npos ? a : in.find('\0', a + 1);
    const std::string_view parts[3] = {
        in.substr(0, a),
        a == std::string_view::npos ? std::string_view() : in.substr(a + 1, b - a - 1),
        b == std::string_view::npos ? std::string_view() : in.substr(b + 1),
    };
    const char* names[3] = { "/pf_blue/.tm.st", "/pf_blue/.video.st", "/pf_blue/.test.st" };
    for (int i = 0; i < 3; ++i) {
        std::string path = folder + names[i];
        fuzz::write_new_file(path, parts[i]);
        struct timespec times[2] = { { time_t(mtime), 0 }, { time_t(mtime), 0 } };
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
}

void LoadStates()
{
    Globals::loadVideoStatus();
    Globals::loadTMStatus();
    Globals::loadTestStatus();
}

// Removes what a merge left in the page folder: set-aside files, the session log.
void Clean(const std::string& folder)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/pf_blue", ec))
        std::filesystem::remove(entry.path(), ec);
}

} // namespace fuzz_state_files

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzz_state_files;
    const std::string& folder = fuzz::program_folder("states");
    // One database for the whole run, opened as the program opens it; each input starts it over.
    static const bool once = [&folder] {
        plat::use_virtual_clock(kLastRun + 86400);
        std::filesystem::create_directories(folder + "/dat/tmdb");
        if (!db::create_template_database(folder + "/dat/tmdb/0001.dat"))
            return false;
        g_strAppDir = folder;
        Globals::OpenConnection();
        return g_pConnection != nullptr;
    }();
    if (!once)
        std::abort();
    static db::Connection* const connection = g_pConnection;
    g_strAppDir = folder;
    std::string_view in(reinterpret_cast<const char*>(data), size);

    // Without a database: the files are read as they are.
    g_pConnection = nullptr;
    Globals::LoadKMFromText(kCatalogue);
    WriteFiles(folder, in, kLastRun);
    LoadStates();
    Globals::FreeCatalogue();

    // Beside a database that holds a finished question, a watched clip and a run.
    Clean(folder);
    Globals::ResetRun();
    plat::clear_message_box_log();
    g_pConnection = connection;
    Globals::LoadKMFromText(kCatalogue);
    DurableWrite::WriteRows("seed rows", [](db::Connection& c) {
        for (const char* table : { "tb_st_tm", "tb_st_video", "tb_st_test", "tb_op_login", "tb_op_tm", "tb_op_video", "tb_op_test" })
            c.execute(std::string("delete from ") + table);
        c.execute("insert into tb_st_tm(f_userid,f_kmid,f_zjid,f_zsdid,f_id,f_status) values('default',1,1,1,1001,2)");
        c.execute("insert into tb_st_video(f_userid,f_kmid,f_zjid,f_zsdid,f_filename,f_lastchange,f_timeused,"
                  "f_startpos,f_endpos,f_status) values('default',1,1,1,'1-1.wmv',0,0,5,300,1)");
        c.execute("insert into tb_st_test(f_userid,f_kmid,f_id,f_lastchange,f_timeused,f_score) values('default',1,1,?,1500,95)",
            { kLastRun });
        c.execute("insert into tb_op_login(f_sessionid,f_kmid,f_userid,f_start,f_end,f_jifen) values('s',1,'default',?,?,1)",
            { OleDateOf(kLastRun), OleDateOf(kLastRun + 60) });
    });
    const int64_t times[3] = { kLastRun - 3600, kLastRun + 600, kLastRun + 400 * 86400 };
    WriteFiles(folder, in, times[size % 3]);
    LoadStates();
    // Whatever the files said, the finished question stays finished and the watched clip watched.
    for (CTM* tm : g_questionList)
        if (tm->m_nTmId == 1001 && tm->m_nStatus < 2)
            std::abort();
    // Nor is its watched range narrowed, and no paper's time after now is taken: the paper's result
    // is replaced only by a later one of a time that can be true.
    const int64_t now = plat::unix_time();
    if (g_pCurrentSubject) {
        for (CVideo* video : g_pCurrentSubject->m_arrVideos)
            if (video->m_strFileName == "1-1.wmv" && (video->m_nStatus < 1 || video->m_nStartPos > 5 || video->m_nEndPos < 300))
                std::abort();
        for (CTest* test : g_pCurrentSubject->m_arrTests)
            if (test->m_tLastChange > now || (test->m_nTestId == 1 && test->m_tLastChange < kLastRun))
                std::abort();
    }
    Globals::FreeCatalogue();
    Clean(folder);
    return 0;
}
