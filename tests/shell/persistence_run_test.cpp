// The learner's work survives a run that ends without closing in order, and a database, disk or
// program folder that cannot be written is said once and never reported as recorded.
//
// The runs that are killed or limited happen in a child process: the exercise player on three
// click questions, driven by a seeded random stream of clicks and moves between questions. The
// child reports the statuses after every step through a pipe; the parent opens the database the
// child left and checks it.
#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "exam_fixture.h"

#include "db/handle.h"
#include "shell/ShellMessages.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace persistence_run_test {

using namespace shelltest;

const std::vector<int> kNumbers { 1001, 1002, 1003 };

// One run of the player, made public for a child process.
class PlayerRun : public ExerTest {
public:
    void TestBody() override { }
    void Start()
    {
        SetUp();
        WritePacks(kNumbers);
        OpenDatabase();
        OpenList();
        Play(kNumbers);
    }
    void Finish() { TearDown(); }
    const std::string& Folder() const { return dir.path(); }
    std::vector<std::string> ShownBoxes() const { return Boxes(); }
    plat::Driver& Drive() { return drv; }

    // One step of the stream: mostly accepted clicks, sometimes a move to another question.
    void Step(std::mt19937& random)
    {
        switch (random() % 8) {
        case 0:
            ClickPlayer("ButtonNext");
            break;
        case 1:
            ClickPlayer("ButtonPrev");
            break;
        case 2:
            ClickPlayer("ButtonRedo");
            break;
        default:
            if (g_pCurrentFrame)
                ClickFrame();
            break;
        }
        // A finished question stays on its last frame; the learner moves on.
        if (g_pCurrentQuestion && g_pCurrentQuestion->m_nCurFrame == g_pCurrentQuestion->m_nFrameCount)
            ClickPlayer(random() % 2 ? "ButtonNext" : "ButtonPrev");
    }
    static std::string Statuses()
    {
        std::string out;
        for (int n : kNumbers)
            out += " " + std::to_string(Record(n)->m_nStatus);
        return out;
    }
};

// A box's text on one line of the pipe.
std::string OneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

void Send(int fd, const std::string& line)
{
    std::string text = line + "\n";
    [[maybe_unused]] ssize_t n = ::write(fd, text.data(), text.size());
}

// Kills the process from inside the database engine, at the `target`-th step of its machine.
int s_progress = 0;
int s_progressTarget = 0;
int KillInsideTheDatabase(void*)
{
    if (++s_progress == s_progressTarget)
        ::raise(SIGKILL);
    return 0;
}

struct ChildOptions {
    uint32_t seed { 0 };
    int steps { 40 };
    int killAfterStep { -1 };  // kill once this step is reported
    int killAtDbStep { 0 };    // kill at this step of the database engine (0: never)
};

// The child: reports "dir", "session", then "step K s1001 s1002 s1003" after every step, and
// "dbsteps N" and the boxes shown at its end when it was not killed.
void PlayStream(int fd, const ChildOptions& o)
{
    PlayerRun run;
    run.Start();
    Send(fd, "dir " + run.Folder());
    Send(fd, "session " + AfxGetApp()->m_strSessionId);
    s_progress = 0;
    s_progressTarget = o.killAtDbStep;
    sqlite3_progress_handler(g_pConnection->handle()->db, 1, KillInsideTheDatabase, nullptr);
    std::mt19937 random(o.seed);
    for (int k = 1; k <= o.steps; ++k) {
        run.Step(random);
        Send(fd, "step " + std::to_string(k) + PlayerRun::Statuses());
        if (k == o.killAfterStep)
            ::raise(SIGKILL);
    }
    sqlite3_progress_handler(g_pConnection->handle()->db, 0, nullptr, nullptr);
    Send(fd, "dbsteps " + std::to_string(s_progress));
    for (const std::string& b : run.ShownBoxes())
        Send(fd, "box " + OneLine(b));
    run.Finish();
}

// What a child wrote, line by line ("dir", "session", "work", "step", "dbsteps", "box"), and how
// it ended.
struct ChildResult {
    int signal { 0 };
    int exitCode { -1 };
    std::string text;
    std::string dir;
    std::string session;
    std::string work;
    std::vector<std::vector<int>> steps; // statuses reported after each step, from step 1
    int dbSteps { 0 };
    std::vector<std::string> boxes;
    std::map<std::string, std::string> checks; // "check NAME VALUE" lines
};

// Runs body in a child process that writes its report to fd, and reads the report once the child
// has ended. The child ends when body returns, or on any exception (its reason reported as
// "error"): left to the test runner, it would go on with the rest of the suite.
ChildResult Spawn(const std::function<void(int fd)>& body)
{
    ChildResult r;
    int fds[2];
    if (::pipe(fds) != 0)
        return r;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        try {
            body(fds[1]);
        } catch (const std::exception& e) {
            Send(fds[1], std::string("error ") + e.what());
            ::_exit(5);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        r.text.append(buf, size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        r.signal = WTERMSIG(status);
    if (WIFEXITED(status))
        r.exitCode = WEXITSTATUS(status);
    std::istringstream in(r.text);
    for (std::string line; std::getline(in, line);) {
        std::string kind = line.substr(0, line.find(' '));
        std::string value = kind.size() < line.size() ? line.substr(kind.size() + 1) : "";
        if (kind == "dir")
            r.dir = value;
        else if (kind == "session")
            r.session = value;
        else if (kind == "work")
            r.work = value;
        else if (kind == "dbsteps")
            r.dbSteps = std::atoi(value.c_str());
        else if (kind == "box")
            r.boxes.push_back(value);
        else if (kind == "check") {
            size_t space = value.find(' ');
            r.checks[value.substr(0, space)] = space == std::string::npos ? "" : value.substr(space + 1);
        }
        else if (kind == "step") {
            std::istringstream words(value);
            int k = 0;
            words >> k;
            std::vector<int> statuses;
            for (int s; words >> s;)
                statuses.push_back(s);
            if (statuses.size() == kNumbers.size())
                r.steps.push_back(statuses);
        }
    }
    return r;
}

ChildResult Spawn(const ChildOptions& o)
{
    return Spawn([&](int fd) { PlayStream(fd, o); });
}

// What a killed run left: the database is whole, the session row is there, and each question's
// stored status is one the run had reached.
struct Left {
    std::string integrity;
    int sessions { 0 };
    std::vector<int> statuses; // 0 for a question without a row
};

Left Inspect(const ChildResult& r)
{
    Left left;
    db::Connection c;
    if (!c.open(r.dir + "/oprecord.mdb"))
        return left;
    db::Recordset check(c, "PRAGMA integrity_check");
    left.integrity = check.eof() ? "" : check.get_text(check.column_name(0)).value_or("");
    db::Recordset login(c, "SELECT count(*) AS n FROM tb_op_login WHERE f_sessionid = ?", { r.session });
    left.sessions = int(login.get_int("n").value_or(0));
    for (int n : kNumbers) {
        db::Recordset rs(c, "SELECT f_status FROM tb_st_tm WHERE f_id = ?", { n });
        left.statuses.push_back(rs.eof() ? 0 : int(rs.get_int("f_status").value_or(0)));
    }
    return left;
}

uint32_t BaseSeed()
{
    const char* env = std::getenv("QXV_KILL_SEED");
    return env ? uint32_t(std::strtoul(env, nullptr, 10)) : 1409u;
}

// kill -9 after a step or in the middle of a database write, at seeded moments: every status the
// learner reached before the kill is stored, the session row is there, and the file is whole.
TEST(KilledRun, KeepsEveryStatusAndTheSessionRow)
{
    GeneratedFolder(); // made before the fork, once
    uint32_t seed = BaseSeed();
    std::printf("kill runs: seed %u (QXV_KILL_SEED to repeat)\n", seed);
    // The whole stream once, not killed: the statuses after every step and the engine's steps.
    ChildOptions whole { seed, 40, -1, 0 };
    ChildResult reference = Spawn(whole);
    ASSERT_EQ(reference.exitCode, 0) << "seed " << seed;
    ASSERT_EQ(int(reference.steps.size()), whole.steps);
    ASSERT_GT(reference.dbSteps, 0);
    std::filesystem::remove_all(reference.dir);
    // The stream must reach finished and started questions for the test to mean something.
    bool finished = false;
    for (const auto& s : reference.steps)
        finished = finished || std::count(s.begin(), s.end(), 2) > 0;
    ASSERT_TRUE(finished) << "seed " << seed << " finishes no question";

    std::mt19937 random(seed);
    for (int round = 0; round < 12; ++round) {
        ChildOptions o = whole;
        bool inWrite = round % 2 == 1;
        if (inWrite)
            o.killAtDbStep = 1 + int(random() % uint32_t(reference.dbSteps));
        else
            o.killAfterStep = 1 + int(random() % uint32_t(whole.steps));
        std::string what = "seed " + std::to_string(seed) + ", round " + std::to_string(round)
            + (inWrite ? ", killed at database step " + std::to_string(o.killAtDbStep)
                       : ", killed after step " + std::to_string(o.killAfterStep));
        ChildResult r = Spawn(o);
        ASSERT_EQ(r.signal, SIGKILL) << what;
        ASSERT_FALSE(r.dir.empty()) << what;
        Left left = Inspect(r);
        EXPECT_EQ(left.integrity, "ok") << what;
        EXPECT_EQ(left.sessions, 1) << what;
        size_t done = r.steps.size(); // steps completed before the kill
        ASSERT_LE(done, reference.steps.size()) << what;
        // Before the first step the player has opened question 1 (frame 1: started).
        std::vector<int> before = done ? reference.steps[done - 1] : std::vector<int> { -1, 0, 0 };
        std::vector<int> during = done < reference.steps.size() ? reference.steps[done] : before;
        for (size_t i = 0; i < kNumbers.size(); ++i) {
            int stored = left.statuses[i];
            if (inWrite)
                EXPECT_TRUE(stored == before[i] || stored == during[i])
                    << what << ": question " << kNumbers[i] << " stored " << stored << ", reached " << before[i]
                    << " then " << during[i];
            else
                EXPECT_EQ(stored, before[i]) << what << ": question " << kNumbers[i];
        }
        std::filesystem::remove_all(r.dir);
    }
}

// A full disk (a file size limit of the process, the signal ignored as a full disk sends none):
// the first failed write is said once, with the file and what is kept; no later failure says it
// again, and nothing is counted as stored that was not.
TEST(LimitedRun, AFullDiskIsSaidOnce)
{
    GeneratedFolder(); // made before the fork, once
    ChildOptions o { BaseSeed(), 30, -1, 0 };
    // The limit comes after the start, from the child's first step on.
    ChildResult limited = Spawn([&](int fd) {
        PlayerRun run;
        run.Start();
        Send(fd, "dir " + run.Folder());
        int rowsBefore = 0;
        {
            db::Recordset rs(*g_pConnection, "SELECT count(*) AS n FROM tb_op_tm_detail");
            rowsBefore = int(rs.get_int("n").value_or(0));
        }
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit { 1, RLIM_INFINITY };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::mt19937 random(o.seed);
        for (int k = 0; k < o.steps; ++k)
            run.Step(random);
        struct rlimit none { RLIM_INFINITY, RLIM_INFINITY };
        ::setrlimit(RLIMIT_FSIZE, &none);
        {
            db::Recordset rs(*g_pConnection, "SELECT count(*) AS n FROM tb_op_tm_detail");
            Send(fd, "dbsteps " + std::to_string(int(rs.get_int("n").value_or(0)) - rowsBefore));
        }
        for (const std::string& b : run.ShownBoxes())
            Send(fd, "box " + OneLine(b));
        run.Finish();
    });
    ASSERT_EQ(limited.exitCode, 0) << limited.text;
    std::vector<std::string> full;
    for (const std::string& b : limited.boxes)
        if (b.find("学习记录") != std::string::npos)
            full.push_back(b);
    ASSERT_EQ(full.size(), 1u) << ::testing::PrintToString(limited.boxes);
    EXPECT_NE(full[0].find(limited.dir + "/oprecord.mdb"), std::string::npos) << full[0];
    EXPECT_EQ(limited.dbSteps, 0) << "no method row can have been written";
    std::filesystem::remove_all(limited.dir);
}

// Gives a program folder and everything in it the modes of an installation the user may only
// read, or back those of one the user owns (the folder itself closed last and opened first, so
// that its entries can still be reached).
void SetReadOnly(const std::string& folder, bool readOnly)
{
    if (!readOnly)
        ::chmod(folder.c_str(), 0755);
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder))
        ::chmod(entry.path().c_str(), entry.is_directory() ? (readOnly ? 0555 : 0755) : (readOnly ? 0444 : 0644));
    if (readOnly)
        ::chmod(folder.c_str(), 0555);
}

// `body` in a child process that runs as an ordinary user when this one is root (root writes
// anywhere), without a runtime folder of its own.
ChildResult SpawnAsAnOrdinaryUser(const std::function<void(int fd)>& body)
{
    // The generated folder is made before the fork, once; the unprivileged child must be able to
    // read it (a folder made by this process alone is private to its owner).
    if (::geteuid() == 0)
        ::chmod(GeneratedFolder().c_str(), 0755);
    return Spawn([&](int fd) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(4);
        ::unsetenv("XDG_RUNTIME_DIR");
        body(fd);
    });
}

// The next run's start on the program folder, as the application starts it.
void StartOnTheFolder()
{
    Globals::ResetRun();
    ProgramFolder::Check();
    Globals::OpenConnection();
}

// A program folder the user cannot write to: said once at the start with where the working files
// go and that nothing is stored; questions open and are worked from there (no box per question).
// Run as an ordinary user (root writes anywhere).
TEST(LimitedRun, AReadOnlyProgramFolderIsSaidOnceAndQuestionsStillOpen)
{
    ChildResult r = SpawnAsAnOrdinaryUser([](int fd) {
        PlayerRun run;
        run.Start();
        Send(fd, "dir " + run.Folder());
        // The folder as an installation the user may only read.
        SetReadOnly(run.Folder(), true);
        plat::clear_message_box_log();
        // The next run's start on that folder.
        Globals::CloseConnection();
        StartOnTheFolder();
        Send(fd, "work " + ProgramFolder::WorkFilePath(".course.dat"));
        std::mt19937 random(BaseSeed());
        int framesSeen = 0;
        for (int k = 0; k < 30; ++k) {
            run.Step(random);
            framesSeen += g_pCurrentFrame ? 1 : 0;
        }
        Send(fd, "dbsteps " + std::to_string(framesSeen));
        for (const std::string& b : run.ShownBoxes())
            Send(fd, "box " + OneLine(b));
        SetReadOnly(run.Folder(), false);
        run.Finish();
    });
    ASSERT_EQ(r.exitCode, 0) << r.text;
    const std::string& dir = r.dir;
    const std::string& work = r.work;
    const int framesSeen = r.dbSteps;
    const std::vector<std::string>& boxes = r.boxes;
    std::filesystem::remove_all(dir);
    auto count = [&](const char* part) {
        return std::count_if(boxes.begin(), boxes.end(), [&](const std::string& b) { return b.find(part) != std::string::npos; });
    };
    EXPECT_EQ(count("程序文件夹"), 1) << ::testing::PrintToString(boxes);
    EXPECT_NE(boxes.empty() ? std::string::npos : boxes[0].find(dir), std::string::npos) << ::testing::PrintToString(boxes);
    // The database cannot be written there either (its journal needs the folder): the one box
    // says so, and no second box about the database follows.
    EXPECT_NE(boxes.empty() ? std::string::npos : boxes[0].find("oprecord.mdb"), std::string::npos);
    EXPECT_EQ(count("学习记录无法写入"), 0) << ::testing::PrintToString(boxes);
    // No file the questions need failed: no "创建…失败" and no "文件创建失败!" (the other boxes are the
    // stream's own: the list's ends, and clicks on a last frame without hint lines).
    EXPECT_EQ(count("失败"), 0) << ::testing::PrintToString(boxes);
    std::string mine = "/tmp/varnok-" + std::to_string(::geteuid() == 0 ? 65534 : ::geteuid()) + "/pages-";
    EXPECT_EQ(work.rfind(mine, 0), 0u) << work;
    EXPECT_EQ(std::filesystem::path(work).filename(), ".course.dat") << work;
    EXPECT_EQ(framesSeen, 30) << "every step had a question frame on screen";
}

// Two program folders the user cannot write, run at the same time, both fall back to the user's
// private folder: their working files (a question's script is removed and written again with
// each question) and the instance's socket must not be the same files.
TEST(LimitedRun, TwoReadOnlyProgramFoldersKeepTheirWorkingFilesApart)
{
    ChildResult r = SpawnAsAnOrdinaryUser([](int fd) {
        std::string saved = g_strAppDir;
        for (const char* name : { "a", "b" }) {
            std::string folder = (std::filesystem::temp_directory_path() / ("qxv-two-XXXXXX")).string();
            if (!::mkdtemp(folder.data()))
                return;
            std::filesystem::create_directories(folder + "/" + g_strPageStyle);
            SetReadOnly(folder, true);
            g_strAppDir = folder;
            Globals::ResetRun();
            ProgramFolder::Check();
            Send(fd, std::string("check ") + name + "-script " + ProgramFolder::WorkFilePath(".course.dat"));
            Send(fd, std::string("check ") + name + "-folder " + ProgramFolder::WorkFolder());
            SetReadOnly(folder, false);
            std::filesystem::remove_all(folder);
        }
        g_strAppDir = saved;
        Globals::ResetRun();
    });
    ASSERT_EQ(r.exitCode, 0) << r.text;
    std::string mine = "/tmp/varnok-" + std::to_string(::geteuid() == 0 ? 65534 : ::geteuid()) + "/pages-";
    for (const char* key : { "a-script", "b-script", "a-folder", "b-folder" })
        EXPECT_EQ(r.checks[key].rfind(mine, 0), 0u) << key << ": " << r.checks[key];
    EXPECT_NE(r.checks["a-script"], r.checks["b-script"]);
    EXPECT_NE(r.checks["a-folder"], r.checks["b-folder"]);
}

// The main window started on a program folder that cannot take files, then the home page and
// what runs from it: practice from the toolbar's list (the two frames that take a click) and an
// exam from the paper list. Each finding goes to the parent as a "check" line, the boxes as "box".
class LimitedFolderRun : public ExamTest {
public:
    void TestBody() override { }

protected:
    void StartAndWalk(int fd)
    {
        plat::clear_message_box_log();
        // The start of a run on that folder, as the application starts it.
        StartOnTheFolder();
        StartMain();
        std::vector<std::string> ids;
        for (html::Element* el : main->GetPage().document().find_by_tag("input"))
            if (const std::string* id = el->attr("id"))
                ids.push_back(*id);
        Send(fd, "check toolbar " + std::to_string(ids.size()));
        Send(fd, "check home " + main->GetCurrentUrl());
        Send(fd, "check log " + std::to_string(qxvtest::read_bytes(Globals::LogFilePath()).size()) + " " + Globals::LogFilePath());
        ASSERT_TRUE(main->GetPage().click_id("ButtonExer"));
        drv.run();
        Send(fd, "check list " + std::to_string(Visible(main->m_pExerDlg) ? PageRows().size() : 0));
        Play(kNumbers);
        int frames = 0;
        for (int k = 0; k < 2; ++k) {
            frames += g_pCurrentFrame ? 1 : 0;
            if (g_pCurrentFrame)
                ClickFrame();
        }
        Send(fd, "check practice " + std::to_string(frames));
        main->ShowOnlyPane(nullptr);
        CTest* paper = AddPaper(kNumbers);
        StartQuick(paper);
        Send(fd, "check exam " + std::to_string(LiveNumber()));
        for (const std::string& b : Boxes())
            Send(fd, "box " + OneLine(b));
    }
};

// What the parent expects of a LimitedFolderRun whose files went to `work` (the user's private
// folder): one box, holding each of `parts`; the home page with `toolbar` buttons written there,
// the session log there, and practice and the exam running.
void ExpectTheActivitiesRan(const ChildResult& r, const std::string& work, const std::vector<std::string>& parts, const char* toolbar)
{
    auto check = [&r](const char* name) {
        auto it = r.checks.find(name);
        return it == r.checks.end() ? std::string() : it->second;
    };
    ASSERT_EQ(r.boxes.size(), 1u) << ::testing::PrintToString(r.boxes);
    for (const std::string& part : parts)
        EXPECT_NE(r.boxes[0].find(part), std::string::npos) << part << ": " << r.boxes[0];
    EXPECT_EQ(check("toolbar"), toolbar) << "the home page and its toolbar";
    EXPECT_EQ(check("home").rfind(work + "pages-", 0), 0u) << check("home");
    EXPECT_EQ(check("log").find(" " + work + "pages-"), check("log").find(' ')) << check("log");
    EXPECT_NE(check("log").substr(0, 2), "0 ") << "the session log is written";
    EXPECT_NE(check("list"), "0");
    EXPECT_EQ(check("practice"), "2");
    EXPECT_EQ(check("exam"), "1001");
}

// The main window on a program folder the user may only read (one that holds a database): the
// first box says where the pages, log and working files go and what cannot be saved, and it stays
// the only box; the home page comes up with its toolbar, and practice and an exam run from it.
class ReadOnlyRun : public LimitedFolderRun {
public:
    void Run(int fd)
    {
        SetUp();
        WritePacks(kNumbers);
        OpenDatabase();
        Globals::CloseConnection();
        Send(fd, "dir " + dir.path());
        SetReadOnly(dir.path(), true);
        StartAndWalk(fd);
        SetReadOnly(dir.path(), false);
        TearDown();
    }
};

TEST(LimitedRun, AReadOnlyProgramFolderShowsTheHomePageAndEveryActivityRuns)
{
    ChildResult r = SpawnAsAnOrdinaryUser([](int fd) {
        ReadOnlyRun run;
        run.Run(fd);
    });
    ASSERT_EQ(r.exitCode, 0) << r.text;
    std::filesystem::remove_all(r.dir);
    std::string work = "/tmp/varnok-" + std::to_string(::geteuid() == 0 ? 65534 : ::geteuid()) + "/";
    ExpectTheActivitiesRan(r, work, { "程序文件夹", "oprecord.mdb", "生成的页面和学习日志改放在“" + work + "pages-" }, "7");
}

// Puts a small memory file system of its own over `folder`, seen by this process only: a private
// mount namespace (as root), or a user namespace of one's own that keeps this user's id. For a
// child process (a user namespace wants a single thread). Empty, or why it cannot.
std::string MountSmallDisk(const std::string& folder, size_t bytes)
{
    if (::unshare(CLONE_NEWNS) != 0) {
        uid_t uid = ::geteuid();
        gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("no mount namespace: ") + std::strerror(errno);
        auto put = [](const char* file, const std::string& text) {
            int fd = ::open(file, O_WRONLY);
            bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
            if (fd >= 0)
                ::close(fd);
            return ok;
        };
        if (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1")
            || !put("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
            return "no id map in the user namespace";
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("mounts cannot be made private: ") + std::strerror(errno);
    std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("qxv-small-disk", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        return std::string("no memory file system: ") + std::strerror(errno);
    return std::string();
}

// Fills the file system of `folder` to the last byte with a file of its own.
void FillDisk(const std::string& folder)
{
    int fd = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    static const char block[65536] = {};
    for (size_t size = sizeof block; size > 0; size /= 2)
        while (::write(fd, block, size) == ssize_t(size)) { }
    ::close(fd);
    struct statvfs st {};
    ASSERT_EQ(::statvfs(folder.c_str(), &st), 0);
    ASSERT_EQ(st.f_bavail, 0u) << "the disk is full";
}

// A run on a program folder on a small disk of its own (MountSmallDisk), its packs and database
// made and the database closed again; false, the parent told to skip, when the disk cannot be had.
class SmallDiskRun : public LimitedFolderRun {
protected:
    bool PrepareFolder(int fd)
    {
        if (std::string why = MountSmallDisk(dir.path(), 48u << 20); !why.empty()) {
            Send(fd, "skip " + why);
            return false;
        }
        SetUp();
        WritePacks(kNumbers);
        OpenDatabase();
        Globals::CloseConnection();
        return true;
    }
};

// Runs a SmallDiskRun of type R in a child process, the program folder made before the fork.
template <class R>
ChildResult SpawnSmallDiskRun()
{
    GeneratedFolder();
    return Spawn([](int fd) {
        R run;
        run.Run(fd);
    });
}

// The child could not have what the test needs, and said why.
bool Skipped(const ChildResult& r)
{
    return r.text.rfind("skip ", 0) == 0;
}

// The main window started on a program folder whose disk is full (the last run left its database
// in write-ahead-log mode, as a killed run does): one box names the database and says the disk is
// full, and the home page, practice and an exam all work from the user's private folder.
class FullDiskRun : public SmallDiskRun {
public:
    void Run(int fd)
    {
        if (!PrepareFolder(fd))
            return;
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open((dir / "oprecord.mdb").c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        Send(fd, "dir " + dir.path());
        FillDisk(dir.path());
        StartAndWalk(fd);
        TearDown();
    }
};

TEST(LimitedRun, AFullDiskAtTheStartShowsTheHomePageAndSaysTheDiskIsFull)
{
    ChildResult r = SpawnSmallDiskRun<FullDiskRun>();
    if (Skipped(r))
        GTEST_SKIP() << r.text;
    ASSERT_EQ(r.exitCode, 0) << r.text;
    std::filesystem::remove_all(r.dir);
    // The database cannot open (its side files cannot be made): no report button.
    ExpectTheActivitiesRan(r, "/tmp/varnok-" + std::to_string(::geteuid()) + "/",
        { "磁盘空间已满", "“" + r.dir + "/oprecord.mdb”", "生成的页面和学习日志改放在" }, "6");
    if (!r.boxes.empty()) {
        EXPECT_EQ(r.boxes[0].find("损坏"), std::string::npos) << r.boxes[0];
    }
}

// Leaves the database in its write-ahead log as a run killed after a sync does: the log and its
// index beside the file, the log started over in room already taken from the disk, and free pages
// in the file for new rows (a large row written and deleted).
void LeaveTheLogOfAKilledRun(const std::string& database)
{
    pid_t pid = ::fork();
    if (pid == 0) {
        sqlite3* db = nullptr;
        std::string blob(2u << 20, 'b');
        sqlite3_stmt* insert = nullptr;
        bool ok = sqlite3_open(database.c_str(), &db) == SQLITE_OK
            && sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK
            && sqlite3_prepare_v2(db, "insert into tb_videodata(f_filename,f_video) values('x',?)", -1, &insert, nullptr) == SQLITE_OK
            && sqlite3_bind_blob(insert, 1, blob.data(), int(blob.size()), SQLITE_STATIC) == SQLITE_OK
            && sqlite3_step(insert) == SQLITE_DONE && sqlite3_finalize(insert) == SQLITE_OK
            && sqlite3_exec(db, "PRAGMA wal_checkpoint", nullptr, nullptr, nullptr) == SQLITE_OK
            && sqlite3_exec(db, "delete from tb_videodata", nullptr, nullptr, nullptr) == SQLITE_OK
            && sqlite3_exec(db, "PRAGMA wal_checkpoint", nullptr, nullptr, nullptr) == SQLITE_OK
            // The next commit starts the log over at its beginning, as the program's own sync does.
            && sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr) == SQLITE_OK;
        ::_exit(ok ? 0 : 1); // no close: the log and its index stay, as after a kill
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(std::filesystem::exists(database + "-wal"));
    ASSERT_TRUE(std::filesystem::exists(database + "-shm"));
}

// The main window started on a full disk with the write-ahead log a killed run left: the database
// takes every row of the run in the log's room, so the one box says where the pages and the log
// go and what cannot be saved (the settings), and nothing about the learner's records.
class FullDiskWithTheLogRun : public SmallDiskRun {
public:
    void Run(int fd)
    {
        if (!PrepareFolder(fd))
            return;
        LeaveTheLogOfAKilledRun(dir / "oprecord.mdb");
        Send(fd, "dir " + dir.path());
        Send(fd, "session " + app->m_strSessionId);
        FillDisk(dir.path());
        StartAndWalk(fd);
        std::string log = plat::gbk_to_utf8(qxvtest::read_bytes(Globals::LogFilePath()));
        Send(fd, std::string("check failed-writes ") + (log.find("SQL failed") != std::string::npos ? "yes" : "no"));
        // What the run left, out of the small disk for the parent.
        std::string kept = (std::filesystem::temp_directory_path() / "qxv-full-disk-XXXXXX").string();
        ASSERT_NE(::mkdtemp(kept.data()), nullptr);
        for (const char* name : { "oprecord.mdb", "oprecord.mdb-wal" })
            std::filesystem::copy_file(dir / name, kept + "/" + name);
        Send(fd, "dir " + kept);
        TearDown();
    }
};

TEST(LimitedRun, AFullDiskWithTheLogOfAKilledRunSavesEveryRowAndSaysNoFalseLoss)
{
    ChildResult r = SpawnSmallDiskRun<FullDiskWithTheLogRun>();
    if (Skipped(r))
        GTEST_SKIP() << r.text;
    ASSERT_EQ(r.exitCode, 0) << r.text;
    std::string work = "/tmp/varnok-" + std::to_string(::geteuid()) + "/";
    ExpectTheActivitiesRan(r, work, { "磁盘空间已满", "生成的页面和学习日志改放在“" + work + "pages-", "设置（cfg.ini）不能保存" }, "7");
    for (const std::string& box : r.boxes)
        EXPECT_EQ(box.find("学习记录"), std::string::npos) << box;
    EXPECT_EQ(r.checks["failed-writes"], "no");
    Left left = Inspect(r);
    EXPECT_EQ(left.integrity, "ok");
    EXPECT_EQ(left.sessions, 1);
    EXPECT_NE(left.statuses, std::vector<int>(kNumbers.size(), 0)) << "the practice's statuses are stored";
    std::filesystem::remove_all(r.dir);
}

// The disk fills up during a session, which then goes on and is stopped (a logout): every step
// is still recorded (the log's space is reused), the close says nothing is lost because nothing
// is, and no box of the close waits for the learner.
TEST(LimitedRun, ADiskThatFillsDuringASessionLosesNothingAndTheStopWaitsForNoBox)
{
    GeneratedFolder(); // made before the fork, once
    ChildResult r = Spawn([](int fd) {
        PlayerRun run;
        if (std::string why = MountSmallDisk(run.Folder(), 48u << 20); !why.empty()) {
            Send(fd, "skip " + why);
            return;
        }
        run.Start();
        Send(fd, "dir " + run.Folder());
        Send(fd, "session " + AfxGetApp()->m_strSessionId);
        FillDisk(run.Folder());
        std::mt19937 random(BaseSeed());
        for (int k = 1; k <= 30; ++k) {
            run.Step(random);
            Send(fd, "step " + std::to_string(k) + PlayerRun::Statuses());
        }
        // A stop, then the application's end, where a box would be a window that waits.
        plat::post_message(AfxGetMainWnd()->hwnd(), WM_STOP_RUN);
        run.Drive().run();
        auto saved = plat::set_message_box_display(plat::MessageBoxDisplay::Window);
        AfxGetApp()->ExitInstance();
        plat::set_message_box_display(saved);
        for (const std::string& b : run.ShownBoxes())
            Send(fd, "box " + OneLine(b));
        Send(fd, "check stopping " + std::string(plat::message_boxes_declined() ? "declined" : "asked"));
        // What the run left, out of the small disk (which goes with this process) for the parent.
        std::string kept = (std::filesystem::temp_directory_path() / "qxv-full-disk-XXXXXX").string();
        ASSERT_NE(::mkdtemp(kept.data()), nullptr);
        for (const char* name : { "oprecord.mdb", "oprecord.mdb-wal" })
            if (std::filesystem::exists(run.Folder() + "/" + name))
                std::filesystem::copy_file(run.Folder() + "/" + name, kept + "/" + name);
        Send(fd, "dir " + kept);
        run.Finish();
    });
    if (Skipped(r))
        GTEST_SKIP() << r.text;
    ASSERT_EQ(r.exitCode, 0) << r.text;
    std::vector<std::string> lost;
    for (const std::string& b : r.boxes)
        if (b.find("学习记录") != std::string::npos)
            lost.push_back(b);
    EXPECT_TRUE(lost.empty()) << ::testing::PrintToString(lost);
    EXPECT_EQ(r.checks["stopping"], "declined");
    ASSERT_EQ(r.steps.size(), 30u);
    Left left = Inspect(r);
    EXPECT_EQ(left.integrity, "ok");
    EXPECT_EQ(left.sessions, 1);
    EXPECT_EQ(left.statuses, r.steps.back());
    std::filesystem::remove_all(r.dir);
}

// The real program beside the test program; empty when it is not there.
std::string ProgramBeside()
{
    char self[4096] = {};
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return std::string();
    std::string program = std::filesystem::path(self).parent_path() / "varnok";
    return std::filesystem::exists(program) ? program : std::string();
}

// A program folder for the real program: pages, catalogue, template and shared pictures.
void MakeProgramFolder(const qxvtest::TempDir& dir)
{
    CopyPagesAndCatalogue(dir);
    std::filesystem::create_directory_symlink(GeneratedFolder() + "/dat/common", dir / "dat/common");
}

pid_t StartProgram(const std::string& program, const std::string& folder)
{
    pid_t pid = ::fork();
    if (pid == 0) {
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl(program.c_str(), program.c_str(), "--root", folder.c_str(), "--headless", nullptr);
        ::_exit(127);
    }
    return pid;
}

// The program itself, started headless on a program folder and killed (kill -9) once its start is
// done: the run's session row is already in the database, which is whole, and a second run killed
// the same way adds its own row. Waiting for the start polls the database, bounded at two minutes.
TEST(KilledProgram, EachKilledRunKeepsItsSessionRow)
{
    char self[4096] = {};
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    std::string program = std::filesystem::path(self).parent_path() / "varnok";
    if (!std::filesystem::exists(program))
        GTEST_SKIP() << "no program beside the test: " << program;
    qxvtest::TempDir dir;
    MakeProgramFolder(dir);

    auto sessions = [&] {
        db::Connection c;
        if (!c.open(dir / "oprecord.mdb"))
            return -1;
        try {
            db::Recordset rs(c, "SELECT count(*) AS n FROM tb_op_login WHERE f_end >= f_start");
            return int(rs.get_int("n").value_or(0));
        } catch (const std::exception&) {
            return -1;
        }
    };
    for (int run = 1; run <= 2; ++run) {
        pid_t pid = ::fork();
        if (pid == 0) {
            int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(program.c_str(), program.c_str(), "--root", dir.path().c_str(), "--headless", nullptr);
            ::_exit(127);
        }
        ASSERT_GT(pid, 0);
        bool started = false;
        for (int tries = 0; tries < 1200 && !started; ++tries) {
            started = sessions() == run;
            if (!started) {
                struct timespec pause { 0, 100 * 1000 * 1000 };
                ::nanosleep(&pause, nullptr);
            }
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(started) << "run " << run << " wrote no session row";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "run " << run << " ended by itself";
        db::Connection c;
        ASSERT_TRUE(c.open(dir / "oprecord.mdb"));
        db::Recordset check(c, "PRAGMA integrity_check");
        EXPECT_EQ(check.get_text(check.column_name(0)).value_or(""), "ok");
        EXPECT_EQ(sessions(), run);
    }
}

// Two starts on one folder at once (a double click on a launcher): one instance runs, the other
// asks it to come to the front and ends by itself without touching the database. After the run
// ends in order, the session row is there once and no question has a second state row.
// Waiting polls the processes and the database, bounded at two minutes.
TEST(TwinStart, TwoStartsAtOnceRunOneInstance)
{
    std::string program = ProgramBeside();
    if (program.empty())
        GTEST_SKIP() << "no program beside the test";
    qxvtest::TempDir dir;
    MakeProgramFolder(dir);
    std::string db = dir / "oprecord.mdb";
    auto count = [&](const char* sql) {
        db::Connection c;
        if (!c.open(db))
            return -1;
        try {
            db::Recordset rs(c, sql);
            return int(rs.get_int(rs.column_name(0)).value_or(0));
        } catch (const std::exception&) {
            return -1;
        }
    };
    pid_t pids[2] = { StartProgram(program, dir.path()), StartProgram(program, dir.path()) };
    ASSERT_GT(pids[0], 0);
    ASSERT_GT(pids[1], 0);
    int status[2] = { -1, -1 };
    bool ended[2] = { false, false };
    for (int tries = 0; tries < 1200; ++tries) {
        for (int k = 0; k < 2; ++k)
            if (!ended[k] && ::waitpid(pids[k], &status[k], WNOHANG) == pids[k])
                ended[k] = true;
        if ((ended[0] || ended[1]) && count("SELECT count(*) FROM tb_op_login") >= 1)
            break;
        struct timespec pause { 0, 100 * 1000 * 1000 };
        ::nanosleep(&pause, nullptr);
    }
    for (int k = 0; k < 2; ++k)
        if (!ended[k]) {
            ::kill(pids[k], SIGTERM);
            ::waitpid(pids[k], &status[k], 0);
        }
    ASSERT_NE(ended[0], ended[1]) << "exactly one start ends by itself while the other runs";
    int second = ended[0] ? 0 : 1;
    EXPECT_TRUE(WIFEXITED(status[second]) && WEXITSTATUS(status[second]) == 0) << status[second];
    EXPECT_TRUE(WIFEXITED(status[1 - second]) && WEXITSTATUS(status[1 - second]) == 0) << status[1 - second];
    EXPECT_EQ(count("SELECT count(*) FROM tb_op_login"), 1);
    EXPECT_GT(count("SELECT count(*) FROM tb_st_tm"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM (SELECT f_id FROM tb_st_tm GROUP BY f_userid, f_id HAVING count(*) > 1)"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM tb_rawdata"), 0) << "the running instance's record goes with it";
    // Both starts' lines are in the session logs, and the running one's were not written over by the
    // start that ended: a log is named by its start's second, so the two share one file (the second
    // start's lines go after the first's) or have one each. Only the running one got past the
    // instance check and opened the catalogue.
    int logs = 0, starts = 0, catalogues = 0;
    auto occurrences = [](const std::string& text, const std::string& what) {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
            ++n;
        return n;
    };
    for (const auto& entry : std::filesystem::directory_iterator(dir / "pf_blue")) {
        if (entry.path().extension() != ".txt")
            continue;
        ++logs;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        starts += occurrences(text.str(), "GetModuleFileName(");
        catalogues += occurrences(text.str(), "Globals::LoadKMFromXML();");
    }
    EXPECT_GE(logs, 1);
    EXPECT_LE(logs, 2);
    EXPECT_EQ(starts, 2) << "each start's lines are kept";
    EXPECT_EQ(catalogues, 1) << "the running start's log is whole";
}

} // namespace persistence_run_test
