// Study states: question status, video progress, paper results and used methods, kept in the
// learner's database, or in small tagged files in the page folder when there is no database.
#include "core/CKM.h"
#include "core/CMethodMarks.h"
#include "core/CStudioApp.h"
#include "core/CTM.h"
#include "core/CTagLine.h"
#include "core/CTest.h"
#include "core/CVideo.h"
#include "core/DurableWrite.h"
#include "core/FailureBox.h"
#include "core/Globals.h"
#include "db/recordset.h"
#include "platform/base/clock.h"
#include "platform/base/codepage.h"
#include "platform/base/files.h"

#include "core/COleDateTime.h"

#include <cstdio>
#include <map>
#include <optional>
#include <sys/stat.h>

namespace {

constexpr size_t kMaxStateFileBytes = 16u << 20;

// Times are kept in 32 bits in the state tables and files (a signed Unix time: good until 2038).
int Time32(int64_t t)
{
    return int(int32_t(uint32_t(uint64_t(t))));
}

std::vector<std::string> StateFileLines(const char* name)
{
    auto bytes = plat::read_file(Globals::PageFilePath(name), kMaxStateFileBytes);
    if (!bytes)
        return {};
    return CTagLine::SplitLines(*bytes);
}

// The state files taken into the catalogue (or found missing, or written) since the database opened,
// with that opening.
std::map<std::string, uint64_t> s_taken;

// A state file there when the database opened holds states the catalogue has not taken in yet
// (its load comes later): rewriting it from the catalogue would lose them.
bool AwaitsMerge(const char* name)
{
    if (!g_pConnection)
        return false;
    auto it = s_taken.find(name);
    if (it != s_taken.end() && it->second == Globals::DatabaseOpenings())
        return false;
    return plat::file_exists(Globals::PageFilePath(name));
}

// A writer rewrites its whole file through a temporary file and a rename, so that a crash or a
// full disk leaves the previous states rather than none. With nothing to write the file is left
// alone: a run that could not read its catalogue must not erase the stored states.
bool WriteStateFile(const char* name, const std::string& utf8, bool anyRecords)
{
    if (!anyRecords || AwaitsMerge(name))
        return true;
    if (!plat::write_file_atomic(Globals::PageFilePath(name), plat::utf8_to_gbk(utf8)))
        return false;
    s_taken[name] = Globals::DatabaseOpenings();
    return true;
}

// The newest time the database itself records, other than this run's: the start of its latest
// run, of its latest question, clip or paper row, or a paper's last result. None when it records
// none (a new database, or one whose rows carry no time).
std::optional<double> LatestRecordedTime()
{
    std::string login = "SELECT max(f_start) FROM tb_op_login";
    db::Params params;
    if (CStudioApp* app = AfxGetApp(); app && !app->m_strSessionId.empty()) {
        login += " WHERE NOT (f_sessionid = ? AND f_start = ?)";
        params = { app->m_strSessionId, OleDateOf(app->m_timeStart) };
    }
    std::optional<double> latest;
    auto take = [&latest](std::optional<double> date) {
        // A date outside the years a learner's database can hold is no evidence of anything.
        if (date && *date > 0 && *date < 2958466 && (!latest || *date > *latest))
            latest = date;
    };
    const char* rows[] = { "SELECT max(f_start) FROM tb_op_tm", "SELECT max(f_start) FROM tb_op_video",
        "SELECT max(f_start) FROM tb_op_test" };
    try {
        db::Recordset rs(*g_pConnection, login, params);
        if (!rs.eof())
            take(rs.get_double(rs.column_name(0)));
        for (const char* sql : rows) {
            db::Recordset r(*g_pConnection, sql);
            if (!r.eof())
                take(r.get_double(r.column_name(0)));
        }
        // Papers keep the end of their last exam in seconds since 1970.
        db::Recordset papers(*g_pConnection, "SELECT max(f_lastchange) FROM tb_st_test WHERE f_lastchange > 0");
        if (!papers.eof())
            if (auto t = papers.get_int(papers.column_name(0)))
                take(OleDateOf(*t));
    } catch (const std::exception& e) {
        Globals::WriteLog(std::string("latest recorded time unknown: ") + e.what());
    }
    return latest;
}

std::string FileDate(double date)
{
    return db::format_ole_date(date);
}

// "YYYYMMDD-HHMMSS" of a stored date, for a file name.
std::string NameDate(double date)
{
    std::string out;
    for (char c : FileDate(date))
        if (c == ' ')
            out += '-';
        else if (c != '-' && c != ':')
            out += c;
    return out;
}

// How far a status has come: not started, started, done, done with every method (a clip: not
// watched, partly, to its end). A merge never takes a file's line that has come less far.
int64_t Progress(int status)
{
    return status > 0 ? int64_t(status) + 1 : status < 0 ? 1 : 0;
}

// What a state file's line did to the catalogue.
enum class LineMerge {
    None,    // no state, or the same as the database's
    Taken,   // the record now has the file's state
    Kept,    // nothing shows the file's state to be the newer (it has come less far, a clip's range
             // is narrower, a paper's result or the database's is dated after now): the database's
             // stays
    Redated, // a paper's result the database lacked, dated after now: taken, dated now
    Older,   // a paper's result older than the database's: the later one stays
};

// What the merges of this start kept from the learner's view, said once when the states are loaded.
std::vector<std::string> s_mergeNews;

// How a state file's kind of record reads in the learner's box: "道题" and why a line was not taken.
struct StateKind {
    const char* unit;    // "道题"
    const char* notTaken; // why its lines were not taken, after their count
};

// A state file exists only because a run could not write the database (there was none, or its
// writes failed); from then on that run rewrites the file with all its states at every save. So a
// file written since the newest time the database records holds the newest states, also when the
// database file itself looks newer (put back from an old copy); an older file was left by an
// earlier run, and the database has recorded later work over it since. Such a file is set aside
// under a dated name, said in the log, and not merged.
//
// The file's time is evidence only when the clocks agree: a file written after now (the clock was
// ahead, or the folder came from a machine with a wrong date) or a database recording a time after
// now (the clock was set back since) or nothing at all says nothing of which is newer, and the file
// is merged. Either way a question's status and a clip's state carry no time of their own: a merge
// never takes a line that has come less far than the database's, nor one that narrows a clip's
// watched range (a finished question, a watched clip stay so). `timed` files (the papers) carry a
// time per line and are merged line by line on the same rule: a time after now is no evidence. A
// file with lines not taken is set aside rather than removed once merged, and the learner is told
// once.
//
// `apply` takes each line into the catalogue and says what it did, `save` writes the changed
// records. The file goes only after its rows are committed; when they cannot be, it is kept (the
// failed write has said so), and a file that cannot be read or removed is kept and said once.
template <class Apply, class Save>
void MergeStateFile(const char* name, bool timed, const StateKind& kind, Apply apply, Save save)
{
    std::string path = Globals::PageFilePath(name);
    if (!plat::file_exists(path)) {
        s_taken[name] = Globals::DatabaseOpenings();
        return;
    }
    struct stat st {};
    bool stated = ::stat(path.c_str(), &st) == 0;
    double written = OleDateOf(stated ? int64_t(st.st_mtime) : plat::unix_time());
    std::string why; // why the file's time says nothing, for the log
    if (!timed && stated) {
        int64_t now = plat::unix_time();
        std::optional<double> latest = LatestRecordedTime();
        if (!latest)
            why = "the database records no time to compare with";
        else if (int64_t(st.st_mtime) > now)
            why = "its time is after now (" + FileDate(OleDateOf(now)) + ")";
        else if (*latest > OleDateOf(now) + 0.5 / 86400)
            why = "the database records " + FileDate(*latest) + ", after now (" + FileDate(OleDateOf(now)) + ")";
        // Stored times are whole seconds: a file of the same second counts as newer.
        else if (written + 0.5 / 86400 < *latest) {
            s_taken[name] = Globals::DatabaseOpenings();
            std::string error;
            auto aside = DurableWrite::SetFileAside(path, NameDate(written), error);
            Globals::WriteLog(std::string(name) + " written " + FileDate(written)
                + " is older than the latest time the database records (" + FileDate(*latest) + "): not merged, "
                + (aside ? "set aside as " + *aside : "and it cannot be set aside (" + error + ")"));
            return;
        }
        if (!why.empty())
            Globals::WriteLog(std::string(name) + " written " + FileDate(written) + ": " + why
                + "; merged without lowering any state");
    }
    auto bytes = plat::read_file(path, kMaxStateFileBytes);
    if (!bytes) {
        FailureBox::SayOnce("state-file", "状态文件“" + path + "”无法读取，其中的学习状态没有并入学习记录数据库；文件已保留。",
            std::string(name) + " cannot be read: kept");
        return;
    }
    // A line whose state is not all taken stays readable in the file, which is set aside (no later
    // save overwrites it): said once when the database's state stays or a date was changed, only
    // logged when the database holds a later result.
    int kept = 0, redated = 0, older = 0;
    const bool reliable = why.empty();
    for (const std::string& line : CTagLine::SplitLines(*bytes)) {
        switch (apply(line)) {
        case LineMerge::Kept: ++kept; break;
        case LineMerge::Redated: ++redated; break;
        case LineMerge::Older: ++older; break;
        default: break;
        }
    }
    s_taken[name] = Globals::DatabaseOpenings();
    if (!save()) {
        Globals::WriteLog(std::string(name) + " could not be merged: kept");
        return;
    }
    if (kept > 0 || redated > 0 || older > 0) {
        std::string error;
        auto aside = DurableWrite::SetFileAside(path, NameDate(written), error);
        std::string lines;
        if (kept > 0)
            lines += ", " + std::to_string(kept) + " lines not shown to be newer than the database's not merged";
        if (redated > 0)
            lines += ", " + std::to_string(redated) + " results dated after now merged as of now";
        if (older > 0)
            lines += ", " + std::to_string(older) + " results older than the database's not merged";
        Globals::WriteLog(std::string(name) + ": " + lines.substr(2) + (reliable ? "" : " (" + why + ")")
            + "; the file is " + (aside ? "set aside as " + *aside : "kept, it cannot be set aside (" + error + ")"));
        if (kept == 0 && redated == 0)
            return;
        std::string news = "“" + path + "”中 ";
        if (kept > 0)
            news += std::to_string(kept) + " " + kind.unit + kind.notTaken + (reliable ? "" : "（文件的日期不可靠）") + "；";
        if (redated > 0)
            news += std::to_string(redated) + " " + kind.unit + "的成绩日期晚于现在，已按现在的时间记入；";
        news += aside ? "原文件已另存为“" + *aside + "”。" : "原文件保留未动。";
        s_mergeNews.push_back(news);
        return;
    }
    // While this run keeps its states in the files too, they are rewritten at every save.
    if (DurableWrite::StatesAlsoInFiles())
        return;
    if (!plat::remove_file(path)) {
        FailureBox::SayOnce("state-file", "状态文件“" + path + "”已并入学习记录数据库，但无法删除；请删除它，以免以后启动时其中较早的状态再次并入。",
            std::string(name) + " merged, but cannot be removed");
        return;
    }
    Globals::WriteLog(std::string(name) + " merged into the database");
}

// Says once what the merges of this start kept: the learner finds finished questions and
// watched clips as they were, and where the file with the other states went.
void SayMergeNews()
{
    if (s_mergeNews.empty())
        return;
    std::string message = "上次未能存入学习记录数据库的学习状态已经并入，但其中有些不能证明比数据库中的记录新，"
                          "没有采用：已完成的题目、看过的视频和已有的考试成绩仍按数据库中的记录。";
    for (const std::string& news : s_mergeNews)
        message += "\n" + news;
    s_mergeNews.clear();
    FailureBox::SayOnce("state-merge", message, "");
}

// The run's session row goes with every group of state rows, so its end time follows the learner.
void TouchSession(db::Connection& c)
{
    if (CStudioApp* app = AfxGetApp())
        app->WriteSessionRow(c);
}

// A record whose row reached the file: questions and papers now have a row to update; a video's
// row is replaced at every save.
void MarkSaved(CTM* tm)
{
    tm->m_bHasRow = 1;
    tm->m_bChanged = 0;
}

void MarkSaved(CTest* test)
{
    test->m_bHasRow = 1;
    test->m_bChanged = 0;
}

void MarkSaved(CVideo* video)
{
    video->m_bChanged = 0;
}

// Writes the state rows of `records` in one transaction with the session row: `write` writes one
// record's row and answers whether it wrote one. The written records are marked saved only when the
// transaction reached the file, so a failed save is tried again at the next one.
template <class Record, class Write>
bool WriteStateRows(std::string_view table, const std::vector<Record*>& records, Write write, bool report = true)
{
    std::string user = Globals::GetUserId();
    std::vector<Record*> written;
    auto body = [&](db::Connection& c) {
        for (Record* r : records)
            if (write(c, user, r))
                written.push_back(r);
        TouchSession(c);
    };
    bool ok = report ? DurableWrite::WriteRows(table, body) : DurableWrite::TryWriteRows(table, body);
    if (ok)
        for (Record* r : written)
            MarkSaved(r);
    return ok;
}

// The videos or the papers of every subject, in catalogue order.
template <class Record>
std::vector<Record*> SubjectRecords(std::vector<Record*> CKM::*list)
{
    std::vector<Record*> out;
    for (CKM* km : g_subjectList)
        out.insert(out.end(), (km->*list).begin(), (km->*list).end());
    return out;
}

std::string TMStateText()
{
    std::string text;
    for (CTM* tm : g_questionList)
        text += "<tmid:" + std::to_string(tm->m_nTmId) + "><status:" + std::to_string(tm->m_nStatus) + ">\r\n";
    return text;
}

bool SaveTMFile()
{
    return WriteStateFile(".tm.st", TMStateText(), !g_questionList.empty());
}

bool SaveVideoFile();
bool SaveTestFile();
bool SaveTMRows();
bool SaveVideoRows();
bool SaveTestRows();

std::string Format(const char* fmt, auto... args)
{
    char buf[256];
    int n = std::snprintf(buf, sizeof buf, fmt, args...);
    if (n < int(sizeof buf))
        return std::string(buf, size_t(std::max(n, 0)));
    std::string out(size_t(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), fmt, args...);
    out.resize(size_t(n));
    return out;
}

} // namespace

void Globals::loadTMStatus()
{
    if (g_pConnection) {
        try {
            db::Recordset rs(*g_pConnection, "SELECT * FROM tb_st_tm");
            for (; !rs.eof(); rs.move_next()) {
                int kmid = rs.get_int("f_kmid").value_or(0);
                int id = rs.get_int("f_id").value_or(0);
                auto status = rs.get_int("f_status");
                for (CTM* tm : g_questionList) {
                    if (tm->m_nKmId == kmid && tm->m_nTmId == id) {
                        if (status)
                            tm->m_nStatus = *status;
                        tm->m_bHasRow = 1;
                    }
                }
            }
        } catch (const std::exception& e) {
            DurableWrite::ShowDbError(e);
        }
        // 0 is what a run writes for a question it never opened: only real progress is taken.
        static const StateKind kQuestions { "道题", "的状态比数据库中记录的低" };
        MergeStateFile(".tm.st", false, kQuestions, [](const std::string& text) {
            CTagLine line(text);
            auto tmid = line.Value("tmid");
            auto status = line.Value("status");
            int value = status ? CTagLine::ToInt(*status) : 0;
            if (!tmid || value == 0)
                return LineMerge::None;
            int id = CTagLine::ToInt(*tmid);
            LineMerge result = LineMerge::None;
            for (CTM* tm : g_questionList) {
                if (tm->m_nTmId != id || tm->m_nStatus == value)
                    continue;
                if (Progress(value) < Progress(tm->m_nStatus)) {
                    result = LineMerge::Kept;
                    continue;
                }
                tm->m_nStatus = value;
                tm->m_bChanged = 1;
                if (result == LineMerge::None)
                    result = LineMerge::Taken;
            }
            return result;
        }, SaveTMRows);
        return;
    }
    for (const std::string& text : StateFileLines(".tm.st")) {
        CTagLine line(text);
        auto tmid = line.Value("tmid");
        auto status = line.Value("status");
        if (!tmid || !status)
            continue;
        int id = CTagLine::ToInt(*tmid);
        for (CTM* tm : g_questionList) {
            if (tm->m_nTmId == id) {
                tm->m_nStatus = CTagLine::ToInt(*status);
                tm->m_bHasRow = 1;
            }
        }
    }
}

bool Globals::IsStorable(const CTM* pTM)
{
    return pTM && pTM->m_bStorable;
}

bool Globals::WriteTMStateRow(db::Connection& c, const std::string& strUser, const CTM* pTM)
{
    if (!IsStorable(pTM))
        return false;
    if (!pTM->m_bHasRow)
        c.execute("insert into tb_st_tm(f_userid,f_kmid,f_zjid,f_zsdid,f_id,f_status) values(?,?,?,?,?,?)",
            { strUser, pTM->m_nKmId, pTM->m_nZjId, pTM->m_nZsdId, pTM->m_nTmId, pTM->m_nStatus });
    else if (pTM->m_bChanged)
        c.execute("update tb_st_tm set f_status = ? where f_kmid = ? and f_id = ? and f_userid = ?",
            { pTM->m_nStatus, pTM->m_nKmId, pTM->m_nTmId, strUser });
    else
        return false;
    return true;
}

namespace {

// Inserts the row of every storable record without one and updates the changed ones. The rows of
// questions never opened (no row yet, status 0) say only what a missing row says: they go in a
// transaction of their own, whose failure (a full disk at the close) loses nothing, so it is only
// logged, and they are tried again at the next save.
bool SaveTMRowsOf(const std::vector<CTM*>& records)
{
    auto write = [](db::Connection& c, const std::string& user, CTM* tm) { return Globals::WriteTMStateRow(c, user, tm); };
    std::vector<CTM*> progress;
    std::vector<CTM*> unopened;
    for (CTM* tm : records)
        (!tm->m_bHasRow && tm->m_nStatus == 0 ? unopened : progress).push_back(tm);
    bool ok = WriteStateRows("tb_st_tm", progress, write);
    if (!unopened.empty())
        WriteStateRows("tb_st_tm (questions never opened)", unopened, write, false);
    return ok;
}

bool SaveTMRows()
{
    return SaveTMRowsOf(g_questionList);
}

} // namespace

void Globals::saveTMStatus()
{
    if (g_pConnection) {
        bool ok = SaveTMRows();
        if (ok && !DurableWrite::StatesAlsoInFiles())
            return;
    }
    SaveTMFile();
}

void Globals::saveQuestionStatus(CTM* pTM)
{
    if (!pTM)
        return;
    if (g_pConnection) {
        bool ok = SaveTMRowsOf({ pTM });
        if (ok && !DurableWrite::StatesAlsoInFiles())
            return;
    }
    SaveTMFile();
}

bool Globals::saveStateFiles()
{
    bool tm = SaveTMFile();
    bool video = SaveVideoFile();
    bool test = SaveTestFile();
    return tm && video && test;
}

void Globals::loadVideoStatus()
{
    if (!g_pCurrentSubject)
        return;
    auto& videos = g_pCurrentSubject->m_arrVideos;
    if (g_pConnection) {
        try {
            db::Recordset rs(*g_pConnection, "SELECT * FROM tb_st_video");
            for (; !rs.eof(); rs.move_next()) {
                int kmid = rs.get_int("f_kmid").value_or(0);
                std::string filename = rs.get_text("f_filename").value_or("");
                for (CVideo* video : videos) {
                    if (video->m_nKmId != kmid || video->m_strFileName != filename)
                        continue;
                    video->m_bHasRow = 1;
                    if (auto v = rs.get_int("f_lastchange"))
                        video->m_tLastChange = *v;
                    if (auto v = rs.get_int("f_timeused"))
                        video->m_nTimeUsed = *v;
                    if (auto v = rs.get_int("f_startpos"))
                        video->m_nStartPos = *v;
                    if (auto v = rs.get_int("f_endpos"))
                        video->m_nEndPos = *v;
                    if (auto v = rs.get_int("f_status"))
                        video->m_nStatus = *v;
                    break;
                }
            }
        } catch (const std::exception& e) {
            DurableWrite::ShowDbError(e);
        }
        // A line of zeros is a section that run never played.
        // A clip's line is taken whole or not at all: its range goes with its state.
        // Nor does a line narrow the watched range the database holds: a range carries no time
        // either.
        static const StateKind kClips { "段视频", "的进度比数据库中记录的少" };
        MergeStateFile(".video.st", false, kClips, [&videos](const std::string& text) {
            CTagLine line(text);
            std::string filename = plat::gbk_to_utf8(CTagLine::Trim(line.Value("filename").value_or("")));
            auto start = line.Value("startpos");
            auto end = line.Value("endpos");
            auto status = line.Value("status");
            if (!start || !end || !status)
                return LineMerge::None;
            int values[3] = { CTagLine::ToInt(*start), CTagLine::ToInt(*end), CTagLine::ToInt(*status) };
            if (values[0] == 0 && values[1] == 0 && values[2] == 0)
                return LineMerge::None;
            for (CVideo* video : videos) {
                if (std::string(CTagLine::Trim(video->m_strFileName)) != filename)
                    continue;
                if (Progress(values[2]) < Progress(video->m_nStatus))
                    return LineMerge::Kept;
                if (video->m_nStartPos == values[0] && video->m_nEndPos == values[1] && video->m_nStatus == values[2])
                    return LineMerge::None;
                bool held = video->m_nStartPos != 0 || video->m_nEndPos != 0;
                if (held && (values[0] > video->m_nStartPos || values[1] < video->m_nEndPos))
                    return LineMerge::Kept;
                if (video->m_nStartPos == values[0] && video->m_nEndPos == values[1] && video->m_nStatus == values[2])
                    return LineMerge::None;
                video->m_nStartPos = values[0];
                video->m_nEndPos = values[1];
                video->m_nStatus = values[2];
                video->m_bChanged = 1;
                return LineMerge::Taken;
            }
            return LineMerge::None;
        }, SaveVideoRows);
        return;
    }
    for (const std::string& text : StateFileLines(".video.st")) {
        CTagLine line(text);
        auto value = line.Value("filename");
        // Names are compared trimmed on both sides: the file's value is trimmed when read, so a
        // catalogue name with outer blanks must be too, or its state would never be found again.
        std::string filename = plat::gbk_to_utf8(CTagLine::Trim(value.value_or("")));
        for (CVideo* video : videos) {
            if (std::string(CTagLine::Trim(video->m_strFileName)) != filename)
                continue;
            auto start = line.Value("startpos");
            if (!start)
                break;
            video->m_nStartPos = CTagLine::ToInt(*start);
            auto end = line.Value("endpos");
            if (!end)
                break;
            video->m_nEndPos = CTagLine::ToInt(*end);
            auto status = line.Value("status");
            if (!status)
                break;
            video->m_nStatus = CTagLine::ToInt(*status);
            break;
        }
    }
}

namespace {

bool SaveVideoRows()
{
    return WriteStateRows("tb_st_video", SubjectRecords(&CKM::m_arrVideos),
        [](db::Connection& c, const std::string& user, CVideo* video) {
            if (!video->m_bChanged)
                return false;
            c.execute("delete from  tb_st_video where f_filename =?", { video->m_strFileName });
            c.execute("insert into tb_st_video(f_userid,f_kmid,f_zjid,f_zsdid,f_filename,f_lastchange,f_timeused,"
                      "f_startpos,f_endpos,f_status) values (?,?,?,?,?,?,?,?,?,?)",
                { user, video->m_nKmId, video->m_nZjId, video->m_nZsdId, video->m_strFileName,
                    Time32(video->m_tLastChange), video->m_nTimeUsed, video->m_nStartPos, video->m_nEndPos,
                    video->m_nStatus });
            return true;
        });
}

bool SaveVideoFile()
{
    std::string text;
    bool any = false;
    for (CKM* km : g_subjectList) {
        for (CVideo* video : km->m_arrVideos) {
            any = true;
            text += "<filename:" + video->m_strFileName + ">"
                + Format("<startpos:%d><endpos:%d><status:%d>\r\n", video->m_nStartPos, video->m_nEndPos,
                    video->m_nStatus);
        }
    }
    return WriteStateFile(".video.st", text, any);
}

} // namespace

void Globals::saveVideoStatus()
{
    if (g_pConnection) {
        bool ok = SaveVideoRows();
        if (ok && !DurableWrite::StatesAlsoInFiles())
            return;
    }
    SaveVideoFile();
}

void Globals::loadTestStatus()
{
    if (!g_pCurrentSubject) {
        SayMergeNews();
        return;
    }
    auto& tests = g_pCurrentSubject->m_arrTests;
    if (g_pConnection) {
        try {
            db::Recordset rs(*g_pConnection, "SELECT * FROM tb_st_test");
            for (; !rs.eof(); rs.move_next()) {
                int kmid = rs.get_int("f_kmid").value_or(0);
                int id = rs.get_int("f_id").value_or(0);
                for (CTest* test : tests) {
                    if (test->m_nKmId != kmid || test->m_nTestId != id)
                        continue;
                    test->m_bHasRow = 1;
                    if (auto v = rs.get_int("f_timeused"))
                        test->m_nTimeUsed = *v;
                    if (auto v = rs.get_int("f_lastchange"))
                        test->m_tLastChange = *v;
                    if (auto v = rs.get_int("f_score"))
                        test->m_nLastScore = *v;
                }
            }
        } catch (const std::exception& e) {
            DurableWrite::ShowDbError(e);
        }
        // A paper's line counts when its result is later than the table's. A time after now is no
        // evidence (the clock was ahead when it was written, or is behind now): a result the table
        // holds is never replaced on it, nor on a line against a table result dated after now, and a
        // result the table lacks is taken dated now, so that no time after now enters the table.
        static const StateKind kPapers { "份试卷", "的成绩日期不可靠，不能据此替换数据库中已有的成绩" };
        const int64_t now = plat::unix_time();
        MergeStateFile(".test.st", true, kPapers, [&tests, now](const std::string& text) {
            CTagLine line(text);
            auto id = line.Value("id");
            auto lastchange = line.Value("lastchange");
            auto timeused = line.Value("timeused");
            auto score = line.Value("score");
            if (!id || !lastchange || !timeused || !score)
                return LineMerge::None;
            int testId = CTagLine::ToInt(*id);
            int64_t changed = CTagLine::ToInt(*lastchange);
            if (changed <= 0)
                return LineMerge::None; // a paper that run never handed in
            for (CTest* test : tests) {
                if (test->m_nTestId != testId)
                    continue;
                const int64_t stored = Time32(test->m_tLastChange);
                if (changed == stored)
                    return LineMerge::None;
                const bool held = test->m_bHasRow || stored != 0;
                LineMerge result = LineMerge::Taken;
                if (held && (changed > now || stored > now))
                    return LineMerge::Kept;
                if (changed < stored)
                    return LineMerge::Older;
                if (changed > now) {
                    changed = now;
                    result = LineMerge::Redated;
                }
                test->m_tLastChange = changed;
                test->m_nTimeUsed = CTagLine::ToInt(*timeused);
                test->m_nLastScore = CTagLine::ToInt(*score);
                test->m_bChanged = 1;
                return result;
            }
            return LineMerge::None;
        }, SaveTestRows);
        SayMergeNews();
        return;
    }
    for (const std::string& text : StateFileLines(".test.st")) {
        CTagLine line(text);
        auto id = line.Value("id");
        if (!id)
            continue;
        int testId = CTagLine::ToInt(*id);
        CTest* target = nullptr;
        for (CTest* test : tests)
            if (test->m_nTestId == testId)
                target = test;
        if (!target)
            continue;
        auto lastchange = line.Value("lastchange");
        if (!lastchange)
            continue;
        target->m_tLastChange = CTagLine::ToInt(*lastchange);
        auto timeused = line.Value("timeused");
        if (!timeused)
            continue;
        target->m_nTimeUsed = CTagLine::ToInt(*timeused);
        auto score = line.Value("score");
        if (!score)
            continue;
        target->m_nLastScore = CTagLine::ToInt(*score);
    }
}

namespace {

bool SaveTestRows()
{
    return WriteStateRows("tb_st_test", SubjectRecords(&CKM::m_arrTests),
        [](db::Connection& c, const std::string& user, CTest* test) {
            if (!test->m_bChanged)
                return false;
            if (test->m_bHasRow)
                c.execute("update tb_st_test set f_lastchange=?,f_timeused = ?, f_score= ? where f_userid = ? and "
                          "f_kmid = ? and f_id = ?",
                    { Time32(test->m_tLastChange), test->m_nTimeUsed, test->m_nLastScore, user, test->m_nKmId,
                        test->m_nTestId });
            else
                c.execute("insert into tb_st_test(f_userid,f_kmid,f_id,f_lastchange,f_timeused,f_score) values "
                          "(?,?,?,?,?,?)",
                    { user, test->m_nKmId, test->m_nTestId, Time32(test->m_tLastChange), test->m_nTimeUsed,
                        test->m_nLastScore });
            return true;
        });
}

bool SaveTestFile()
{
    std::string text;
    bool any = false;
    for (CKM* km : g_subjectList) {
        for (CTest* test : km->m_arrTests) {
            any = true;
            text += Format("<id:%d><lastchange:%d><timeused:%d><score:%d>\r\n", test->m_nTestId,
                Time32(test->m_tLastChange), test->m_nTimeUsed, test->m_nLastScore);
        }
    }
    return WriteStateFile(".test.st", text, any);
}

} // namespace

void Globals::saveTestStatus()
{
    if (g_pConnection) {
        bool ok = SaveTestRows();
        if (ok && !DurableWrite::StatesAlsoInFiles())
            return;
    }
    SaveTestFile();
}

void Globals::loadTMMethodStatus(int nTmId)
{
    if (!g_pConnection)
        return;
    CMethodMarks* marks = m_pfnLiveMethodMarks ? m_pfnLiveMethodMarks() : nullptr;
    if (!marks)
        return;
    try {
        db::Recordset rs(*g_pConnection, "SELECT f_fmindex,f_method FROM tb_st_tmmethod where f_id = ? ", { nTmId });
        for (; !rs.eof(); rs.move_next()) {
            int frame = rs.get_int("f_fmindex").value_or(0);
            int method = rs.get_int("f_method").value_or(0);
            if (frame < 1 || frame > marks->GetFrameCount())
                continue;
            if (method < 1 || method > marks->GetHintLineCount(frame))
                continue;
            marks->SetMethodUsed(frame, method, true);
            marks->SetMethodSaved(frame, method, true);
        }
    } catch (const std::exception& e) {
        DurableWrite::ShowDbError(e);
    }
}

void Globals::saveTMMethodStatus(int nTmId)
{
    if (!g_pConnection)
        return;
    CMethodMarks* marks = m_pfnLiveMethodMarks ? m_pfnLiveMethodMarks() : nullptr;
    if (!marks)
        return;
    std::string user = GetUserId();
    for (int frame = 1; frame <= marks->GetFrameCount(); ++frame) {
        for (int line = 1; line <= marks->GetHintLineCount(frame); ++line) {
            if (!marks->IsMethodUsed(frame, line) || marks->IsMethodSaved(frame, line))
                continue;
            ExecuteSQL("insert into tb_st_tmmethod(f_userid,f_kmid,f_id,f_fmindex,f_method) values (?,?,?,?,?)",
                { user, nTmId / 1000, nTmId, frame, line });
            marks->SetMethodSaved(frame, line, true);
        }
    }
}

void Globals::loadLocalVersion()
{
    if (!g_pConnection)
        return;
    try {
        db::Recordset rs(*g_pConnection, "SELECT * FROM tb_localversion where f_filename='autoupdate.exe'");
        if (!rs.eof())
            if (auto v = rs.get_int("f_version"))
                g_nUpdaterVersion = *v;
        db::Recordset max(*g_pConnection, "SELECT max(f_version) as maxver FROM tb_localversion; ");
        if (!max.eof())
            if (auto v = max.get_int("maxver"))
                g_nProgramVersion = *v;
    } catch (const std::exception& e) {
        DurableWrite::ShowDbError(e);
    }
}

std::string Globals::GetUserId()
{
    CStudioApp* app = AfxGetApp();
    return app ? app->m_strUserId : std::string("default");
}
