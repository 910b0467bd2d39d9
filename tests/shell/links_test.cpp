// Links and folders planted in the program folder lead no write out of it and leave the program
// usable: a generated page whose name one holds is written in the user's private folder with the
// other generated files, the session log goes on under the next free name, and a side file of the
// learner's database is set aside. The file a link names is left as it was, and each is said once
// with the file and the real cause.
#include "core/FailureText.h"
#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "shell_fixture.h"

#include <cerrno>
#include <filesystem>
#include <functional>

namespace links_test {

using namespace shelltest;
namespace fs = std::filesystem;

enum class Planted { Link, Folder };

// Plants a link to `target` or a folder at `at`.
void Plant(Planted what, const std::string& at, const std::string& target)
{
    fs::remove_all(at);
    if (what == Planted::Link)
        fs::create_symlink(target, at);
    else
        fs::create_directory(at);
}

TEST_F(ShellTest, APageNameHeldByALinkOrAFolderMovesThePagesAndTheProgramStaysUsable)
{
    OpenDatabase();
    Globals::CloseConnection();
    qxvtest::TempDir outside;
    const std::string target = outside / "target";
    struct Case {
        const char* page;
        const char* button;                     // the toolbar button that writes it; none: the start
        const char* entry;                      // the left menu's entry then clicked, if any
        std::function<std::string(CStudioDlg&)> shown; // the address the pane that shows it holds
    } cases[] = {
        { ".home.htm", nullptr, nullptr, [](CStudioDlg& m) { return m.GetCurrentUrl(); } },
        { ".left.htm", "ButtonExer", nullptr, [](CStudioDlg& m) { return m.m_pLeftHtmlDlg->GetCurrentUrl(); } },
        { ".exer.htm", "ButtonExer", nullptr, [](CStudioDlg& m) { return m.m_pExerDlg->GetCurrentUrl(); } },
        { ".error.htm", "ButtonErrors", nullptr, [](CStudioDlg& m) { return m.m_pErrorDlg->GetCurrentUrl(); } },
        { ".test.htm", "ButtonTest", nullptr, [](CStudioDlg& m) { return m.m_pExamDlg->GetCurrentUrl(); } },
        { ".analysis.htm", "ButtonKSDG", "3", [](CStudioDlg& m) { return m.m_pRightHtmlDlg->GetCurrentUrl(); } },
    };
    for (Planted what : { Planted::Link, Planted::Folder }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.page) + (what == Planted::Link ? " link" : " folder"));
            qxvtest::write_bytes(target, "not a page");
            const std::string at = dir / (std::string("pf_blue/") + c.page);
            Plant(what, at, target);
            Plant(Planted::Link, dir / "pf_blue/.video.htm", target);
            plat::clear_message_box_log();
            Globals::ResetRun();
            OpenDatabase();
            StartMain();
            // The toolbar is there, and takes clicks.
            if (c.button)
                ASSERT_TRUE(main->GetPage().click_id(c.button));
            else
                ASSERT_TRUE(main->GetPage().click_id("ButtonHelp"));
            drv.run();
            if (c.entry) {
                ASSERT_TRUE(main->m_pLeftHtmlDlg->GetPage().click_id(c.entry));
                drv.run();
            }
            const std::string moved = ProgramFolder::GeneratedFilePath(c.page);
            EXPECT_NE(moved, at);
            EXPECT_TRUE(c.shown(*main).ends_with(moved)) << c.shown(*main);
            EXPECT_GT(fs::file_size(moved), 100u) << "the page is written";
            std::vector<std::string> boxes = Boxes();
            ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
            EXPECT_EQ(boxes[0], FailureText::GeneratedNameTaken(at, what == Planted::Link ? ELOOP : EISDIR, ProgramFolder::WorkFolder()));
            main.reset();
            drv.run();
            Globals::CloseConnection();
            g_pConnection = nullptr;
            EXPECT_EQ(qxvtest::read_bytes(target), "not a page") << "the file the link names was written";
            EXPECT_EQ(what == Planted::Link ? fs::is_symlink(at) : fs::is_directory(at), true) << "what was planted stays";
            // Nothing was read through a link into the private folder: neither this one nor one at
            // a page not written in this case.
            for (const auto& entry : fs::directory_iterator(ProgramFolder::WorkFolder())) {
                if (entry.is_regular_file()) {
                    EXPECT_NE(qxvtest::read_bytes(entry.path()), "not a page") << entry.path();
                }
            }
            fs::remove(dir / "pf_blue/.video.htm");
            fs::remove_all(at);
        }
    }
    Globals::ResetRun();
}

// The session log goes on under the next free name; a side file of the database a link or a
// folder holds is set aside, and the database opens and takes rows.
TEST_F(ShellTest, TheLogAndTheDatabaseSideFilesTakeAnotherName)
{
    const std::string database = dir / "oprecord.mdb";
    qxvtest::TempDir outside;
    const std::string target = outside / "target";
    struct Case {
        std::string at;      // where the link or the folder stands
        bool side;           // a side file of the database (said once), or the log (only logged)
    } cases[] = {
        { Globals::LogFilePath(), false },
        { database + "-wal", true },
        { database + "-shm", true },
        { database + "-journal", true },
        { database, false },
    };
    for (Planted what : { Planted::Link, Planted::Folder }) {
        for (const Case& c : cases) {
            if (c.at == database && what == Planted::Folder)
                continue;
            SCOPED_TRACE(c.at + (what == Planted::Link ? " link" : " folder"));
            // The link names a database: the one file here that a careless open would take and write.
            fs::copy_file(dir / "dat/tmdb/0001.dat", target, fs::copy_options::overwrite_existing);
            const std::string before = qxvtest::read_bytes(target);
            if (c.at != database)
                fs::copy_file(dir / "dat/tmdb/0001.dat", database, fs::copy_options::overwrite_existing);
            Plant(what, c.at, target);
            plat::clear_message_box_log();
            Globals::ResetRun();
            Globals::OpenConnection();
            StartMain();
            std::vector<std::string> boxes = Boxes();
            if (c.at == database) {
                // The learner's database itself is never taken through a link.
                ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
                EXPECT_TRUE(boxes[0].starts_with("学习记录数据库“" + database + "”无法打开（它是一个链接，学习记录不经链接写入）。")) << boxes[0];
            } else if (c.side) {
                ASSERT_NE(g_pConnection, nullptr);
                EXPECT_TRUE(Globals::ExecuteSQL("insert into tb_op_login(f_sessionid) values('s')"));
                ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
                EXPECT_TRUE(boxes[0].starts_with("学习记录数据库的附属文件“" + c.at + "”"
                    + (what == Planted::Link ? "是一个链接" : "是一个文件夹"))) << boxes[0];
                EXPECT_NE(boxes[0].find("已改名为“" + c.at + "."), std::string::npos) << boxes[0];
                EXPECT_TRUE(boxes[0].ends_with("学习记录照常保存在“" + database + "”。")) << boxes[0];
            } else {
                ASSERT_NE(g_pConnection, nullptr);
                EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
                const std::string log = Globals::LogFilePath();
                EXPECT_NE(log, c.at);
                EXPECT_NE(plat::gbk_to_utf8(qxvtest::read_bytes(log)).find("CStudioDlg::Refresh()"), std::string::npos)
                    << "the run's log is kept";
            }
            main.reset();
            drv.run();
            Globals::CloseConnection();
            g_pConnection = nullptr;
            EXPECT_EQ(qxvtest::read_bytes(target), before) << "the file the link names was written";
            for (const auto& entry : fs::directory_iterator(dir.path()))
                if (entry.path().string().starts_with(database + "-") || entry.path().string().starts_with(database + "."))
                    fs::remove_all(entry.path());
            fs::remove_all(c.at);
            fs::remove(Globals::LogFilePath());
        }
    }
}

} // namespace links_test
