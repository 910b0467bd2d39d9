// Links planted in the program folder lead no write out of it: the page, the session log and the
// learner's database are never written through a symbolic link at their names. The file a link
// names is left as it was, and a refused write is said as other write failures are.
#include "core/FailureBox.h"
#include "core/FailureText.h"
#include "core/ProgramFolder.h"
#include "shell_fixture.h"

#include <cerrno>
#include <filesystem>

namespace links_test {

using namespace shelltest;

TEST_F(ShellTest, LinksAtTheFilesTheStartWritesAreNotFollowed)
{
    namespace fs = std::filesystem;
    const std::string database = dir / "oprecord.mdb";
    struct Case {
        std::string link;      // where the link stands
        std::string box;       // the learner's box about it; empty: none (the log is silent)
    } cases[] = {
        { ProgramFolder::GeneratedFilePath(".home.htm"), FailureText::FileFailed(ProgramFolder::GeneratedFilePath(".home.htm"), ELOOP) },
        { Globals::LogFilePath(), "" },
        { database, "学习记录数据库“" + database + "”无法打开（它是一个链接，学习记录不经链接写入）。" },
    };
    qxvtest::TempDir outside;
    const std::string target = outside / "target";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // The link names a database: the one file here that a careless open would take and write.
        fs::copy_file(dir / "dat/tmdb/0001.dat", target, fs::copy_options::overwrite_existing);
        const std::string before = qxvtest::read_bytes(target);
        fs::remove(c.link);   // the log of the case before
        fs::create_symlink(target, c.link);
        plat::clear_message_box_log();
        FailureBox::ResetRun();
        Globals::OpenConnection();
        StartMain();
        std::vector<std::string> boxes = Boxes();
        if (c.box.empty()) {
            EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
        } else {
            ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
            EXPECT_EQ(boxes[0].substr(0, c.box.size()), c.box);
        }
        main.reset();
        drv.run();
        Globals::CloseConnection();
        EXPECT_EQ(qxvtest::read_bytes(target), before) << "the file the link names was written";
        EXPECT_TRUE(fs::is_symlink(c.link));
        fs::remove(c.link);
    }
}

} // namespace links_test
