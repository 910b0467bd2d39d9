/*
 * Sets up and takes down the process-wide state that questions run on: the program folder path,
 * the current subject, the question list and the database connection. One stage can stand at a
 * time, since these are globals. A test enters the stage, adds records, pictures or a pack, closes
 * its question, and then leaves. The database helpers build on that order: open_learner_database
 * works under g_strAppDir, and count_of needs the connection it leaves in g_pConnection.
 */
#include "support/program_folder.h"

#include "core/CKM.h"
#include "core/CTM.h"
#include "core/Globals.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "db/schema.h"
#include "engine/CFrameMgr.h"
#include "engine/CQuestionFactory.h"
#include "lib/pack_writer.h"
#include "platform/base/codepage.h"
#include "platform/controls/msgbox.h"
#include "platform/draw/image.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

namespace qxvtest {

void enter_program_folder(const TempDir& dir)
{
    g_strAppDir = dir.path();
    // These overloads throw when a folder cannot be made, so a test stops here and not at a later
    // missing file.
    std::filesystem::create_directories(dir / "pf_blue");
    std::filesystem::create_directories(dir / "dat/tmdb");
}

void enter_question_stage(const TempDir& dir, CKM& subject, plat::Window& owner)
{
    enter_program_folder(dir);
    plat::clear_message_box_log();
    subject.m_nID = 1;
    // The pointer is borrowed: subject has to outlive the stage, until leave_question_stage clears
    // it.
    g_pCurrentSubject = &subject;
    create_test_window(owner);
}

void leave_question_stage(plat::Window& owner, plat::Driver& drv)
{
    owner.destroy_window();
    // Run before the rest is cleared, so that work queued by the owner's destruction still finds
    // the subject, the records and the connection.
    drv.run();
    g_pCurrentSubject = nullptr;
    free_question_records();
    ClearQuestionClasses();
    Globals::CloseConnection();
    // open_learner_database takes a non-null pointer as success, so a stale one must not stay
    // behind.
    g_pConnection = nullptr;
    g_strAppDir.clear();
}

CTM* add_question_record(CKM& subject, int nID, int nKmId)
{
    auto* tm = new CTM();
    tm->m_nTmId = nID;
    tm->m_nKmId = nKmId;
    tm->m_pKM = &subject;
    // From here the list owns the record; free_question_records deletes it, so the caller must
    // not.
    g_questionList.push_back(tm);
    return tm;
}

void free_question_records()
{
    for (CTM* tm : g_questionList)
        delete tm;
    g_questionList.clear();
}

void close_question(CFrameMgr* q)
{
    if (q)
        CFrameMgr::DeleteQuestion(q);
    // Cleared for a null q too, so a test whose question never opened leaves nothing for the next
    // one.
    CFrameMgr::SetLiveQuestion(nullptr);
    g_pCurrentFrame = nullptr;
}

std::string solid_jpeg(int w, int h, plat::ColorRef color, int quality)
{
    return plat::encode_jpeg(plat::Surface(w, h, plat::to_pixel(color)), quality);
}

const std::string& cached_solid_jpeg(int w, int h, plat::ColorRef color, int quality)
{
    static std::map<std::tuple<int, int, plat::ColorRef, int>, std::string> cache;
    auto key = std::make_tuple(w, h, color, quality);
    auto it = cache.find(key);
    // A picture is encoded only on a miss. Map entries do not move when others are added, so
    // references handed out earlier stay valid.
    if (it == cache.end())
        it = cache.emplace(key, solid_jpeg(w, h, color, quality)).first;
    return it->second;
}

void add_stored_picture(CKM& subject, const std::string& name, const std::string& bytes)
{
    auto record = std::make_unique<CDBImage>();
    record->m_strName = plat::ascii_lower(name);
    record->m_hData.assign(bytes.begin(), bytes.end());
    record->m_bHasData = true;
    subject.AddStoredImage(std::move(record));
}

bool write_frame_pack(const std::string& path, const FramePack& pack)
{
    // Nothing is put after `extra`, so it has to end with its own CR LF; otherwise backG_1 would
    // run on from its last line.
    std::string course = "[Course]\r\n" + pack.extra;
    std::vector<tool::PackEntry> pictures;
    for (int k = 1; k <= pack.frames; ++k) {
        std::string s = std::to_string(k);
        course += "backG_" + s + "=bk" + s + ".jpg\r\n";
        // Frames beyond the end of `lines` get no hints: with 3 frames and lines {2}, frame 1
        // writes LC=2 and two LINE keys, frames 2 and 3 write LC=0.
        int count = k <= int(pack.lines.size()) ? pack.lines[size_t(k - 1)] : 0;
        course += "TISHI_" + s + "=20,30,0,0\r\nTISHI_" + s + "_LC=" + std::to_string(count) + "\r\n";
        for (int m = 1; m <= count; ++m)
            course += "TISHI_" + s + "_LINE_" + std::to_string(m) + "=(255,0,0)," + pack.line_text(m) + "\r\n";
        // `picture` has no default, and calling an empty std::function throws, so a pack with
        // frames must set it.
        pictures.push_back(tool::PackEntry::file("bk" + s + ".jpg", pack.picture(k)));
    }
    std::vector<tool::PackEntry> entries;
    entries.push_back(tool::PackEntry::file("course.ini", plat::utf8_to_gbk(course)));
    if (!pack.slide.empty())
        entries.push_back(tool::PackEntry::file("slide.scr", plat::utf8_to_gbk(pack.slide)));
    for (auto& p : pictures)
        entries.push_back(std::move(p));
    return tool::write_pack(path, entries);
}

bool open_learner_database()
{
    std::error_code ec;
    std::filesystem::create_directories(g_strAppDir + "/dat/tmdb", ec);
    if (!db::create_template_database(g_strAppDir + "/dat/tmdb/0001.dat"))
        return false;
    Globals::OpenConnection();
    return g_pConnection != nullptr;
}

int count_of(const std::string& sql)
{
    db::Recordset rs(*g_pConnection, sql);
    // No row and no value both give 0, so a 0 does not tell them from a stored zero.
    return rs.eof() ? 0 : rs.get_int(rs.column_name(0)).value_or(0);
}

std::vector<std::string> gbk_lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    // Splitting before converting works because the second byte of a GBK character is never CR or
    // LF. "a\r\nb" gives two lines and "a\r\n" one, with no empty line after it; a last line
    // without CR LF is kept.
    for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos)
            end = bytes.size();
        lines.push_back(plat::gbk_to_utf8(bytes.substr(at, end - at)));
        at = end + 2;
    }
    return lines;
}

std::vector<std::string> message_box_texts()
{
    std::vector<std::string> out;
    for (const auto& b : plat::message_box_log())
        out.push_back(b.text);
    return out;
}

} // namespace qxvtest
