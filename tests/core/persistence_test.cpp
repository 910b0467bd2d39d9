// What the learner has done reaches the database as it happens, a failure to store it is said once,
// and damaged content or a damaged database never turns into wrong rows.
#include "core/COleDateTime.h"
#include "core/CStudioApp.h"
#include "core/CTM.h"
#include "core/CTest.h"
#include "core/CVideo.h"
#include "core/DurableWrite.h"
#include "core/Globals.h"
#include "core/QuestionNumbers.h"
#include "core_fixture.h"
#include "platform/base/clock.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <fcntl.h>
#include <sys/stat.h>

namespace persistence_test {

// What a new run of the program starts with: no failure said yet, no box shown.
void NewRun()
{
    Globals::ResetRun();
    plat::clear_message_box_log();
}

const char* kCatalogue = "<type:km><id:1><name:km>\n"
                         "<type:zj><kmid:1><zjid:1>\n<type:zsd><kmid:1><zjid:1><id:1><require:0>\n"
                         "<type:zj><kmid:1><zjid:2>\n<type:zsd><kmid:1><zjid:2><id:2><require:0>\n"
                         "<type:tm><tmid:1001><kmid:1><zjid:1><zsdid:1><diff:0><disabled:1><jifen:1><zsddesc:><tmdesc:>\n"
                         "<type:tm><tmid:1002><kmid:1><zjid:1><zsdid:1><diff:0><disabled:1><jifen:1><zsddesc:><tmdesc:>\n"
                         "<type:tm><tmid:1203><kmid:1><zjid:2><zsdid:2><diff:0><disabled:1><jifen:1><zsddesc:><tmdesc:>\n"
                         "<type:video><kmid:1><zjid:1><filename:1-1.wmv><length:300><jifen:1><desc:一>\n"
                         "<type:video><kmid:1><zjid:1><filename:1-2.wmv><length:60><jifen:1><desc:二>\n"
                         "<type:test><kmid:1><testid:1><tmindex:1><tmid:1001>\n"
                         "<type:test><kmid:1><testid:2><tmindex:1><tmid:1002>\n";

void SetMtime(const std::string& path, int64_t seconds)
{
    struct timespec times[2] = { { time_t(seconds), 0 }, { time_t(seconds), 0 } };
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

class PersistenceTest : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        plat::use_virtual_clock(1367806272);
        app = std::make_unique<CStudioApp>();
        app->m_strSessionId = "qxv20130506-101112";
        app->m_timeStart = 1367806272;
    }
    void TearDown() override
    {
        CoreTest::TearDown();
        app.reset();
        plat::use_real_clock();
    }
    void Load()
    {
        Globals::FreeCatalogue();
        LoadCatalogue(kCatalogue);
        Globals::loadVideoStatus();
        Globals::loadTMStatus();
        Globals::loadTestStatus();
    }
    CTM* Record(int id)
    {
        for (CTM* tm : g_questionList)
            if (tm->m_nTmId == id)
                return tm;
        return nullptr;
    }
    int Status(int id)
    {
        db::Recordset rs(*g_pConnection, "SELECT f_status FROM tb_st_tm WHERE f_id = ?", { id });
        return rs.eof() ? INT32_MIN : rs.get_int("f_status").value_or(INT32_MIN);
    }
    void SetStatus(int id, int status)
    {
        CTM* tm = Record(id);
        tm->m_nStatus = status;
        tm->m_bChanged = 1;
        Globals::saveQuestionStatus(tm);
    }
    std::unique_ptr<CStudioApp> app;
};

// Every status change is in the table at once, and so is the session row with the time of the
// last change: a run that is killed keeps both.
TEST_F(PersistenceTest, StatusAndSessionRowsAreWrittenAsTheyChange)
{
    OpenDatabase();
    Load();
    app->RecordSession(); // what the main window does once the catalogue is loaded
    EXPECT_EQ(Count("SELECT count(*) FROM tb_op_login"), 1);
    SetStatus(1002, -1);
    EXPECT_EQ(Status(1002), -1);
    EXPECT_EQ(Count("SELECT count(*) FROM tb_st_tm"), 1); // only the changed question so far
    plat::clock_detail::advance_to(600 * 1000);
    SetStatus(1002, 2);
    EXPECT_EQ(Status(1002), 2);
    EXPECT_EQ(Record(1002)->m_bHasRow, 1);
    EXPECT_EQ(Record(1002)->m_bChanged, 0);
    db::Recordset login(*g_pConnection, "SELECT * FROM tb_op_login");
    ASSERT_FALSE(login.eof());
    EXPECT_EQ(login.get_text("f_sessionid"), "qxv20130506-101112");
    EXPECT_NEAR(*login.get_double("f_end") - *login.get_double("f_start"), 600.0 / 86400, 1e-6);
    // The end of the run brings the same row up to date instead of adding one.
    plat::clock_detail::advance_to(900 * 1000);
    Globals::saveTMStatus();
    app->RecordSession();
    EXPECT_EQ(Count("SELECT count(*) FROM tb_op_login"), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM tb_st_tm"), 3);
    EXPECT_TRUE(Boxes().empty());
}

// A read-only or full database: the rows of a group are rolled back, the learner is told once
// (the file, the reason, what is kept), the states go to the state files, and every failure is
// in the log. The next run with a writable database takes the files in and retires them.
TEST_F(PersistenceTest, WriteFailuresAreSaidOnceAndTheStatesComeBackLater)
{
    struct Case {
        const char* name;
        const char* pragma;
        const char* reason;
    } cases[] = {
        { "read-only", "PRAGMA query_only = 1", "文件不能写入" },
        { "full", "PRAGMA max_page_count = 1", "磁盘空间已满" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewRun();
        std::filesystem::remove(dir / "oprecord.mdb");
        std::filesystem::remove(dir / "pf_blue/.tm.st");
        OpenDatabase();
        Load();
        SetStatus(1001, 2);
        // Fill the file's pages so that a new row needs a new page.
        std::string limit = std::string(c.pragma);
        if (limit.find("max_page_count") != std::string::npos)
            limit = "PRAGMA max_page_count = " + std::to_string(Count("PRAGMA page_count"));
        g_pConnection->execute(limit);
        std::string big(5000, 'v');
        for (CVideo* v : g_pCurrentSubject->m_arrVideos) {
            v->m_strFileName = big; // a row of this size needs pages the file may not have
            v->m_bChanged = 1;
        }
        SetStatus(1002, 1);
        Globals::saveVideoStatus();
        EXPECT_FALSE(Globals::ExecuteSQL("insert into tb_videodata(f_filename,f_video) values('a',?)", { big }));
        SetStatus(1203, -1);
        ASSERT_EQ(Boxes().size(), 1u);
        std::string box = Boxes()[0];
        EXPECT_NE(box.find(dir / "oprecord.mdb"), std::string::npos) << box;
        EXPECT_NE(box.find(c.reason), std::string::npos) << box;
        EXPECT_NE(box.find(".tm.st"), std::string::npos) << box;
        EXPECT_TRUE(DurableWrite::StatesAlsoInFiles());
        std::string log = plat::gbk_to_utf8(qxvtest::read_bytes(Globals::LogFilePath()));
        EXPECT_GE(std::count(log.begin(), log.end(), '\n'), 2) << log;
        EXPECT_NE(log.find("SQL failed"), std::string::npos) << log;
        EXPECT_EQ(Status(1001), 2);
        if (std::string(c.name) == "read-only") {
            EXPECT_EQ(Status(1002), INT32_MIN); // the whole group rolled back
            EXPECT_EQ(Count("SELECT count(*) FROM tb_st_video"), 0);
        }
        auto lines = qxvtest::gbk_lines(PageFile(".tm.st"));
        EXPECT_EQ(lines[0], "<tmid:1001><status:2>");
        EXPECT_EQ(lines[1], "<tmid:1002><status:1>");
        EXPECT_EQ(lines[2], "<tmid:1203><status:-1>");

        // The next run: the database takes writes again.
        Globals::CloseConnection();
        NewRun();
        Globals::OpenConnection();
        ASSERT_NE(g_pConnection, nullptr);
        Load();
        EXPECT_EQ(Record(1002)->m_nStatus, 1);
        EXPECT_EQ(Status(1002), 1);
        EXPECT_EQ(Status(1203), -1);
        EXPECT_FALSE(qxvtest::exists(dir / "pf_blue/.tm.st"));
        EXPECT_TRUE(Boxes().empty());
        Globals::CloseConnection();
    }
}

// The state files, dated or misdated, as a run finds them beside a database: a file older than the
// newest time the database records is set aside unmerged (log only); a newer file, one dated after
// now, one beside a database that records no time, and one written after the clock was set back
// are merged. No merge lowers what the database holds (finished and done questions, a watched
// clip): a file with such lines is set aside, never deleted, and the learner is told once.
TEST_F(PersistenceTest, StateFilesNeverUndoWhatTheDatabaseHoldsWhateverTheClocks)
{
    const int64_t firstRun = 1367806272;
    const int64_t day = 86400;
    struct Case {
        const char* name;
        int64_t fileTime;
        int64_t now;          // the clock of the next run
        const char* database; // "runs", "rows only" (question rows, no run), "nothing" (no time at all)
        bool merged;
    } cases[] = {
        { "file from an hour before the last run", firstRun - 3600, firstRun + day, "runs", false },
        { "file written after the last run", firstRun + 600, firstRun + day, "runs", true },
        { "file dated after now", firstRun + 400 * day, firstRun + day, "runs", true },
        { "no run recorded, file older than the question rows", firstRun - 3600, firstRun + day, "rows only", false },
        { "no run recorded, file newer than the question rows", firstRun + 600, firstRun + day, "rows only", true },
        { "no time recorded at all, old file", firstRun - 400 * day, firstRun + day, "nothing", true },
        { "clock set back since the last run", firstRun - day + 600, firstRun - day + 3600, "runs", true },
    };
    const std::map<std::string, std::string> files = {
        { ".tm.st", "<tmid:1001><status:-1>\r\n<tmid:1002><status:-1>\r\n<tmid:1203><status:1>\r\n" },
        { ".video.st", "<filename:1-1.wmv><startpos:7><endpos:9><status:-1>\r\n<filename:1-2.wmv><startpos:0><endpos:60><status:1>\r\n" },
    };
    auto asideFiles = [this](const std::string& name) {
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "pf_blue")) {
            std::string file = entry.path().filename().string();
            if (file.starts_with(name + ".") && file.ends_with(".old"))
                aside.push_back(file);
        }
        std::sort(aside.begin(), aside.end());
        return aside;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewRun();
        std::filesystem::remove_all(dir / "pf_blue");
        std::filesystem::create_directories(dir / "pf_blue");
        std::filesystem::remove(dir / "oprecord.mdb");
        plat::use_virtual_clock(firstRun);
        app = std::make_unique<CStudioApp>();
        app->m_strSessionId = "qxv20130506-101112";
        app->m_timeStart = firstRun;
        OpenDatabase();
        Load();
        SetStatus(1001, 2);
        SetStatus(1002, 1);
        CVideo* video = g_pCurrentSubject->m_arrVideos[0];
        video->m_nStartPos = 5;
        video->m_nEndPos = 100;
        video->m_nStatus = 1;
        video->m_bChanged = 1;
        Globals::saveVideoStatus();
        if (std::string(c.database) != "runs")
            g_pConnection->execute("delete from tb_op_login");
        if (std::string(c.database) == "rows only")
            g_pConnection->execute("insert into tb_op_tm(f_userid,f_sessionid,f_opid,f_kmid,f_zjid,f_zsdid,f_id,f_start,f_end,"
                                   "f_jifen,f_result) values('default','s','op',1,1,1,1001,?,?,1,2)",
                { OleDateOf(firstRun), OleDateOf(firstRun + 60) });
        Globals::CloseConnection();
        for (const auto& [name, text] : files) {
            qxvtest::write_bytes(dir / ("pf_blue/" + name), text);
            SetMtime(dir / ("pf_blue/" + name), c.fileTime);
        }
        SetMtime(dir / "oprecord.mdb", firstRun + 10 * day);

        // The next run.
        NewRun();
        plat::use_virtual_clock(c.now);
        app = std::make_unique<CStudioApp>();
        app->m_strSessionId = "qxv20130507-101112";
        app->m_timeStart = c.now;
        Globals::OpenConnection();
        ASSERT_NE(g_pConnection, nullptr);
        Load();
        app->RecordSession();
        Load(); // a reload in the same run changes nothing
        // What the database held stays, whatever the file says.
        EXPECT_EQ(Status(1001), 2);
        EXPECT_EQ(Status(1002), 1);
        EXPECT_EQ(Record(1001)->m_nStatus, 2);
        video = g_pCurrentSubject->m_arrVideos[0];
        EXPECT_EQ(video->m_nStatus, 1);
        EXPECT_EQ(video->m_nStartPos, 5);
        EXPECT_EQ(Count("SELECT f_endpos FROM tb_st_video WHERE f_filename = '1-1.wmv'"), 100);
        // What the file adds is taken when it is merged.
        EXPECT_EQ(Status(1203), c.merged ? 1 : INT32_MIN);
        EXPECT_EQ(g_pCurrentSubject->m_arrVideos[1]->m_nStatus, c.merged ? 1 : 0);
        EXPECT_EQ(Count("SELECT count(*) FROM tb_st_video WHERE f_filename = '1-2.wmv' AND f_endpos = 60"), c.merged ? 1 : 0);
        // Either way each file is set aside whole, never merged away or deleted.
        std::string log = plat::gbk_to_utf8(qxvtest::read_bytes(Globals::LogFilePath()));
        for (const auto& [name, text] : files) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(qxvtest::exists(dir / ("pf_blue/" + name)));
            auto aside = asideFiles(name);
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(qxvtest::read_bytes(dir / ("pf_blue/" + aside[0])), text);
            EXPECT_NE(log.find("set aside as " + (dir / ("pf_blue/" + aside[0]))), std::string::npos) << log;
        }
        if (c.merged) {
            // Said once, naming each file and where it went.
            ASSERT_EQ(Boxes().size(), 1u) << ::testing::PrintToString(Boxes());
            for (const auto& [name, text] : files) {
                EXPECT_NE(Boxes()[0].find("“" + (dir / ("pf_blue/" + name)) + "”"), std::string::npos) << Boxes()[0];
                EXPECT_NE(Boxes()[0].find("“" + (dir / ("pf_blue/" + asideFiles(name)[0])) + "”"), std::string::npos) << Boxes()[0];
            }
        } else {
            EXPECT_TRUE(Boxes().empty()) << ::testing::PrintToString(Boxes());
            EXPECT_NE(log.find("older than the latest time the database records"), std::string::npos) << log;
        }

        // Another file of the same second set aside: both stay, each whole.
        Globals::CloseConnection();
        const std::map<std::string, std::string> lower = {
            { ".tm.st", "<tmid:1002><status:-1>\r\n" },
            { ".video.st", "<filename:1-1.wmv><startpos:1><endpos:2><status:-1>\r\n" },
        };
        for (const auto& [name, text] : lower) {
            qxvtest::write_bytes(dir / ("pf_blue/" + name), text);
            SetMtime(dir / ("pf_blue/" + name), c.fileTime);
        }
        NewRun();
        Globals::OpenConnection();
        Load();
        for (const auto& [name, text] : files) {
            SCOPED_TRACE(name);
            auto aside = asideFiles(name);
            ASSERT_EQ(aside.size(), 2u);
            std::set<std::string> contents;
            for (const std::string& file : aside)
                contents.insert(qxvtest::read_bytes(dir / ("pf_blue/" + file)));
            EXPECT_EQ(contents, (std::set<std::string> { text, lower.at(name) }));
        }
        EXPECT_EQ(Status(1002), 1);
        Globals::CloseConnection();
    }
}

// Each state file beside a database that holds a done question, a clip watched 0-200 s and a
// paper's result (95 in 1,500 s): whatever the file's date or its lines' dates, what the database
// held stays, no time after now enters it, and a file whose lines were not all taken is set aside
// whole (said once when the database's state was kept over it, logged when it was only older).
TEST_F(PersistenceTest, NoStateFileReplacesWhatTheDatabaseHoldsOnADateThatCannotBeTrue)
{
    const int64_t firstRun = 1367806272;
    const int64_t now = firstRun + 86400;
    const int64_t ahead = now + 3 * 365 * 86400;
    struct Case {
        const char* name;
        const char* file;
        int64_t when;       // the file's time, or its lines' (.test.st)
        bool runs;          // the database records the first run's session
        // After the next run's start: questions 1001 and 1203, the end of clips 1-1 and 1-2, the
        // scores of papers 1 and 2 (INT32_MIN: no row).
        int tm1001, tm1203, clip1, clip2, paper1, paper2;
        bool said, removed;
    } cases[] = {
        { ".tm.st dated ahead", ".tm.st", ahead, true, 2, 1, 200, INT32_MIN, 95, INT32_MIN, true, false },
        { ".tm.st older than the database", ".tm.st", firstRun - 3600, true, 2, INT32_MIN, 200, INT32_MIN, 95, INT32_MIN, false, false },
        { ".tm.st beside a database without runs", ".tm.st", firstRun + 600, false, 2, 1, 200, INT32_MIN, 95, INT32_MIN, true, false },
        { ".video.st dated ahead", ".video.st", ahead, true, 2, INT32_MIN, 200, 60, 95, INT32_MIN, true, false },
        { ".video.st older than the database", ".video.st", firstRun - 3600, true, 2, INT32_MIN, 200, INT32_MIN, 95, INT32_MIN, false, false },
        { ".video.st beside a database without runs", ".video.st", firstRun + 600, false, 2, INT32_MIN, 200, 60, 95, INT32_MIN, true, false },
        { ".test.st dated ahead", ".test.st", ahead, true, 2, INT32_MIN, 200, INT32_MIN, 95, 70, true, false },
        { ".test.st older than the database", ".test.st", firstRun - 3600, true, 2, INT32_MIN, 200, INT32_MIN, 95, 70, false, false },
        { ".test.st after the database's result, without runs", ".test.st", firstRun + 600, false, 2, INT32_MIN, 200, INT32_MIN, 0, 70, false, true },
    };
    auto text = [](const Case& c) -> std::string {
        std::string name = c.file;
        if (name == ".tm.st")
            return "<tmid:1001><status:-1>\r\n<tmid:1203><status:1>\r\n";
        if (name == ".video.st")
            return "<filename:1-1.wmv><startpos:0><endpos:10><status:-1>\r\n<filename:1-2.wmv><startpos:0><endpos:60><status:1>\r\n";
        std::string t = std::to_string(c.when);
        return "<id:1><lastchange:" + t + "><timeused:5><score:0>\r\n<id:2><lastchange:" + t + "><timeused:60><score:70>\r\n";
    };
    auto score = [this](int id) {
        return Count("SELECT coalesce((SELECT f_score FROM tb_st_test WHERE f_id = " + std::to_string(id) + "), -2147483648)");
    };
    auto clipEnd = [this](const char* name) {
        return Count("SELECT coalesce((SELECT f_endpos FROM tb_st_video WHERE f_filename = '" + std::string(name) + "'), -2147483648)");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewRun();
        std::filesystem::remove_all(dir / "pf_blue");
        std::filesystem::create_directories(dir / "pf_blue");
        std::filesystem::remove(dir / "oprecord.mdb");
        plat::use_virtual_clock(firstRun);
        app = std::make_unique<CStudioApp>();
        app->m_strSessionId = "qxv20130506-101112";
        app->m_timeStart = firstRun;
        OpenDatabase();
        Load();
        app->RecordSession();
        SetStatus(1001, 2);
        CVideo* video = g_pCurrentSubject->m_arrVideos[0];
        video->m_nEndPos = 200;
        video->m_nStatus = -1;
        video->m_bChanged = 1;
        Globals::saveVideoStatus();
        CTest* paper = g_pCurrentSubject->m_arrTests[0];
        paper->m_tLastChange = firstRun;
        paper->m_nTimeUsed = 1500;
        paper->m_nLastScore = 95;
        paper->m_bChanged = 1;
        Globals::saveTestStatus();
        if (!c.runs)
            g_pConnection->execute("delete from tb_op_login");
        Globals::CloseConnection();
        const std::string path = dir / ("pf_blue/" + std::string(c.file));
        qxvtest::write_bytes(path, text(c));
        SetMtime(path, std::string(c.file) == ".test.st" ? firstRun + 600 : c.when);

        NewRun();
        plat::use_virtual_clock(now);
        app = std::make_unique<CStudioApp>();
        app->m_strSessionId = "qxv20130507-101112";
        app->m_timeStart = now;
        Globals::OpenConnection();
        ASSERT_NE(g_pConnection, nullptr);
        Load();
        app->RecordSession();
        EXPECT_EQ(Status(1001), c.tm1001);
        EXPECT_EQ(Status(1203), c.tm1203);
        EXPECT_EQ(clipEnd("1-1.wmv"), c.clip1);
        EXPECT_EQ(clipEnd("1-2.wmv"), c.clip2);
        EXPECT_EQ(score(1), c.paper1);
        EXPECT_EQ(score(2), c.paper2);
        EXPECT_EQ(g_pCurrentSubject->m_arrTests[0]->m_nLastScore, c.paper1);
        EXPECT_EQ(Count("SELECT f_timeused FROM tb_st_test WHERE f_id = 1"), c.paper1 == 95 ? 1500 : 5);
        EXPECT_EQ(Count("SELECT count(*) FROM tb_st_test WHERE f_lastchange > " + std::to_string(now)), 0)
            << "no time after now enters the database";
        EXPECT_EQ(Count("SELECT count(*) FROM tb_st_video WHERE f_filename = '1-1.wmv' AND f_status = -1"), 1);

        // The file is removed only when every line was taken; otherwise it is set aside whole.
        EXPECT_FALSE(qxvtest::exists(path));
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "pf_blue"))
            if (entry.path().filename().string().starts_with(std::string(c.file) + "."))
                aside.push_back(entry.path().string());
        ASSERT_EQ(aside.size(), c.removed ? 0u : 1u) << ::testing::PrintToString(aside);
        if (!c.removed) {
            EXPECT_EQ(qxvtest::read_bytes(aside[0]), text(c));
        }
        if (c.said) {
            ASSERT_EQ(Boxes().size(), 1u) << ::testing::PrintToString(Boxes());
            EXPECT_NE(Boxes()[0].find("“" + path + "”"), std::string::npos) << Boxes()[0];
            EXPECT_NE(Boxes()[0].find("“" + aside[0] + "”"), std::string::npos) << Boxes()[0];
        } else {
            EXPECT_TRUE(Boxes().empty()) << ::testing::PrintToString(Boxes());
        }
        // A second load in the run, and the next run, take nothing more and say nothing more.
        Load();
        EXPECT_EQ(score(1), c.paper1);
        EXPECT_LE(Boxes().size(), 1u);
        Globals::CloseConnection();
    }
}

// A merged file is removed only once its rows are committed; until then it stays, and the failed
// write is said once. Questions a file run never touched (status 0) never overwrite the table, and a
// paper's line counts when it is later than the table's.
TEST_F(PersistenceTest, StateFilesAreKeptUntilTheirRowsAreCommitted)
{
    OpenDatabase();
    Load();
    SetStatus(1001, 2);
    SetStatus(1002, -1);
    Globals::CloseConnection();
    qxvtest::write_bytes(dir / "pf_blue/.tm.st", "<tmid:1001><status:0>\r\n<tmid:1002><status:1>\r\n");
    qxvtest::write_bytes(dir / "pf_blue/.test.st", "<id:1><lastchange:1367800000><timeused:60><score:50>\r\n");
    SetMtime(dir / "pf_blue/.tm.st", 1367806272 + 600);
    SetMtime(dir / "pf_blue/.test.st", 1367806272 + 600);

    // A run that cannot commit the merged rows keeps both files, whole, and says so once.
    NewRun();
    Globals::OpenConnection();
    ASSERT_NE(g_pConnection, nullptr);
    g_pConnection->execute("PRAGMA query_only = 1");
    Load();
    EXPECT_EQ(Record(1002)->m_nStatus, 1);
    EXPECT_EQ(g_pCurrentSubject->m_arrTests[0]->m_nLastScore, 50);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("学习记录无法写入"), std::string::npos) << Boxes()[0];
    EXPECT_NE(qxvtest::read_bytes(dir / "pf_blue/.tm.st").find("<tmid:1002><status:1>"), std::string::npos);
    EXPECT_NE(qxvtest::read_bytes(dir / "pf_blue/.test.st").find("<score:50>"), std::string::npos);
    Globals::CloseConnection();

    NewRun();
    Globals::OpenConnection();
    Load();
    EXPECT_EQ(Record(1001)->m_nStatus, 2) << "0 is no progress";
    EXPECT_EQ(Record(1002)->m_nStatus, 1);
    EXPECT_EQ(Status(1002), 1);
    EXPECT_EQ(g_pCurrentSubject->m_arrTests[0]->m_nLastScore, 50);
    EXPECT_EQ(Count("SELECT f_score FROM tb_st_test WHERE f_id = 1"), 50);
    EXPECT_FALSE(qxvtest::exists(dir / "pf_blue/.tm.st"));
    EXPECT_FALSE(qxvtest::exists(dir / "pf_blue/.test.st"));
    EXPECT_TRUE(Boxes().empty());

    // A later file line older than the table's paper result is no news.
    Globals::CloseConnection();
    qxvtest::write_bytes(dir / "pf_blue/.test.st", "<id:1><lastchange:1367700000><timeused:60><score:10>\r\n");
    Globals::OpenConnection();
    Load();
    EXPECT_EQ(g_pCurrentSubject->m_arrTests[0]->m_nLastScore, 50);

    // A file that cannot be read (larger than any state file) is kept, and said once.
    Globals::CloseConnection();
    qxvtest::write_bytes(dir / "pf_blue/.tm.st", "<tmid:1002><status:2>\r\n");
    std::filesystem::resize_file(dir / "pf_blue/.tm.st", 17u << 20);
    NewRun();
    Globals::OpenConnection();
    Load();
    Load();
    EXPECT_EQ(Record(1002)->m_nStatus, 1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find(dir / "pf_blue/.tm.st"), std::string::npos) << Boxes()[0];
    EXPECT_TRUE(qxvtest::exists(dir / "pf_blue/.tm.st"));
}

// A database that cannot be used is said once with its file and what is kept; a template that is
// no database, or lacks the schema, is never copied into place. An empty file is taken for no
// database (kept aside, nothing said); a damaged one, and a whole database that is not the
// program's, are set aside once, said with where they went, and a new one made (a damaged one
// without a template to make it from is left as it is).
TEST_F(PersistenceTest, DamagedDatabasesAndTemplatesAreSaidAndNeverUsed)
{
    std::filesystem::create_directories(dir / "dat/tmdb");
    ASSERT_TRUE(db::create_template_database(dir / "good.dat"));
    std::string good = qxvtest::read_bytes(dir / "good.dat");
    std::string corrupt = good;
    for (size_t i = 4096; i < corrupt.size() && i < 4096 * 3; ++i)
        corrupt[i] = char(0xA5 ^ i); // a valid header over scrambled table pages
    auto made = [&](const char* name, const char* sql) {
        sqlite3* raw = nullptr;
        sqlite3_open_v2((dir / name).c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(raw, sql, nullptr, nullptr, nullptr);
        sqlite3_close_v2(raw);
        return qxvtest::read_bytes(dir / name);
    };
    std::string partial = made("partial.dat", "CREATE TABLE tb_st_tm (f_id INTEGER); INSERT INTO tb_st_tm VALUES (1001);");
    std::string noTables = made("foreign.dat", "CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('x');");
    enum class Left { Alone, Replaced, Created, None };
    struct Case {
        const char* name;
        std::optional<std::string> database; // bytes of oprecord.mdb
        std::string templ;
        std::string boxPart;                 // in the box; none when empty
        Left left;
        const char* asideSuffix;             // the old file kept under "oprecord.mdb.<date><suffix>"
    } cases[] = {
        { "garbage database", std::string(8192, 'g'), good, "文件已损坏", Left::Replaced, ".old" },
        { "scrambled pages", corrupt, good, "文件已损坏", Left::Replaced, ".old" },
        { "garbage database, no template", std::string(8192, 'g'), "", "文件已损坏", Left::Alone, nullptr },
        { "empty database", std::string(), good, "", Left::Replaced, ".empty" },
        { "another program's database", noTables, good, "不是本程序的学习记录", Left::Replaced, ".old" },
        { "another program's database, no template", noTables, "", "不是本程序的学习记录", Left::None, ".old" },
        { "garbage template", std::nullopt, std::string(5000, 'T'), "0001.dat", Left::None, nullptr },
        { "template without the tables", std::nullopt, partial, "0001.dat", Left::None, nullptr },
        { "no template", std::nullopt, "", "文件不存在", Left::None, nullptr },
        { "good template", std::nullopt, good, "", Left::Created, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewRun();
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().starts_with("oprecord.mdb"))
                std::filesystem::remove(entry.path());
        std::filesystem::remove(dir / "dat/tmdb/0001.dat");
        if (c.database)
            qxvtest::write_bytes(dir / "oprecord.mdb", *c.database);
        if (!c.templ.empty())
            qxvtest::write_bytes(dir / "dat/tmdb/0001.dat", c.templ);
        Globals::OpenConnection();
        bool usable = c.left == Left::Replaced || c.left == Left::Created;
        EXPECT_EQ(g_pConnection != nullptr, usable);
        if (c.left == Left::Alone)
            EXPECT_EQ(qxvtest::read_bytes(dir / "oprecord.mdb"), *c.database) << "the damaged file is left alone";
        else
            EXPECT_EQ(qxvtest::exists(dir / "oprecord.mdb"), usable);
        if (usable) {
            // The new database is the program's, and takes rows.
            EXPECT_EQ(Count("SELECT count(*) FROM tb_st_tm"), 0);
            EXPECT_TRUE(Globals::ExecuteSQL("insert into tb_op_login(f_sessionid) values('s')"));
        }
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (std::string leaf = entry.path().filename().string(); leaf.starts_with("oprecord.mdb.") && !leaf.ends_with(".copy"))
                aside.push_back(leaf);
        if (c.asideSuffix) {
            ASSERT_EQ(aside.size(), 1u) << ::testing::PrintToString(aside);
            EXPECT_TRUE(aside[0].ends_with(c.asideSuffix)) << aside[0];
            EXPECT_EQ(qxvtest::read_bytes(dir / aside[0]), *c.database) << "the old file is kept whole";
        } else {
            EXPECT_TRUE(aside.empty()) << ::testing::PrintToString(aside);
        }
        if (c.boxPart.empty()) {
            EXPECT_TRUE(Boxes().empty()) << ::testing::PrintToString(Boxes());
        } else {
            ASSERT_GE(Boxes().size(), 1u);
            EXPECT_NE(Boxes()[0].find(c.boxPart), std::string::npos) << Boxes()[0];
            EXPECT_NE(Boxes().back().find(dir / "oprecord.mdb"), std::string::npos) << Boxes().back();
            if (c.asideSuffix) {
                // Where the old file went; and no raw error of the database engine after it.
                EXPECT_NE(Boxes()[0].find("“" + (dir / aside[0]) + "”"), std::string::npos) << Boxes()[0];
                for (const std::string& box : Boxes())
                    EXPECT_EQ(box.find("no such"), std::string::npos) << box;
            }
            if (!usable) {
                ASSERT_EQ(Boxes().size(), c.asideSuffix ? 2u : 1u) << "one box for each problem";
                EXPECT_NE(Boxes().back().find(".tm.st"), std::string::npos) << Boxes().back();
            } else {
                EXPECT_EQ(Boxes().size(), 1u) << ::testing::PrintToString(Boxes());
            }
        }
        // Said once, and set aside once: a second attempt in the same run adds no box and no file.
        size_t shown = Boxes().size();
        Globals::CloseConnection();
        g_pConnection = nullptr;
        Globals::OpenConnection();
        EXPECT_EQ(Boxes().size(), shown);
        EXPECT_EQ(g_pConnection != nullptr, usable);
        Globals::CloseConnection();
        g_pConnection = nullptr;
    }
}

// Every row of each of the schema's tables of the database at `path`, as text, sorted.
std::map<std::string, std::multiset<std::string>> RowsOf(const std::string& path)
{
    std::map<std::string, std::multiset<std::string>> rows;
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        for (const auto& [table, columns] : db::schema_tables()) {
            std::string list;
            for (const std::string& c : columns)
                list += (list.empty() ? "quote(" : " || '|' || quote(") + c + ")";
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(raw, ("SELECT " + list + " FROM " + table).c_str(), -1, &stmt, nullptr) == SQLITE_OK)
                while (sqlite3_step(stmt) == SQLITE_ROW)
                    rows[table].insert(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            sqlite3_finalize(stmt);
        }
    }
    sqlite3_close_v2(raw);
    return rows;
}

// A damaged database is set aside once and replaced by one made from the template that holds
// every row of the old one that still reads back whole; one that lacks some of the program's
// tables or columns is the program's own: what it lacks is made, and every row it has is kept;
// one with none of the program's tables is set aside. Each is said in one box with what was kept,
// what was lost and where the old file went, and the next start says nothing more.
TEST_F(PersistenceTest, DamagedAndIncompleteDatabasesKeepWhatCanBeRead)
{
    std::filesystem::create_directories(dir / "dat/tmdb");
    ASSERT_TRUE(db::create_template_database(dir / "dat/tmdb/0001.dat"));
    // A learner's history: the states first (their pages lie near the file's start), then 301 runs.
    const std::string history = dir / "history.mdb";
    ASSERT_TRUE(db::create_template_database(history));
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(history.c_str(), &raw), SQLITE_OK);
        std::string sql = "BEGIN;";
        for (int id = 1001; id <= 1020; ++id)
            sql += "INSERT INTO tb_st_tm VALUES('default',1,1,1," + std::to_string(id) + ",2);";
        for (int id = 1; id <= 3; ++id)
            sql += "INSERT INTO tb_st_test VALUES('default',1," + std::to_string(id) + ",1367800000,600,9" + std::to_string(id) + ");";
        sql += "INSERT INTO tb_st_video VALUES('default',1,1,1,'1-1.wmv',1367800000,200,0,200,2);";
        for (int run = 0; run < 301; ++run) {
            std::string sid = "'qxv2013-" + std::to_string(run) + "'";
            std::string day = std::to_string(41400 + run);
            sql += "INSERT INTO tb_op_login VALUES(" + sid + ",1,'default'," + day + "," + day + ".01,3);";
            for (int q = 0; q < 4; ++q) {
                std::string op = "'op" + std::to_string(run * 4 + q) + "'";
                sql += "INSERT INTO tb_op_tm VALUES('default'," + sid + "," + op + ",1,1,1," + std::to_string(1001 + q) + ","
                    + day + "," + day + ".001,1,1);";
                sql += "INSERT INTO tb_op_tm_detail VALUES('default'," + sid + "," + op + "," + std::to_string(1001 + q) + ",1,2);";
            }
        }
        sql += "COMMIT;";
        ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close_v2(raw);
    }
    const auto before = RowsOf(history);
    const std::string whole = qxvtest::read_bytes(history);
    ASSERT_GT(whole.size(), 200000u);
    auto changed = [&](const char* sql) {
        std::filesystem::copy_file(history, dir / "changed.mdb", std::filesystem::copy_options::overwrite_existing);
        sqlite3* raw = nullptr;
        sqlite3_open((dir / "changed.mdb").c_str(), &raw);
        EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close_v2(raw);
        return qxvtest::read_bytes(dir / "changed.mdb");
    };
    std::string random(60000, '\0');
    std::mt19937 bytes(56);
    for (char& c : random)
        c = char(bytes());
    // One page of the runs' rows unreadable, in the middle of them.
    std::string onePage = whole;
    size_t run150 = whole.find("qxv2013-150default");
    ASSERT_NE(run150, std::string::npos);
    std::fill_n(onePage.begin() + long(run150 / 4096 * 4096), 4096, char(0xA5));
    const std::string database = dir / "oprecord.mdb";

    enum class Kept { Readable, None, AllButLost, Nothing };
    struct Case {
        const char* name;
        std::string bytes;
        bool setAside;                    // the old file is kept beside as "oprecord.mdb.<stamp>.old"
        Kept kept;
        std::vector<std::string> lost;    // tables whose rows are gone (AllButLost)
        std::vector<std::string> box;     // parts of the one box
    } cases[] = {
        { "truncated", whole.substr(0, 50000), true, Kept::Readable, {},
            { "无法使用（文件已损坏）", "已找回：做题状态 20 条、视频进度 1 条、试卷成绩 3 条", "未能全部找回：", "学习时间" } },
        { "one page unreadable", onePage, true, Kept::Readable, {},
            { "无法使用（文件已损坏）", "已找回：做题状态 20 条、视频进度 1 条、试卷成绩 3 条、学习时间 ", "\n未能全部找回：学习时间。" } },
        { "random bytes", random, true, Kept::None, {}, { "无法使用（文件已损坏）", "都无法读出，没有找回" } },
        { "missing one table", changed("DROP TABLE tb_op_tm"), false, Kept::AllButLost, { "tb_op_tm" },
            { "缺少本程序的表或列（tb_op_tm）", "其中原有的做题记录已丢失；其余学习记录都已保留。" } },
        { "missing one column", changed("ALTER TABLE tb_st_test DROP COLUMN f_score"), false, Kept::AllButLost, {},
            { "缺少本程序的表或列（tb_st_test.f_score）", "其中原有的试卷成绩已丢失；" } },
        { "another program's", changed("DROP TABLE tb_op_login; DROP TABLE tb_op_tm; DROP TABLE tb_op_tm_detail; "
            "DROP TABLE tb_op_test; DROP TABLE tb_op_video; DROP TABLE tb_st_tm; DROP TABLE tb_st_tmmethod; "
            "DROP TABLE tb_st_test; DROP TABLE tb_st_video; DROP TABLE tb_randomtest; DROP TABLE tb_localversion; "
            "DROP TABLE tb_rawdata; DROP TABLE tb_image; DROP TABLE tb_video; DROP TABLE tb_videodata; "
            "CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('x'); VACUUM;"), true, Kept::Nothing, {}, { "不是本程序的学习记录" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewRun();
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().starts_with("oprecord.mdb"))
                std::filesystem::remove(entry.path());
        qxvtest::write_bytes(database, c.bytes);
        Globals::OpenConnection();
        ASSERT_NE(g_pConnection, nullptr) << ::testing::PrintToString(Boxes());
        // The program's database, whole, taking rows.
        EXPECT_TRUE(db::check_schema(database));
        {
            db::Recordset check(*g_pConnection, "PRAGMA quick_check");
            EXPECT_EQ(check.get_text(check.column_name(0)), "ok");
        }
        Globals::CloseConnection();
        g_pConnection = nullptr;
        auto after = RowsOf(database);
        for (const auto& [table, rows] : before) {
            SCOPED_TRACE(table);
            const auto& now = after[table];
            bool lost = std::find(c.lost.begin(), c.lost.end(), table) != c.lost.end();
            switch (c.kept) {
            case Kept::Readable:
                // Only rows the old file held, whole.
                for (const std::string& row : now)
                    EXPECT_EQ(rows.count(row), now.count(row)) << row;
                break;
            case Kept::None:
            case Kept::Nothing:
                EXPECT_TRUE(now.empty());
                break;
            case Kept::AllButLost:
                if (lost) {
                    EXPECT_TRUE(now.empty());
                } else {
                    EXPECT_EQ(now.size(), rows.size());
                }
                break;
            }
        }
        if (c.kept == Kept::Readable) {
            EXPECT_EQ(after["tb_st_tm"], before.at("tb_st_tm"));
            EXPECT_EQ(after["tb_st_test"], before.at("tb_st_test"));
            EXPECT_LT(after["tb_op_login"].size(), 301u);
        }
        if (std::string(c.name) == "one page unreadable") {
            // The runs on either side of the page are read on past it; every other table is whole.
            std::string runs;
            for (const std::string& row : after["tb_op_login"])
                runs += row;
            EXPECT_NE(runs.find("'qxv2013-0'"), std::string::npos);
            EXPECT_NE(runs.find("'qxv2013-300'"), std::string::npos);
            EXPECT_EQ(runs.find("'qxv2013-150'"), std::string::npos);
            EXPECT_GT(after["tb_op_login"].size(), 301u - 100u) << "more than the rows of one page lost";
            for (const char* table : { "tb_op_tm", "tb_op_tm_detail", "tb_st_tm" })
                EXPECT_EQ(after[table], before.at(table)) << table;
        }
        if (std::string(c.name) == "missing one column") {
            // The rows are kept; the column lost comes back empty.
            for (const std::string& row : after["tb_st_test"])
                EXPECT_TRUE(row.ends_with("|NULL")) << row;
            EXPECT_EQ(after["tb_op_tm"], before.at("tb_op_tm"));
        }
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (std::string leaf = entry.path().filename().string(); leaf.starts_with("oprecord.mdb."))
                aside.push_back(leaf);
        if (c.setAside) {
            ASSERT_EQ(aside.size(), 1u) << ::testing::PrintToString(aside);
            EXPECT_TRUE(aside[0].ends_with(".old")) << aside[0];
            EXPECT_EQ(qxvtest::read_bytes(dir / aside[0]), c.bytes) << "the old file is kept whole";
        } else {
            EXPECT_TRUE(aside.empty()) << ::testing::PrintToString(aside);
        }
        ASSERT_EQ(Boxes().size(), 1u) << ::testing::PrintToString(Boxes());
        EXPECT_NE(Boxes()[0].find("“" + database + "”"), std::string::npos) << Boxes()[0];
        if (c.setAside) {
            EXPECT_NE(Boxes()[0].find("“" + (dir / aside[0]) + "”"), std::string::npos) << Boxes()[0];
        }
        for (const std::string& part : c.box)
            EXPECT_NE(Boxes()[0].find(part), std::string::npos) << part << "\n" << Boxes()[0];
        // The next start finds the program's database, and says nothing.
        NewRun();
        Globals::OpenConnection();
        EXPECT_NE(g_pConnection, nullptr);
        EXPECT_TRUE(Boxes().empty()) << ::testing::PrintToString(Boxes());
        Globals::CloseConnection();
        g_pConnection = nullptr;
    }
}

// A damaged catalogue never adds rows to the learner's table: numbers outside the questions,
// subjects, chapters and knowledge points that do not exist, and repeated lines are not stored,
// whatever bits are flipped.
TEST_F(PersistenceTest, ADamagedCatalogueAddsNoRows)
{
    OpenDatabase();
    std::string head = "<type:km><id:1><name:km>\n<type:zj><kmid:1><zjid:1>\n<type:zsd><kmid:1><zjid:1><id:1><require:0>\n";
    auto line = [](int tmid, int kmid, int zjid, int zsdid) {
        return "<type:tm><tmid:" + std::to_string(tmid) + "><kmid:" + std::to_string(kmid) + "><zjid:"
            + std::to_string(zjid) + "><zsdid:" + std::to_string(zsdid)
            + "><diff:0><disabled:1><jifen:1><zsddesc:><tmdesc:>\n";
    };
    std::string text = head + line(1001, 1, 1, 1) + line(1002, 1, 1, 1) + line(1, 1, 1, 1) + line(9001, 1, 1, 1)
        + line(1003, 5, 1, 1) + line(1004, 1, 3, 1) + line(1005, 1, 1, 9) + line(1002, 1, 1, 1);
    LoadCatalogue(text);
    EXPECT_EQ(g_questionList.size(), 8u) << "the records stay in the lists";
    Globals::saveTMStatus();
    EXPECT_EQ(Count("SELECT count(*) FROM tb_st_tm"), 2);
    EXPECT_EQ(Count("SELECT count(*) FROM tb_st_tm WHERE f_id IN (1001, 1002)"), 2);
    for (CTM* tm : g_questionList) {
        tm->m_nStatus = 2;
        tm->m_bChanged = 1;
        Globals::saveQuestionStatus(tm);
    }
    EXPECT_EQ(Count("SELECT count(*) FROM tb_st_tm"), 2);
    std::string log = plat::gbk_to_utf8(qxvtest::read_bytes(Globals::LogFilePath()));
    EXPECT_NE(log.find("question line 3 (tmid 1, "), std::string::npos) << log;

    // Flipped bits in a good catalogue: whatever comes of them, every stored row is a question
    // that exists, once per subject and number.
    std::string good = head;
    for (int id = 1001; id <= 1020; ++id)
        good += line(id, 1, 1, 1);
    uint32_t seed = 20261212;
    std::printf("catalogue bit flips: seed %u\n", seed);
    std::mt19937 random(seed);
    for (int round = 0; round < 150; ++round) {
        std::string flipped = good;
        for (int k = 0; k < 3; ++k) {
            size_t at = random() % flipped.size();
            flipped[at] = char(flipped[at] ^ (1 << (random() % 8)));
        }
        Globals::FreeCatalogue();
        g_pConnection->execute("delete from tb_st_tm");
        LoadCatalogue(flipped);
        Globals::saveTMStatus();
        db::Recordset rs(*g_pConnection, "SELECT f_kmid, f_id FROM tb_st_tm");
        std::set<std::pair<int, int>> seen;
        for (; !rs.eof(); rs.move_next()) {
            int kmid = *rs.get_int("f_kmid"), id = *rs.get_int("f_id");
            EXPECT_TRUE(id >= kFirstQuestion && id <= kLastQuestion) << "round " << round << " seed " << seed << ": " << id;
            EXPECT_TRUE(seen.insert({ kmid, id }).second) << "round " << round << " seed " << seed << ": " << id;
        }
        EXPECT_LE(seen.size(), 20u) << "round " << round << " seed " << seed;
    }
}

} // namespace persistence_test
