#include "core/FailureText.h"
#include "shell_fixture.h"

#include "net/tiny_http_server.h"
#include "platform/runtime/shell_open.h"
#include "shell/CUpdateCheck.h"

#include <cerrno>
#include <filesystem>
#include <functional>

namespace update_test {

using namespace shelltest;
using nettest::TinyHttpServer;

const std::string kModule = "/" + std::string(Globals::GetModuleId());
const std::string kNewer = "20130102";
const std::string kSame = "20130101";

class UpdateTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NE(server.port(), 0);
        UpdateServers s { "127.0.0.1", "127.0.0.1", server.port() };
        s.nConnectTimeoutMs = 2000;
        s.nVersionTimeoutMs = 300; // a stalled answer ends the transfer soon
        s.nProgramTimeoutMs = 2000;
        CUpdateCheck::SetServersForTesting(s);
        plat::clear_shell_open_log();
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        CUpdateCheck::SetServersForTesting(std::nullopt);
    }
    void SetCustomer(const char* id)
    {
        plat::write_private_profile_string("Home", "CustomerID", id, dir / "cfg.ini");
    }
    // Waits for the running check and handles what it posted.
    void Settle()
    {
        if (main && main->m_pUpdateCheck)
            main->m_pUpdateCheck->Join();
        drv.run();
    }
    void ClickUpdate()
    {
        ASSERT_TRUE(main->GetPage().click_id("ButtonUpdate"));
        Settle();
    }
    std::string File(const std::string& rel) const { return qxvtest::read_bytes(dir / rel); }

    static std::vector<std::string> NewerBoxes()
    {
        std::string site = CUpdateCheck::GetDownloadSite();
        return { "检测到Varnok官方网站" + site + "有更新的版本可以下载。\r\n您可以重新下载,并安装以完成升级！",
            "注意:安装前请关闭当前运行的Varnok程序！\r\n否则会因为无法覆盖导致更新失败",
            "下面程序将自动打开Varnok官方下载网站" + site + "，以便让您下载" };
    }
    static std::string ErrorBox(int code)
    {
        return "获取版本信息失败，错误码（" + std::to_string(code) + "），请与技术支持联系!";
    }

    TinyHttpServer server;
};

TEST(UpdateVersionFile, FirstLineMustBeEightCharacters)
{
    qxvtest::TempDir dir;
    struct Case {
        std::string content;
        bool valid;
        long value;
    } cases[] = {
        { "20130102", true, 20130102 },
        { "20130102\n", false, 0 },   // the kept line end makes 9
        { "20130102\r\n", false, 0 },
        { "2013010", false, 0 },
        { "2013010\n", true, 2013010 }, // 7 digits and the line end
        { "2013010\r\n", true, 2013010 }, // read as text: CR LF is one line end
        { "2013010\r\nmore", true, 2013010 },
        { "201301\r\r\n", true, 201301 }, // a lone CR stays a character
        { "abcdefgh", true, 0 },
        { "12ab5678", true, 12 },
        { "", false, 0 },
        { std::string(5000, '9'), false, 0 },
        { "99999999\nmore lines", false, 0 },
    };
    for (const Case& c : cases) {
        qxvtest::write_bytes(dir / "v.txt", c.content);
        CUpdateCheck::VersionFile v = CUpdateCheck::ReadVersionFile(dir / "v.txt");
        EXPECT_TRUE(v.opened);
        EXPECT_EQ(v.valid, c.valid) << c.content.substr(0, 20);
        EXPECT_EQ(v.value, c.value) << c.content.substr(0, 20);
    }
    EXPECT_FALSE(CUpdateCheck::ReadVersionFile(dir / "missing.txt").opened);
}

// At start-up for customers 0 and 1: a newer module version is announced and the download site
// opened; the same version says nothing; other customers are not checked.
TEST_F(UpdateTest, AutomaticCheckAtStartUp)
{
    struct Case {
        const char* customer;
        std::string version;
        bool announced;
        bool asked;
    } cases[] = { { "0", kNewer, true, true }, { "1", kSame, false, true }, { "2", kNewer, false, false },
        { "0", kNewer + "\n", false, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.customer) + " " + c.version);
        SetCustomer(c.customer);
        server.set("/verrepo" + kModule + "/version.txt", { 200, c.version });
        size_t before = server.requests().size();
        plat::clear_message_box_log();
        plat::clear_shell_open_log();
        StartMain();
        Settle();
        EXPECT_EQ(server.requests().size() - before, c.asked ? 1u : 0u);
        EXPECT_EQ(Boxes(), c.announced ? NewerBoxes() : std::vector<std::string> {});
        EXPECT_EQ(plat::shell_open_log(),
            c.announced ? std::vector<std::string> { CUpdateCheck::GetDownloadSite() } : std::vector<std::string> {});
        EXPECT_EQ(main->m_bUpdateBusy, 0);
        main.reset();
        drv.run();
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Update"));
    EXPECT_FALSE(std::filesystem::exists(dir / "update"));
}

// The manual check: the updater's version first (server 1, then server 2), the updater program when
// newer, then the module version, always reported; error pages are failures, never content.
TEST_F(UpdateTest, ManualCheckOutcomes)
{
    SetCustomer("2");
    OpenDatabase();
    StartMain();
    const std::string au1 = "/verrepo/AutoUpdate/version.txt", au2 = "/update/AutoUpdate/version.txt";
    const std::string exe = "/update/AutoUpdate/AutoUpdate.exe", mod = "/update" + kModule + "/version.txt";
    using R = TinyHttpServer::Reply;
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, R>> routes;
        std::vector<std::string> paths;
        std::vector<std::string> boxes;
    } cases[] = {
        { "newer module", { { au1, { 200, kSame } }, { mod, { 200, kNewer } } }, { au1, mod }, NewerBoxes() },
        { "up to date", { { au1, { 200, kSame } }, { mod, { 200, kSame } } }, { au1, mod },
            { "您当前版本是最新版本，不需要升级!" } },
        { "server 1 answers an error page", { { au1, { 404, "<html>x</html>" } }, { au2, { 200, kSame } }, { mod, { 200, kSame } } },
            { au1, au2, mod }, { "您当前版本是最新版本，不需要升级!" } },
        { "no updater version from either server", { { au1, { 500, "" } } }, { au1, au2 },
            { ErrorBox(2) + "\n服务器回答 HTTP 404（文件不存在）（" + server.base() + au2 + "）" } },
        { "updater version with a line end", { { au1, { 200, kNewer + "\n" } } }, { au1 },
            { ErrorBox(2) + "\n版本文件“" + (dir / "Update/AUver.txt") + "”的内容不对，第一行应只有 8 位数字" } },
        { "updater program missing", { { au1, { 200, kNewer } } }, { au1, exe },
            { ErrorBox(3) + "\n服务器回答 HTTP 404（文件不存在）（" + server.base() + exe + "）" } },
        { "module version missing", { { au1, { 200, kSame } }, { mod, { 500, "" } } }, { au1, mod },
            { ErrorBox(4) + "\n服务器回答 HTTP 500（" + server.base() + mod + "）" } },
        { "module version too short", { { au1, { 200, kSame } }, { mod, { 200, "2013" } } }, { au1, mod },
            { ErrorBox(4) + "\n版本文件“" + (dir / "Update/version.txt") + "”的内容不对，第一行应只有 8 位数字" } },
    };
    qxvtest::write_bytes(dir / "AutoUpdate.Exe", "old updater");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& p : { au1, au2, exe, mod })
            server.set(p, { 404, "<html>not here</html>" });
        for (const auto& [path, reply] : c.routes)
            server.set(path, reply);
        size_t before = server.requests().size();
        plat::clear_message_box_log();
        ClickUpdate();
        std::vector<std::string> paths = server.paths();
        EXPECT_EQ(std::vector<std::string>(paths.begin() + long(before), paths.end()), c.paths);
        EXPECT_EQ(Boxes(), c.boxes);
        EXPECT_EQ(main->m_bUpdateBusy, 0);
    }
    // No failed download ever replaced the program folder's updater or left a row.
    EXPECT_EQ(File("AutoUpdate.Exe"), "old updater");
    EXPECT_EQ(Count("select count(*) from tb_localversion where f_filename='autoupdate.exe'"), 0);
}

// A manual check that fails tells the learner why, in the one error box: servers that answer
// without the updater's version file (error pages, redirections without end, an answer broken
// off). When no server answers at all the check stays silent, as it does when a click comes while
// the automatic check still runs.
TEST_F(UpdateTest, AFailedManualCheckSaysWhy)
{
    // Another host, by name: "localhost" is not the "127.0.0.1" the check asked.
    TinyHttpServer other;
    other.set("/verrepo/AutoUpdate/version.txt", { 200, kNewer });
    other.set("/update/AutoUpdate/version.txt", { 200, kNewer });
    const std::string otherBase = "http://localhost:" + std::to_string(other.port());
    SetCustomer("2");
    StartMain();
    const std::string au1 = "/verrepo/AutoUpdate/version.txt", au2 = "/update/AutoUpdate/version.txt";
    struct Case {
        const char* name;
        std::function<void()> serve;
        std::string reason;
    } cases[] = {
        { "error pages", [&] { server.set(au1, { 404, "<html>x</html>" }); server.set(au2, { 404, "<html>x</html>" }); },
            "服务器回答 HTTP 404（文件不存在）（" + server.base() + au2 + "）" },
        { "answers broken off", [&] { server.set(au1, { 200, kSame + kSame, false, true }); server.set(au2, { 200, kSame + kSame, false, true }); },
            "服务器的回答不完整，下载中途断开（" + server.base() + au2 + "）" },
        { "a version file of 64 KB", [&] { server.set(au1, { 200, std::string(64 << 10, '9') }); server.set(au2, { 200, std::string(64 << 10, '9') }); },
            "服务器的回答超过了 8 KB，不是要下载的文件（" + server.base() + au2 + "）" },
        // (a redirection stays for the rest of the test: they come last)
        { "a redirection to another host", [&] { server.redirect(au1, otherBase + au1); server.redirect(au2, otherBase + au2); },
            "服务器把下载转向了另一台主机，没有跟随（" + server.base() + au2 + "）" },
        { "redirections without end", [&] { server.redirect(au1, au1); server.redirect(au2, au2); },
            "服务器的转向次数过多，没有到达文件（" + server.base() + au2 + "）" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.serve();
        plat::clear_message_box_log();
        ClickUpdate();
        EXPECT_EQ(Boxes(), std::vector<std::string> { ErrorBox(2) + "\n" + c.reason });
        EXPECT_FALSE(std::filesystem::exists(dir / "Update/AUver.txt"));
    }
    EXPECT_TRUE(other.requests().empty()) << other.requests().size() << " requests at the other host";

    // No server answers (nothing listens at the port).
    int port = 0;
    {
        nettest::TinyHttpServer gone;
        port = gone.port();
    }
    UpdateServers none { "127.0.0.1", "127.0.0.1", port };
    CUpdateCheck::SetServersForTesting(none);
    plat::clear_message_box_log();
    ClickUpdate();
    EXPECT_TRUE(Boxes().empty()) << ::testing::PrintToString(Boxes());
}

// A stop during a box of the start-up (here the low screen's) ends the start-up there: no update
// check begins, and the window closes in order (its settings written).
TEST_F(UpdateTest, AStopDuringAStartUpBoxStartsNoDownload)
{
    SetCustomer("0");
    server.set("/verrepo" + kModule + "/version.txt", { 200, kNewer });
    InstallStudioShell(*app);
    UseScreen({ 1000, 580 });
    int boxes = 0;
    plat::set_message_box_policy([&](const plat::MessageBoxRecord&) {
        if (boxes++ == 0)
            RequestStudioStop();
        return plat::IDOK;
    });
    StartMain();
    Settle();
    plat::set_message_box_policy(nullptr);
    EXPECT_GE(boxes, 1);
    EXPECT_TRUE(server.requests().empty()) << server.requests().size() << " requests";
    EXPECT_EQ(Cfg("ExerPlay", "AutoNext"), "0") << "the window closed in order";
}

// A newer updater is fetched from the server that offered it and copied into the program folder,
// not executable, and its version row is written once (on the window's own thread).
TEST_F(UpdateTest, NewerUpdaterIsKeptButNeverRun)
{
    SetCustomer("2");
    OpenDatabase();
    StartMain();
    Globals::ExecuteSQL("insert into tb_localversion(f_filename,f_path,f_version) values('autoupdate.exe','',1)");
    server.set("/update/AutoUpdate/version.txt", { 200, kNewer });
    server.set("/update/AutoUpdate/AutoUpdate.exe", { 200, "MZ program bytes" });
    server.set("/update" + kModule + "/version.txt", { 200, kSame });
    ClickUpdate();
    EXPECT_EQ(server.paths(), (std::vector<std::string> { "/verrepo/AutoUpdate/version.txt", "/update/AutoUpdate/version.txt",
                                  "/update/AutoUpdate/AutoUpdate.exe", "/update" + kModule + "/version.txt" }));
    EXPECT_EQ(File("Update/AutoUpdate/AutoUpdate.exe"), "MZ program bytes");
    EXPECT_EQ(File("AutoUpdate.Exe"), "MZ program bytes");
    auto perms = std::filesystem::status(dir / "AutoUpdate.Exe").permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec
                          | std::filesystem::perms::others_exec),
        std::filesystem::perms::none);
    EXPECT_EQ(Count("select count(*) from tb_localversion where f_filename='autoupdate.exe'"), 1);
    EXPECT_EQ(Count("select f_version from tb_localversion where f_filename='autoupdate.exe'"), 20130102);
    EXPECT_EQ(Boxes(), std::vector<std::string> { "您当前版本是最新版本，不需要升级!" });
    EXPECT_TRUE(plat::shell_open_log().empty());
}

// An updater that cannot be copied into the program folder (a folder stands in its place) leaves
// no version row behind: the row would name an updater the folder does not hold.
TEST_F(UpdateTest, UpdaterRowOnlyAfterTheCopy)
{
    SetCustomer("2");
    OpenDatabase();
    StartMain();
    std::filesystem::create_directories(dir / "AutoUpdate.Exe/inside");
    server.set("/verrepo/AutoUpdate/version.txt", { 200, kNewer });
    server.set("/update/AutoUpdate/AutoUpdate.exe", { 200, "MZ program bytes" });
    server.set("/update" + kModule + "/version.txt", { 200, kSame });
    ClickUpdate();
    EXPECT_EQ(File("Update/AutoUpdate/AutoUpdate.exe"), "MZ program bytes");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "AutoUpdate.Exe"));
    EXPECT_FALSE(std::filesystem::exists(dir / "AutoUpdate.Exe.part"));
    EXPECT_EQ(Count("select count(*) from tb_localversion"), 0);
    EXPECT_EQ(Boxes(), std::vector<std::string> { "您当前版本是最新版本，不需要升级!" });
}

// A link planted in the program folder where the check writes leads nothing out of it: the file
// or folder the link names is left as it was, and the learner is told which file could not be
// made, as for any file that cannot be written.
TEST_F(UpdateTest, LinksWhereTheCheckWritesAreNotFollowed)
{
    namespace fs = std::filesystem;
    SetCustomer("2");
    OpenDatabase();
    StartMain();
    server.set("/verrepo/AutoUpdate/version.txt", { 200, kNewer });
    server.set("/update/AutoUpdate/AutoUpdate.exe", { 200, "MZ program bytes" });
    server.set("/update" + kModule + "/version.txt", { 200, kSame });
    const std::string latest = "您当前版本是最新版本，不需要升级!";
    struct Case {
        std::string link;     // in the program folder
        bool folder;          // the link names a folder (else a file)
        std::string box;      // what the learner reads
    } cases[] = {
        { "Update", true, FailureText::FileFailed(CUpdateCheck::UpdatePath(""), ELOOP) },
        { "Update/AUver.txt.part", false, FailureText::FileFailed(CUpdateCheck::UpdatePath("AUver.txt.part"), ELOOP) },
        { "Update/AutoUpdate", true, FailureText::FileFailed(CUpdateCheck::UpdatePath("AutoUpdate"), ELOOP) },
        { "Update/AutoUpdate/AutoUpdate.exe.part", false,
            FailureText::FileFailed(CUpdateCheck::UpdatePath("AutoUpdate/AutoUpdate.exe.part"), ELOOP) },
        { "Update/version.txt.part", false, FailureText::FileFailed(CUpdateCheck::UpdatePath("version.txt.part"), ELOOP) },
        // The updater's copy into the program folder: the link is replaced, its file untouched.
        { "AutoUpdate.Exe.part", false, latest },
    };
    qxvtest::TempDir outside;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        fs::remove_all(dir / "Update");
        fs::remove_all(dir / "AutoUpdate.Exe");
        fs::remove_all(outside / "t");
        fs::create_directories(dir / fs::path(c.link).parent_path().string());
        if (c.folder) {
            fs::create_directories(outside / "t");
        } else {
            qxvtest::write_bytes(outside / "t", "kept");
            fs::permissions(outside / "t", fs::perms::owner_all);
        }
        fs::create_symlink(outside / "t", dir / c.link);
        plat::clear_message_box_log();
        ClickUpdate();
        EXPECT_EQ(Boxes(), std::vector<std::string> { c.box });
        if (c.folder) {
            EXPECT_TRUE(fs::is_empty(outside / "t"));
        } else {
            EXPECT_EQ(qxvtest::read_bytes(outside / "t"), "kept");
            EXPECT_EQ(fs::status(outside / "t").permissions(), fs::perms::owner_all);
        }
    }
    EXPECT_EQ(File("AutoUpdate.Exe"), "MZ program bytes");
}

// A stalled server holds the button only until the time limit; while a check runs a click does
// nothing, and closing the window cancels the check.
TEST_F(UpdateTest, StalledServerAndBusyButton)
{
    SetCustomer("2");
    StartMain();
    server.set("/verrepo/AutoUpdate/version.txt", { 200, "", true });
    server.set("/update/AutoUpdate/version.txt", { 200, "", true });
    ClickUpdate();
    EXPECT_EQ(server.paths().size(), 2u);
    EXPECT_TRUE(Boxes().empty()); // code 1: nothing to say
    EXPECT_EQ(main->m_bUpdateBusy, 0);

    // The automatic check of the next start stalls; the button does nothing meanwhile.
    main.reset();
    drv.run();
    SetCustomer("0");
    UpdateServers slow { "127.0.0.1", "127.0.0.1", server.port() };
    slow.nVersionTimeoutMs = 60000;
    CUpdateCheck::SetServersForTesting(slow);
    server.set("/verrepo" + kModule + "/version.txt", { 200, "", true });
    StartMain();
    EXPECT_EQ(main->m_bUpdateBusy, 1);
    ASSERT_TRUE(main->GetPage().click_id("ButtonUpdate"));
    drv.run();
    EXPECT_EQ(main->m_bUpdateBusy, 1);
    main.reset(); // cancels and joins well before the minute
    drv.run();
    EXPECT_TRUE(Boxes().empty());
}

} // namespace update_test
