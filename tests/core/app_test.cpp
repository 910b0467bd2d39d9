/*
 * Runs the application object from start to exit on a program folder built in a temporary
 * directory. Hooks set by the tests take the place of the main window, the splash and the open
 * question, and do the loading and saving a real run would do. For a second start, a forked child
 * plays the running instance and answers on a socket in the page folder. Results are read from
 * what a run leaves: rows in oprecord.mdb, the session log and the message boxes. The application
 * folder, the connection and the catalogue are globals of the process, so the tests clear or
 * reopen them between runs.
 */
#include "core/CInstanceServer.h"
#include "core/CStudioApp.h"
#include "core/CTM.h"
#include "core/CTest.h"
#include "core/CVideo.h"
#include "core_fixture.h"
#include "db/ole_date.h"
#include "platform/base/clock.h"
#include "platform/controls/msgbox.h"

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace app_test {

// A second process of this same executable answering as a running instance would. Runs `serve`
// in a child and waits until it listens.
class ChildInstance {
public:
    // The child gets copies of what `serve` captures, so nothing it changes in memory reaches the
    // test; results have to travel through files. It reports through a pipe, and the constructor
    // returns once the ready byte or the end of the pipe arrives.
    explicit ChildInstance(std::function<void(int readyFd)> serve)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            // After serving, the child must leave through _exit. Returning would let it run the
            // rest of the test a second time, and a normal exit would flush buffers copied from
            // the parent.
            serve(fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        char c;
        // The parent has closed its own write end, so a child that gives up without writing ends
        // the pipe: read returns 0 and m_ready stays false instead of the test hanging.
        m_ready = ::read(fds[0], &c, 1) == 1;
        ::close(fds[0]);
    }
    // The child may still be waiting in its server, so it is killed outright and then reaped,
    // which leaves no zombie. The check on m_pid matters: kill with -1 would signal all processes
    // this user may signal.
    ~ChildInstance()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    // Meaningful after ready() is true; a failed start would turn -1 into 4294967295.
    uint32_t pid() const { return uint32_t(m_pid); }
    bool ready() const { return m_ready; }

private:
    // Stays -1 if the pipe could not be made, and is -1 as well if the fork failed.
    pid_t m_pid { -1 };
    bool m_ready { false };
};

// Sends the byte the ChildInstance constructor waits for. Call it after listening has begun, or
// the parent may connect too early. A failed write needs no handling here: the parent then sees
// the pipe end and ready() is false.
void Ready(int fd)
{
    char c = 'r';
    [[maybe_unused]] ssize_t n = ::write(fd, &c, 1);
}

// Starts each test with no known program folder and a virtual clock at a set second, so session
// ids and row times can be worked out exactly. Time advances when a test moves the clock.
class AppTest : public CoreTest {
protected:
    // The folder is cleared after the base class has run, so a value set there would not survive
    // into the test.
    void SetUp() override
    {
        CoreTest::SetUp();
        g_strAppDir.clear(); // the application finds its folder itself
        plat::use_virtual_clock(1367806272);
    }
    // The base class cleans up while the virtual clock is still in force; the real one then
    // returns so that later tests are not affected.
    void TearDown() override
    {
        CoreTest::TearDown();
        plat::use_real_clock();
    }
    // Writes the database template and a catalogue in GBK with a single question, 1001 in subject
    // 3, so tests can take g_questionList[0] without searching. A failed ASSERT in here leaves
    // this helper alone; the calling test goes on.
    void WriteProgramFolder()
    {
        std::filesystem::create_directories(dir / "dat/tmdb");
        ASSERT_TRUE(db::create_template_database(dir / "dat/tmdb/0001.dat"));
        qxvtest::write_bytes(dir / "dat/tmdb/0000.dat",
            plat::utf8_to_gbk("<type:km><id:3><name:图像处理>\n<type:zj><kmid:3><zjid:1>\n<type:zsd><kmid:3><zjid:1><id:1><require:1>\n"
                              "<type:tm><tmid:1001><kmid:3><zjid:1><zsdid:1><diff:0><disabled:1><jifen:1><zsddesc:><tmdesc:>\n"));
    }
    // Replaces the running instance's record through a connection of its own. All rows get f_id 0,
    // the later ones in the order given. The callers have opened and closed the global connection
    // once before, so the database is already in place.
    void SetRunningRecord(const db::Blob& bytes, const std::vector<db::Blob>& laterRows = {})
    {
        db::Connection conn;
        ASSERT_TRUE(conn.open(dir / "oprecord.mdb"));
        conn.execute("delete from tb_rawdata");
        conn.execute("insert into tb_rawdata(f_id,f_data) values(0,?)", { bytes });
        for (const auto& row : laterRows)
            conn.execute("insert into tb_rawdata(f_id,f_data) values(0,?)", { row });
    }
    // Four bytes, lowest first, whatever the machine's byte order: 0x01020304 gives { 4, 3, 2, 1
    // }, and 1 gives { 1, 0, 0, 0 }.
    static db::Blob PidBytes(uint32_t pid) { return { uint8_t(pid), uint8_t(pid >> 8), uint8_t(pid >> 16), uint8_t(pid >> 24) }; }
    // Holds both the session logs and the sockets of running instances.
    std::string PageFolder() { return dir / "pf_blue"; }
};

TEST_F(AppTest, ARunStartsLoadsAndEndsWithItsSessionRow)
{
    WriteProgramFolder();
    CStudioApp app;
    // Constructing the object is enough to make it the one AfxGetApp returns.
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(app.m_strUserId, "default");
    const char* argv[] = { "varnok", "--headless", "--root", dir.path().c_str() };
    ASSERT_TRUE(app.ParseCommandLine(4, argv));
    int splash = 0, windowRuns = 0;
    app.m_pfnEnableSplashScreen = [&](int on) { splash = on; };
    // Called from within InitInstance, so all of this is over before the checks that follow that
    // call.
    app.m_pfnRunMainWindow = [&] {
        ++windowRuns;
        // What the main window's initialisation and destruction do.
        app.SaveRunningWindow();
        EXPECT_EQ(Count("SELECT count(*) FROM tb_rawdata where f_id = 0"), 1);
        Globals::LoadKMFromXML();
        Globals::loadVideoStatus();
        Globals::loadTMStatus();
        Globals::loadTestStatus();
        // Set in memory with no save call here, so the row read from tb_st_tm below proves that
        // the run saves it on its way out.
        g_questionList[0]->m_nStatus = 2;
        // In milliseconds: one hour. It returns as m_timeEnd = start + 3600 and as 1/24 of a day
        // between f_start and f_end.
        plat::clock_detail::advance_to(3600 * 1000);
        app.ClearRunningWindow();
    };
    EXPECT_EQ(app.InitInstance(), 0);
    EXPECT_EQ(windowRuns, 1);
    EXPECT_EQ(splash, 1);
    EXPECT_EQ(g_strAppDir, dir.path());
    // No dat/video folder was made. The run without a database makes one and expects 0.
    EXPECT_EQ(g_bNoVideoFolder, 1);
    // Built through local_time, so the expected id is right in any time zone. tm_year counts from
    // 1900 and tm_mon from 0, hence the additions.
    std::tm start = plat::local_time(1367806272);
    char sid[64];
    std::snprintf(sid, sizeof sid, "qxv%04d%02d%02d-%02d%02d%02d", start.tm_year + 1900, start.tm_mon + 1, start.tm_mday,
        start.tm_hour, start.tm_min, start.tm_sec);
    EXPECT_EQ(app.m_strSessionId, sid);
    EXPECT_EQ(app.m_timeStart, 1367806272);
    EXPECT_TRUE(qxvtest::exists(dir / "oprecord.mdb"));

    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_TRUE(g_subjectList.empty());
    EXPECT_EQ(app.m_timeEnd, 1367806272 + 3600);
    db::Connection check;
    ASSERT_TRUE(check.open(dir / "oprecord.mdb"));
    db::Recordset login(check, "select * from tb_op_login");
    ASSERT_FALSE(login.eof());
    EXPECT_EQ(login.get_text("f_sessionid"), sid);
    EXPECT_EQ(login.get_int("f_kmid"), 3);
    EXPECT_EQ(login.get_text("f_userid"), "default");
    EXPECT_EQ(login.get_int("f_jifen"), 1);
    // The dates count in days, so the tolerance of 1e-9 is under a tenth of a millisecond.
    EXPECT_NEAR(*login.get_double("f_end") - *login.get_double("f_start"), 1.0 / 24, 1e-9);
    // Cuts the date out of the id: year at 3, month at 7, day at 9, so "qxv20240131-..." would
    // give "2024-01-31".
    EXPECT_EQ(db::format_ole_date(*login.get_double("f_start")).substr(0, 10),
        std::string(sid).substr(3, 4) + "-" + std::string(sid).substr(7, 2) + "-" + std::string(sid).substr(9, 2));
    db::Recordset states(check, "select * from tb_st_tm");
    ASSERT_FALSE(states.eof());
    EXPECT_EQ(states.get_int("f_status"), 2);
    // Exit closes the connection but keeps the object, so code that runs later must test is_open()
    // and not just the pointer.
    EXPECT_NE(g_pConnection, nullptr);
    EXPECT_FALSE(g_pConnection->is_open());

    // The session log starts with the lines written before the folder was known.
    auto lines = qxvtest::gbk_lines(qxvtest::read_bytes(dir / ("pf_blue/" + std::string(sid) + ".txt")));
    // The whole log in order: a line added to, removed from or moved within the start has to be
    // changed here too.
    std::vector<std::string> expected { "CStudioApp::CStudioApp exited ok!", "InitCommonControlsEx(&InitCtrls)!",
        "CWinApp::InitInstance()!", "AfxOleInit();!", "AfxEnableControlContainer()!", "SetRegistryKey(_T(qxv));",
        "GetModuleFileName(NULL,szExePath,MAX_PATH);", "Globals::OpenConnection()!", "isRunning()!",
        "CSplashWnd::EnableSplashScreen(TRUE)!" };
    EXPECT_EQ(lines, expected);
    // This is where the early lines would land if the path were built while the folder was still
    // empty.
    EXPECT_FALSE(qxvtest::exists("/pf_blue"));
}

// The start's test write in the page folder and the splash: the splash shows once the test file is
// written, without waiting for its sync, and the file is gone after the start; a folder that
// refuses the write (here a file size limit, as a full disk) is said before the splash, as before.
TEST_F(AppTest, TheSplashDoesNotWaitForTheFolderTestsSyncAndAFolderThatRefusesTheWriteIsSaidFirst)
{
    WriteProgramFolder();
    // rfind with position 0 matches at the start of the name alone, so this is a prefix test.
    auto testFiles = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(PageFolder()))
            if (entry.path().filename().string().rfind(".write-test-", 0) == 0)
                names.push_back(entry.path().filename().string());
        return names;
    };
    const std::string ours = ".write-test-" + std::to_string(::getpid());
    struct Case {
        const char* what;
        rlim_t sizeLimit; // while the start runs up to the splash
        bool said;        // the folder's box before the splash
    } cases[] = {
        { "a folder that takes files", RLIM_INFINITY, false },
        { "a folder that refuses the write", 4096, true },
    };
    // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, it lets the
    // write fail with EFBIG, which the program can then report.
    auto oldXfsz = ::signal(SIGXFSZ, SIG_IGN);
    for (const Case& c : cases) {
        plat::clear_message_box_log();
        CStudioApp app;
        const char* argv[] = { "varnok", "--headless", "--root", dir.path().c_str() };
        ASSERT_TRUE(app.ParseCommandLine(4, argv));
        struct rlimit none { RLIM_INFINITY, RLIM_INFINITY };
        // Just the soft limit is lowered. The hard one stays unlimited, because a process without
        // privileges could not raise it again.
        struct rlimit limited { c.sizeLimit, RLIM_INFINITY };
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        std::vector<std::string> atSplash;
        std::vector<std::string> boxesAtSplash;
        // Records the files and boxes as they are when the splash is due, then lifts the limit so
        // that the rest of the start can write normally.
        app.m_pfnShowSplashFirst = [&] {
            atSplash = testFiles();
            boxesAtSplash = Boxes();
            ::setrlimit(RLIMIT_FSIZE, &none);
        };
        app.m_pfnRunMainWindow = [] {};
        // The limit covers the whole process, so it is lifted once more after this call in case
        // the splash hook was not reached.
        EXPECT_EQ(app.InitInstance(), 0) << c.what;
        ::setrlimit(RLIMIT_FSIZE, &none);
        app.ExitInstance();
        if (c.said) {
            // ASSERT, because the next check reads the first box.
            ASSERT_EQ(boxesAtSplash.size(), 1u) << c.what;
            // The limit is on the size of a file (EFBIG), which is no full disk.
            EXPECT_NE(boxesAtSplash[0].find("程序文件夹“" + dir.path() + "”不能写入（文件已达到系统允许的大小上限）"),
                std::string::npos) << boxesAtSplash[0];
            EXPECT_TRUE(atSplash.empty()) << c.what;
        } else {
            EXPECT_TRUE(boxesAtSplash.empty()) << c.what << ": " << ::testing::PrintToString(boxesAtSplash);
            // Exactly one file, named with our own process id, is still there when the splash
            // shows: the start has not waited for its removal.
            EXPECT_EQ(atSplash, std::vector<std::string> { ours }) << c.what;
            EXPECT_TRUE(Boxes().empty()) << c.what << ": " << ::testing::PrintToString(Boxes());
        }
        // Checked after ExitInstance, in both cases: a test file left over would stay in the
        // learner's folder.
        EXPECT_TRUE(testFiles().empty()) << c.what;
    }
    ::signal(SIGXFSZ, oldXfsz);
}

// The clock set back during a run (by the learner, or by a time service): the run's row is as long
// as the run was, so it never ends before it starts.
TEST_F(AppTest, TheSessionRowIsAsLongAsTheRunWhenTheClockIsSetBack)
{
    WriteProgramFolder();
    CStudioApp app;
    const char* argv[] = { "varnok", "--headless", "--root", dir.path().c_str() };
    ASSERT_TRUE(app.ParseCommandLine(4, argv));
    app.m_pfnRunMainWindow = [&] {
        Globals::LoadKMFromXML();
        Globals::loadVideoStatus();
        Globals::loadTMStatus();
        Globals::loadTestStatus();
        app.RecordSession(); // the row from the start, kept current by every saved step
        // advance_to takes a point on the clock, not a step: 100 s here and 150 s below make a run
        // of 150 s.
        plat::clock_detail::advance_to(100 * 1000);
        g_questionList[0]->m_nStatus = 2;
        g_questionList[0]->m_bChanged = 1;
        Globals::saveQuestionStatus(g_questionList[0]);
        // An hour back, then the run goes on for 50 s.
        plat::set_virtual_wall_clock_offset(-3600);
        plat::clock_detail::advance_to(150 * 1000);
    };
    EXPECT_EQ(app.InitInstance(), 0);
    EXPECT_EQ(app.ExitInstance(), 0);
    // The wall clock now reads start - 3600 + 150, which is before the start. The end is expected
    // at start + 150, from the time that really passed.
    EXPECT_EQ(app.m_timeEnd, 1367806272 + 150);
    db::Connection check;
    ASSERT_TRUE(check.open(dir / "oprecord.mdb"));
    db::Recordset login(check, "select * from tb_op_login");
    ASSERT_FALSE(login.eof());
    // Days times 86400 gives seconds, so the tolerance is one millisecond.
    EXPECT_NEAR((*login.get_double("f_end") - *login.get_double("f_start")) * 86400, 150, 1e-3);
}

// Two runs of the program on one folder, the main window doing what its initialisation and
// destruction do: the second run opens the database the first one made (the template is gone by
// then), finds the states the first one saved, and each run adds its own session row. A question
// still open at the end has its state saved before it is deleted, and no operation row.
TEST_F(AppTest, TheNextRunOpensTheSameDatabaseAndLoadsWhatTheLastOneSaved)
{
    WriteProgramFolder();
    // Replaces the catalogue just written with one that adds a video and a test. The quotes in the
    // file name and description would break a statement that pasted them in unescaped.
    qxvtest::write_bytes(dir / "dat/tmdb/0000.dat",
        plat::utf8_to_gbk("<type:km><id:3><name:图像处理>\n<type:zj><kmid:3><zjid:1>\n<type:zsd><kmid:3><zjid:1><id:1><require:1>\n"
                          "<type:tm><tmid:1001><kmid:3><zjid:1><zsdid:1><diff:0><disabled:1><jifen:1><zsddesc:><tmdesc:>\n"
                          "<type:video><kmid:3><zjid:1><filename:it's.wmv><length:300><jifen:1><desc:'一'>\n"
                          "<type:test><kmid:3><testid:1><tmindex:1><tmid:1001>\n"));
    struct Seen {
        int status { 0 }, hasRow { 0 }, endPos { 0 }, score { 0 };
        // Stays -1 if the hook that deletes the question is not called, which tells that apart
        // from a call that found no saved row.
        int rowsWhenQuestionDeleted { -1 };
        std::vector<std::string> log;
    };
    // One run from constructor to exit. `seen` takes the states as loaded, before any change, so
    // the second call reports what the first one saved.
    auto run = [&](bool change) {
        Seen seen;
        g_strAppDir.clear(); // a new process knows no folder yet
        CStudioApp app;
        app.m_strRootDir = dir.path();
        app.m_pfnRunMainWindow = [&] {
            app.SaveRunningWindow();
            Globals::LoadKMFromXML();
            Globals::WriteLog("Globals::LoadKMFromXML();!");
            Globals::loadVideoStatus();
            Globals::loadTMStatus();
            Globals::loadTestStatus();
            ASSERT_EQ(g_questionList.size(), 1u);
            seen.status = g_questionList[0]->m_nStatus;
            seen.hasRow = g_questionList[0]->m_bHasRow;
            seen.endPos = g_pCurrentSubject->m_arrVideos[0]->m_nEndPos;
            seen.score = g_pCurrentSubject->m_arrTests[0]->m_nLastScore;
            if (change) {
                g_questionList[0]->m_nStatus = -1; // the question left open
                // Marks the state as changed; the video and the test below get the same mark along
                // with their new values.
                g_questionList[0]->m_bChanged = 1;
                g_pCurrentSubject->m_arrVideos[0]->m_nEndPos = 298;
                g_pCurrentSubject->m_arrVideos[0]->m_bChanged = 1;
                g_pCurrentSubject->m_arrTests[0]->m_nLastScore = 85;
                g_pCurrentSubject->m_arrTests[0]->m_bChanged = 1;
            }
            // Relative to now, because the second run goes on from the first one's clock. The
            // minute also gives the second run a different session id, as ids are made from the
            // second of the start.
            plat::clock_detail::advance_to(plat::now_ms() + 60 * 1000);
            app.ClearRunningWindow();
        };
        app.m_pfnDeleteLiveQuestion = [&] {
            // Counts at the moment of deletion, so it shows the order of the steps: the state has
            // to be in the table by then.
            seen.rowsWhenQuestionDeleted = Count("SELECT count(*) FROM tb_st_tm where f_status = -1");
        };
        app.InitInstance();
        app.ExitInstance();
        seen.log = qxvtest::gbk_lines(qxvtest::read_bytes(dir / ("pf_blue/" + app.m_strSessionId + ".txt")));
        return seen;
    };

    Seen first = run(true);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.hasRow, 0);
    // A test with no saved result loads as -1, which keeps it apart from a score of 0.
    EXPECT_EQ(first.score, -1);
    EXPECT_EQ(first.rowsWhenQuestionDeleted, 1); // saved before the live question went
    ASSERT_GE(first.log.size(), 9u);
    EXPECT_EQ(first.log[0], "CStudioApp::CStudioApp exited ok!");
    // The last line is the one the hook wrote itself, so the exit of a normal run adds nothing to
    // the log.
    EXPECT_EQ(first.log.back(), "Globals::LoadKMFromXML();!");

    // Without the template the second run has to use the existing oprecord.mdb; it could not make
    // a new one from it.
    std::filesystem::remove(dir / "dat/tmdb/0001.dat");
    Seen second = run(false);
    EXPECT_EQ(second.status, -1);
    EXPECT_EQ(second.hasRow, 1);
    EXPECT_EQ(second.endPos, 298);
    EXPECT_EQ(second.score, 85);
    EXPECT_EQ(std::count(second.log.begin(), second.log.end(), "打开题库oprecord.mdb失败"), 0);

    db::Connection check;
    ASSERT_TRUE(check.open(dir / "oprecord.mdb"));
    EXPECT_EQ(db::Recordset(check, "select count(*) as n from tb_op_login").get_int("n"), 2);
    // Two rows with two ids: the second run has neither replaced nor extended the first one's row.
    EXPECT_EQ(db::Recordset(check, "select count(distinct f_sessionid) as n from tb_op_login").get_int("n"), 2);
    EXPECT_EQ(db::Recordset(check, "select count(*) as n from tb_st_tm").get_int("n"), 1);
    // The doubled quote is SQL for a single one. A count of 1 shows that the name was stored
    // unharmed and that the second run added no duplicate.
    EXPECT_EQ(db::Recordset(check, "select count(*) as n from tb_st_video where f_filename = 'it''s.wmv'").get_int("n"), 1);
    EXPECT_TRUE(db::Recordset(check, "select * from tb_op_tm").empty());
    EXPECT_TRUE(db::Recordset(check, "select * from tb_rawdata").empty());
}

TEST_F(AppTest, ARunWithoutDatabaseOrCatalogueKeepsGoing)
{
    CStudioApp app;
    app.m_strRootDir = dir.path();
    bool ran = false;
    app.m_pfnRunMainWindow = [&] {
        ran = true;
        // There is no connection at this point, so saving the record has to cope with a null
        // g_pConnection.
        app.SaveRunningWindow();
        Globals::LoadKMFromXML();
    };
    std::filesystem::create_directories(dir / "dat/video");
    app.InitInstance();
    EXPECT_TRUE(ran);
    EXPECT_EQ(g_pConnection, nullptr);
    EXPECT_EQ(g_bNoVideoFolder, 0);
    app.ExitInstance();
    auto lines = qxvtest::gbk_lines(qxvtest::read_bytes(Globals::LogFilePath()));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "打开题库oprecord.mdb失败"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "0000.dat 无法打开"), lines.end());
    // A failed open must not leave an empty database behind, which the next start would find.
    EXPECT_FALSE(qxvtest::exists(dir / "oprecord.mdb"));
}

TEST_F(AppTest, RunningInstanceRecordsThatNameNoInstance)
{
    WriteProgramFolder();
    g_strAppDir = dir.path();
    Globals::OpenConnection();
    CStudioApp app;
    EXPECT_EQ(app.isRunning(), 0); // empty table
    Globals::CloseConnection();

    // A process that exists but is not this program, one that no longer exists, and ourselves.
    pid_t dead = ::fork();
    // The child ends at once and is reaped below. Until then it would be a zombie, and its id
    // would still belong to an existing process.
    if (dead == 0)
        ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    // Records that are not four bytes long hold no process id. The four-byte ones each fail in
    // another way, process 1 being alive but a different program.
    struct Case {
        const char* what;
        db::Blob bytes;
    } cases[] = {
        { "8 bytes", { 1, 0, 0, 0, 0, 0, 0, 0 } },
        { "0 bytes", {} },
        { "3 bytes", { 1, 2, 3 } },
        { "zero", PidBytes(0) },
        { "a process that ended", PidBytes(uint32_t(dead)) },
        { "another program", PidBytes(1) },
        { "this process", PidBytes(uint32_t(::getpid())) },
    };
    for (const auto& c : cases) {
        SetRunningRecord(c.bytes);
        Globals::OpenConnection();
        EXPECT_EQ(app.isRunning(), 0) << c.what;
        EXPECT_EQ(app.m_hRunningWnd, 0u) << c.what;
        Globals::CloseConnection();
    }
    // A stale or odd record is passed over in silence; the user gets no box for it.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(AppTest, ALiveInstanceIsAskedForItsTitleAndToShowItself)
{
    WriteProgramFolder();
    g_strAppDir = dir.path();
    Globals::OpenConnection();
    Globals::CloseConnection();
    // The show request is handled in the child process, so a file is how the test learns of it.
    std::string shownMarker = dir / "shown";
    struct Case {
        const char* what;
        // The product name has to end within the first 78 characters: 72 + 6 = 78 is found, 73 + 6
        // = 79 is not.
        std::string title;
        int expected;
        // Rows after the child's record. Those of 8 and 0 bytes are skipped, but a later one of
        // four bytes takes over, so process 1 is asked about instead of the child.
        std::vector<db::Blob> laterRows;
    } cases[] = {
        { "our title", "Varnok - Draventis6", 1, {} },
        { "product name far into a long title", std::string(72, 'x') + "Varnok", 1, {} },
        { "product name cut off", std::string(73, 'x') + "Varnok", 0, {} },
        { "another title", "Notepad", 0, {} },
        { "no title", "", 0, {} },
        { "later rows of other sizes name no instance", "Varnok", 1, { { 1, 2, 3, 4, 5, 6, 7, 8 }, {} } },
        { "a later 4-byte row counts", "Varnok", 0, { PidBytes(1) } },
    };
    for (const auto& c : cases) {
        std::filesystem::remove(shownMarker);
        ChildInstance child([&](int readyFd) {
            CInstanceServer server(PageFolder(), [&] { return c.title; },
                [&] { qxvtest::write_bytes(shownMarker, "shown"); });
            if (!server.Listen())
                return;
            Ready(readyFd);
            // A matching title brings a second request, the one to show itself. With another title
            // the query for it is the single request expected.
            server.Serve(c.expected ? 2 : 1);
        });
        ASSERT_TRUE(child.ready()) << c.what;
        SetRunningRecord(PidBytes(child.pid()), c.laterRows);
        Globals::OpenConnection();
        CStudioApp app;
        EXPECT_EQ(app.isRunning(), c.expected) << c.what;
        EXPECT_EQ(app.m_hRunningWnd, c.expected ? child.pid() : 0u) << c.what;
        EXPECT_EQ(qxvtest::exists(shownMarker), bool(c.expected)) << c.what;
        Globals::CloseConnection();
    }

    // A process of ours that takes the connection and says nothing.
    ChildInstance silent([&](int readyFd) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr {};
        addr.sun_family = AF_UNIX;
        std::string path = PageFolder() + "/" + CInstanceServer::SocketName(uint32_t(::getpid()));
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
        ::unlink(path.c_str());
        // bind fails on a path that already exists, hence the unlink before it. Once listen has
        // succeeded a connection can queue, so it is right to report ready before accept.
        if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0)
            return;
        Ready(readyFd);
        // Closes without a reply and then stays alive in pause, so the 0 below comes from the
        // missing answer and not from a missing process.
        int client = ::accept(fd, nullptr, nullptr);
        ::close(client);
        ::pause();
    });
    ASSERT_TRUE(silent.ready());
    SetRunningRecord(PidBytes(silent.pid()));
    Globals::OpenConnection();
    CStudioApp app;
    EXPECT_EQ(app.isRunning(), 0);
    Globals::CloseConnection();
}

// A second start finds the running instance by the lock it holds on the program folder, or by
// its record in the database (a folder that takes no locks), asks it to show itself and ends. Its
// lines go to the session log after those already there: a start in the same second as the
// running one has the same session id, and the running one's log is kept.
TEST_F(AppTest, ASecondInstanceEndsAtOnceAndAppendsToTheSessionLog)
{
    WriteProgramFolder();
    // The virtual clock stands still, so the application made in the loop gets this same second
    // and with it the same session id.
    std::tm start = plat::local_time(plat::unix_time());
    char sid[64];
    std::snprintf(sid, sizeof sid, "qxv%04d%02d%02d-%02d%02d%02d", start.tm_year + 1900, start.tm_mon + 1, start.tm_mday,
        start.tm_hour, start.tm_min, start.tm_sec);
    const std::vector<std::string> head { "CStudioApp::CStudioApp exited ok!", "InitCommonControlsEx(&InitCtrls)!",
        "CWinApp::InitInstance()!", "AfxOleInit();!", "AfxEnableControlContainer()!", "SetRegistryKey(_T(qxv));",
        "GetModuleFileName(NULL,szExePath,MAX_PATH);" };
    struct Case {
        const char* what;
        bool holdsFolder;
        std::vector<std::string> lines; // after the head
    } cases[] = {
        { "found by the folder's lock", true, {} },
        { "found by its record", false, { "Globals::OpenConnection()!" } },
    };
    for (const auto& c : cases) {
        std::string shown = dir / "shown";
        std::filesystem::remove(shown);
        ChildInstance first([&](int readyFd) {
            // Opened in the child after the fork, so the lock is the child's own. The descriptor
            // is left open and the lock lasts until the child is killed.
            int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            // LOCK_NB makes a lock already held fail at once. The child then returns without its
            // ready byte, and the ASSERT below reports it.
            if (c.holdsFolder && ::flock(folder, LOCK_EX | LOCK_NB) != 0)
                return;
            CInstanceServer server(PageFolder(), [] { return std::string("Varnok"); },
                [&] { qxvtest::write_bytes(shown, "shown"); });
            if (!server.Listen())
                return;
            Ready(readyFd);
            server.Serve(2);
        });
        ASSERT_TRUE(first.ready()) << c.what;
        g_strAppDir = dir.path();
        Globals::OpenConnection();
        Globals::CloseConnection();
        // The open and close above made sure the database exists; a new process would know no
        // folder yet.
        g_strAppDir.clear();
        // In the lock case the record names process 1, which is no instance, so the lock alone can
        // lead to the running one.
        SetRunningRecord(PidBytes(c.holdsFolder ? 1 : first.pid()));
        std::string log = PageFolder() + "/" + sid + ".txt";
        qxvtest::write_bytes(log, "the running instance's line\r\n");

        CStudioApp app;
        app.m_strRootDir = dir.path();
        bool ran = false;
        app.m_pfnRunMainWindow = [&] { ran = true; };
        EXPECT_EQ(app.InitInstance(), 0) << c.what;
        EXPECT_FALSE(ran) << c.what;
        EXPECT_TRUE(qxvtest::exists(shown)) << c.what;
        // Found by the lock, the start ends before any database is opened; found by the record, it
        // must have closed the connection again.
        EXPECT_TRUE(!g_pConnection || !g_pConnection->is_open()) << c.what;
        app.ExitInstance();
        EXPECT_EQ(app.m_strSessionId, sid);
        std::vector<std::string> expected { "the running instance's line" };
        expected.insert(expected.end(), head.begin(), head.end());
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        // The old line has to come first: a start that truncated the log would lose it.
        EXPECT_EQ(qxvtest::gbk_lines(qxvtest::read_bytes(log)), expected) << c.what;
        db::Connection check;
        ASSERT_TRUE(check.open(dir / "oprecord.mdb"));
        EXPECT_TRUE(db::Recordset(check, "select * from tb_op_login").empty()) << c.what;
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(AppTest, SavedRecordIsFoundByTheNextStartOfTheSameProcessImage)
{
    // The record the main window writes holds our process id in four bytes, and our own server
    // answers a title query over the page folder's socket.
    WriteProgramFolder();
    g_strAppDir = dir.path();
    Globals::OpenConnection();
    CStudioApp app;
    app.m_pfnGetMainWindowTitle = [] { return std::string("Varnok Draventis6"); };
    app.SaveRunningWindow();
    {
        // The inner block ends the recordset, so no read is in progress when the record is
        // replaced below.
        db::Recordset rs(*g_pConnection, "SELECT * FROM tb_rawdata where f_id = 0");
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(*rs.get_blob("f_data"), PidBytes(uint32_t(::getpid())));
    }
    std::string title;
    EXPECT_TRUE(CInstanceServer::QueryTitle(uint32_t(::getpid()), PageFolder(), title));
    EXPECT_EQ(title, "Varnok Draventis6");
    // Saving twice must leave one row, not two, since isRunning takes notice of later rows as
    // well.
    app.SaveRunningWindow(); // replaces the record
    EXPECT_EQ(Count("SELECT count(*) FROM tb_rawdata"), 1);
    app.ClearRunningWindow();
    EXPECT_EQ(Count("SELECT count(*) FROM tb_rawdata"), 0);
}

// A database the run may read but not write: the running instance's record cannot be written.
// The learner reads the file and the reason in Chinese, once; the engine's text is in the log.
TEST_F(AppTest, ARecordTheDatabaseRefusesIsSaidInChineseWithTheFile)
{
    WriteProgramFolder();
    g_strAppDir = dir.path();
    Globals::OpenConnection();
    // SQLite then refuses writes on this connection while reads still work; the file's own
    // permissions stay as they are.
    g_pConnection->execute("PRAGMA query_only = 1");
    CStudioApp app;
    app.SaveRunningWindow();
    // The second refusal must add no box: the count below is 1.
    app.SaveRunningWindow();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("“" + dir / "oprecord.mdb" + "”（文件不能写入）"), std::string::npos) << Boxes()[0];
    // "readonly" belongs to the engine's English message, which may appear in the log but not in
    // the box.
    EXPECT_EQ(Boxes()[0].find("readonly"), std::string::npos) << Boxes()[0];
    std::string log = plat::gbk_to_utf8(qxvtest::read_bytes(Globals::LogFilePath()));
    EXPECT_NE(log.find("readonly"), std::string::npos) << log;
}

TEST_F(AppTest, AltKeysGoToTheQuestionAfterTheSplash)
{
    CStudioApp app;
    EXPECT_EQ(app.PreTranslateMessage(0x0104, 'F'), 1); // no question: consumed anyway
    std::vector<uint32_t> hooked;
    bool splashUp = true;
    app.m_pfnQuestionKeyHook = [&](uint32_t vk) { hooked.push_back(vk); };
    // Takes one message of the three listed kinds, closes the splash and then lets everything
    // through. A result of true means the message goes no further.
    app.m_pfnSplashFilter = [&](uint32_t msg, plat::Hwnd) {
        if (!splashUp || (msg != 0x0100 && msg != 0x0104 && msg != 0x0201))
            return false;
        splashUp = false;
        return true;
    };
    EXPECT_EQ(app.PreTranslateMessage(0x0104, 'A'), 1); // closes the splash only
    EXPECT_TRUE(hooked.empty());
    EXPECT_EQ(app.PreTranslateMessage(0x0104, 'B'), 1);
    // 0x0100 is passed on with 0 and not given to the question hook; of the letters sent, 'B'
    // alone reaches it.
    EXPECT_EQ(app.PreTranslateMessage(0x0100, 'C'), 0);
    EXPECT_EQ(app.PreTranslateMessage(0x0200, 0), 0);
    EXPECT_EQ(hooked, std::vector<uint32_t> { 'B' });
}

TEST(AppCommandLine, Table)
{
    // A closing slash is dropped from the folder, except where the slash is the whole path. A
    // --root with no value or an empty one is refused and leaves the folder empty.
    struct Case {
        std::vector<const char*> args;
        bool ok;
        const char* root;
    } cases[] = {
        { { "varnok" }, true, "" },
        { { "varnok", "--root", "/data/x/" }, true, "/data/x" },
        { { "varnok", "--root=/d" }, true, "/d" },
        { { "varnok", "--headless", "--root", "/" }, true, "/" },
        { { "varnok", "--root" }, false, "" },
        { { "varnok", "--root", "" }, false, "" },
    };
    for (const auto& c : cases) {
        CStudioApp app;
        std::string error;
        EXPECT_EQ(app.ParseCommandLine(int(c.args.size()), c.args.data(), &error), c.ok) << c.args.size();
        EXPECT_EQ(app.m_strRootDir, c.root);
        // There is an error text exactly when the command line is refused.
        EXPECT_EQ(error.empty(), c.ok);
    }
}

} // namespace app_test
