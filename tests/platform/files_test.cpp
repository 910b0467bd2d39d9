/*
 * Checks the path, file and folder helpers against real files in a temporary folder, and the log
 * kept by shell_open. The file cases build absolute paths with at(), call a helper and then look
 * at the disk, often through std::filesystem, which takes names exactly as given. That difference
 * shows whether a helper found an existing file under another case or made a second one, so the
 * cases need a case-sensitive file system. Steps within a case build on the files left by earlier
 * steps and cannot be reordered freely.
 */
#include "platform/base/files.h"
#include "platform/base/no_follow.h"
#include "platform/runtime/driver.h"
#include "platform/runtime/shell_open.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace files_test {

using namespace plat;
namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so each has a TempDir of its own.
class FilesTest : public ::testing::Test {
protected:
    // Joins by hand, without join_path, so that backslashes and odd case reach the function under
    // test unchanged.
    std::string at(std::string_view rel) const { return m_dir + "/" + std::string(rel); }

    // Must stay declared before m_dir, which is initialised from its path; members are built in
    // the order of declaration.
    qxvtest::TempDir m_tmp { "qxv_files" };
    const std::string m_dir { m_tmp.path() };
};

TEST(Paths, JoinAndSlashes)
{
    struct Case {
        std::initializer_list<std::string_view> parts;
        const char* want;
    } cases[] = {
        { { "a", "b" }, "a/b" },
        { { "/app/", "\\dat\\common\\", "share.dat" }, "/app/dat/common/share.dat" },
        { { "/app", "", "x" }, "/app/x" },
        { { "", "x" }, "x" },
        { { "/", "x" }, "/x" },
        { { "a//", "//b" }, "a/b" },
        { { "pages\\default", ".course.dat" }, "pages/default/.course.dat" },
    };
    // Empty parts add no slash and slashes meeting at a join shrink to one, yet a leading "/"
    // stays, so "/" and "x" give "/x".
    for (const auto& c : cases)
        EXPECT_EQ(join_path(c.parts), c.want);
    EXPECT_EQ(to_slashes("a\\b/c\\"), "a/b/c/");
}

TEST(Paths, CrLfAndLines)
{
    // A bare LF gains a CR, while an existing CR LF is left alone and not turned into CR CR LF.
    EXPECT_EQ(to_crlf("a\nb\r\nc\n\n"), "a\r\nb\r\nc\r\n\r\n");
    EXPECT_EQ(to_crlf("\n"), "\r\n");
    EXPECT_EQ(to_crlf("no end"), "no end");

    using V = std::vector<std::string>;
    // A line break ends a line and does not open another: "a\r\n\r\n" is "a" and one empty line,
    // and empty text has no lines. Just one CR before the LF belongs to the break, so "x\r\r\n"
    // keeps the other.
    EXPECT_EQ(split_lines("a\r\nb\nc"), (V { "a", "b", "c" }));
    EXPECT_EQ(split_lines("a\r\n\r\n"), (V { "a", "" }));
    EXPECT_EQ(split_lines("x\r\r\n"), (V { "x\r" }));
    EXPECT_EQ(split_lines(""), V {});
}

TEST_F(FilesTest, ResolveFallsBackToCaseInsensitiveMatch)
{
    ASSERT_TRUE(make_folders(at("Dat/Common")));
    ASSERT_TRUE(write_file(at("Dat/Common/Share.DAT"), "x"));

    EXPECT_EQ(resolve_path(at("Dat/Common/Share.DAT")), at("Dat/Common/Share.DAT"));
    EXPECT_EQ(resolve_path(at("dat/COMMON/share.dat")), at("Dat/Common/Share.DAT"));
    EXPECT_EQ(resolve_path(at("dat\\common\\share.dat")), at("Dat/Common/Share.DAT"));
    // The result carries the names as they are on disk, and a slash at the end of the request is
    // kept.
    EXPECT_EQ(resolve_path(at("dat/common/")), at("Dat/Common/"));
    EXPECT_EQ(resolve_path(at("dat/missing.dat")), std::nullopt);
    // The walk cannot go on through a file, even though the part before "/x" exists.
    EXPECT_EQ(resolve_path(at("dat/common/share.dat/x")), std::nullopt);
    EXPECT_TRUE(file_exists(at("DAT/common/SHARE.dat")));
    EXPECT_FALSE(file_exists(at("DAT/common")));
    EXPECT_TRUE(folder_exists(at("dat/common")));
    EXPECT_FALSE(folder_exists(at("dat/common/share.dat")));
}

TEST_F(FilesTest, ResolvePicksFirstSortedMatchAndSkipsFilesForFolders)
{
    // (write_file would reuse the first name for the second, so make them directly)
    fs::create_directory(at("pic.JPG"));
    fs::create_directory(at("Pic.jpg"));
    // Neither name equals the request, and both match it when case is ignored. Sorting makes the
    // choice independent of the order in which the folder is listed.
    EXPECT_EQ(resolve_path(at("PIC.jpg")), at("Pic.jpg")); // "P" sorts before "p"

    // A file named like a folder does not stop the walk when a real folder also matches.
    ASSERT_TRUE(write_file(at("Data"), "file"));
    ASSERT_TRUE(make_folders(at("data/x")));
    // "Data", the file, sorts before "data", so taking the first match without looking at its kind
    // would end the walk there.
    EXPECT_EQ(resolve_path(at("DATA/X")), at("data/x"));
    // Non-ASCII letters match only exactly.
    ASSERT_TRUE(write_file(at("草莓.jpg"), "s"));
    EXPECT_EQ(resolve_path(at("草莓.JPG")), at("草莓.jpg"));
}

TEST_F(FilesTest, MakeFoldersReusesExistingFoldersOfAnyCase)
{
    ASSERT_TRUE(make_folders(at("Pages")));
    // The first part is found as "Pages", and just "Default" and "img" are made below it. The
    // exact look for "pages" shows that no second folder appeared.
    EXPECT_TRUE(make_folders(at("pages/Default/img")));
    EXPECT_TRUE(fs::is_directory(at("Pages/Default/img")));
    EXPECT_FALSE(fs::exists(at("pages")));
    ASSERT_TRUE(write_file(at("plain"), ""));
    EXPECT_FALSE(make_folders(at("plain/sub")));
}

TEST_F(FilesTest, ReadWriteAppendAndLimits)
{
    // The length is given because the literal holds a NUL, at which the string would otherwise
    // end. The bytes must come back without any conversion of line ends.
    std::string bin("a\0\r\n\xFF", 5);
    ASSERT_TRUE(write_file(at("f.bin"), bin));
    EXPECT_EQ(read_file(at("F.BIN")), bin);
    ASSERT_TRUE(append_file(at("f.bin"), "tail"));
    EXPECT_EQ(read_file(at("f.bin")), bin + "tail");
    // The file has 5 + 4 = 9 bytes by now. A limit of 9 still reads it whole; a limit of 8 gives
    // nothing, not the first 8 bytes.
    EXPECT_EQ(read_file(at("f.bin"), 8), std::nullopt);     // over the limit
    EXPECT_EQ(read_file(at("f.bin"), 9), bin + "tail");
    EXPECT_EQ(read_file(at("missing")), std::nullopt);
    EXPECT_EQ(read_file(m_dir), std::nullopt);              // a folder is not a file
    // Writing through a differently cased name replaces the existing file instead of adding one.
    ASSERT_TRUE(write_file(at("F.bin"), "new"));
    EXPECT_EQ(read_file(at("f.bin")), "new");
    EXPECT_FALSE(fs::exists(at("F.bin")));
    EXPECT_FALSE(write_file(at("nofolder/x"), "x"));
}

TEST_F(FilesTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary)
{
    ASSERT_TRUE(write_file(at("state.txt"), std::string(10000, 'o')));
    // Set by hand so that the check below can tell whether the replacement took over the old
    // file's mode.
    chmod(at("state.txt").c_str(), 0640);
    ASSERT_TRUE(write_file_atomic(at("State.TXT"), "new"));
    EXPECT_EQ(read_file(at("state.txt")), "new");
    EXPECT_EQ(fs::status(at("state.txt")).permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(write_file_atomic(at("fresh.txt"), ""));
    EXPECT_EQ(read_file(at("fresh.txt")), "");
    EXPECT_FALSE(write_file_atomic(at("nofolder/x.txt"), "x"));
    int count = 0;
    for (auto& e : fs::directory_iterator(m_dir)) {
        (void)e;
        ++count;
    }
    // Just state.txt and fresh.txt: a leftover temporary, or a separate State.TXT, would raise the
    // count.
    EXPECT_EQ(count, 2);
}

TEST_F(FilesTest, CopyAndRemove)
{
    ASSERT_TRUE(write_file(at("a.txt"), "A"));
    // The last argument asks for a new file only: with true an existing target makes the copy
    // fail, with false it is overwritten.
    EXPECT_TRUE(copy_file(at("A.TXT"), at("b.txt"), true));
    EXPECT_EQ(read_file(at("b.txt")), "A");
    ASSERT_TRUE(write_file(at("a.txt"), "AA"));
    EXPECT_FALSE(copy_file(at("a.txt"), at("B.txt"), true)); // exists under another case
    EXPECT_EQ(read_file(at("b.txt")), "A");
    EXPECT_TRUE(copy_file(at("a.txt"), at("B.txt"), false));
    EXPECT_EQ(read_file(at("b.txt")), "AA");
    // Source and target are one file, so emptying the target before reading the source would lose
    // the "AA".
    EXPECT_TRUE(copy_file(at("a.txt"), at("a.txt"), false)); // onto itself: unchanged
    EXPECT_EQ(read_file(at("a.txt")), "AA");
    EXPECT_FALSE(copy_file(at("missing"), at("c.txt"), false));

    EXPECT_TRUE(remove_file(at("B.TXT")));
    EXPECT_FALSE(fs::exists(at("b.txt")));
    EXPECT_FALSE(remove_file(at("b.txt")));
    EXPECT_FALSE(remove_file(m_dir));
}

// A symbolic link at the name a write goes to is never followed: every way of writing fails with
// ELOOP and leaves the file the link names as it was; the atomic write replaces the link itself.
TEST_F(FilesTest, WritesNeverFollowALinkAtTheirName)
{
    ASSERT_TRUE(write_file(at("source"), "new"));
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> write;
    } cases[] = {
        { "write_file", [](const std::string& p) { return write_file(p, "new"); } },
        { "append_file", [](const std::string& p) { return append_file(p, "new"); } },
        { "copy_file", [&](const std::string& p) { return copy_file(at("source"), p, false); } },
        { "copy_file, new only", [&](const std::string& p) { return copy_file(at("source"), p, true); } },
        { "open_for_writing", [](const std::string& p) {
             // Counts as written only if the file opened and closed without error; fclose is not
             // reached with a null pointer.
             std::FILE* f = open_for_writing(p);
             return f && std::fclose(f) == 0;
         } },
    };
    for (const Case& c : cases) {
        // A dangling link needs its own round: following it would create the missing target
        // instead of changing an existing one.
        for (bool dangling : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (dangling ? ", dangling link" : ""));
            // fs::remove takes away a link itself, not what it names, and a missing name is no
            // error, so the first round needs no special case.
            fs::remove(at("target"));
            if (!dangling) {
                ASSERT_TRUE(write_file(at("target"), "kept"));
            }
            fs::remove(at("link"));
            fs::create_symlink(at("target"), at("link"));
            // Cleared so that an ELOOP from the round before cannot pass for this one, and copied
            // right after the call because later calls may change errno.
            errno = 0;
            bool wrote = c.write(at("link"));
            int err = errno;
            EXPECT_FALSE(wrote);
            EXPECT_EQ(err, ELOOP);
            EXPECT_EQ(fs::exists(at("target")), !dangling);
            if (!dangling) {
                EXPECT_EQ(read_file(at("target")), "kept");
            }
        }
    }
    // The loop ends with the link dangling. Making its target again gives the atomic write a file
    // that it must leave alone.
    ASSERT_TRUE(write_file(at("target"), "kept"));
    EXPECT_TRUE(write_file_atomic(at("link"), "new"));
    EXPECT_FALSE(fs::is_symlink(at("link")));
    EXPECT_EQ(read_file(at("link")), "new");
    EXPECT_EQ(read_file(at("target")), "kept");
}

// The folders made inside a root are real folders: a link among them (to a folder elsewhere) is
// refused, and nothing is made where it points.
TEST_F(FilesTest, FoldersMadeWithinARootAreNoLinks)
{
    ASSERT_TRUE(make_folders(at("root")));
    ASSERT_TRUE(make_folders(at("elsewhere")));
    EXPECT_TRUE(make_folders_within(at("root"), "Update/AutoUpdate"));
    EXPECT_TRUE(fs::is_directory(at("root/Update/AutoUpdate")));
    EXPECT_TRUE(make_folders_within(at("root"), "update/AutoUpdate")) << "an existing folder of another case";
    fs::create_symlink(at("elsewhere"), at("root/Linked"));
    errno = 0;
    bool made = make_folders_within(at("root"), "Linked/AutoUpdate");
    int err = errno;
    EXPECT_FALSE(made);
    EXPECT_EQ(err, ELOOP);
    // Here the link is the last part of the path, so nothing would have to be made below it; it is
    // refused all the same.
    fs::create_symlink(at("elsewhere"), at("root/Update/Inner"));
    EXPECT_FALSE(make_folders_within(at("root"), "Update/Inner"));
    EXPECT_TRUE(fs::is_empty(at("elsewhere")));
    // Going up with ".." would leave the root, so this fails too, and "elsewhere" must still be
    // empty.
    EXPECT_FALSE(make_folders_within(at("root"), "../elsewhere/x"));
    EXPECT_TRUE(fs::is_empty(at("elsewhere")));
}

TEST(Paths, ExecutableFolderHoldsThisTest)
{
    std::string dir = executable_folder();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::is_directory(dir));
    // The running program's own file name, without its folder, must be found in the folder
    // returned.
    EXPECT_TRUE(fs::exists(fs::path(dir) / program_invocation_short_name));
}

TEST(ShellOpen, HeadlessRunsRecordTheRequestAndRefuseOptions)
{
    Driver drv;
    // The log outlives a single call, so it is emptied before the cases and again at the end, to
    // keep entries from passing between tests.
    clear_shell_open_log();
    struct Case {
        const char* target;
        bool ok;
    };
    const Case cases[] = {
        { "http://www.example.com/help", true },
        { "docs/帮助 1.html", true },
        { "", false },
        { "--help", false },
    };
    std::vector<std::string> want;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(shell_open(c.target), c.ok);
        // Refused targets, the empty one and the one that begins like an option, must leave no
        // entry; the accepted ones are expected in call order and unchanged.
        if (c.ok)
            want.push_back(c.target);
    }
    EXPECT_EQ(shell_open_log(), want);
    clear_shell_open_log();
}

} // namespace files_test
