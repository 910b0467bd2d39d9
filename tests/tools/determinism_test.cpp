// The generator gives the same bytes on every run, whatever the number of threads, and a run over an
// existing folder rewrites only what differs.
#include "support/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace determinism_test {

std::map<std::string, std::string> tree(const std::string& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), root).string()] = qxvtest::read_bytes(entry.path().string());
    return files;
}

TEST(MakeData, SameBytesOnEveryRunAndThreadCount)
{
    // The shared folder was made with one thread per core. A copy of it, with one file damaged and
    // a file of the learner's added, is made again with three threads: every file but the damaged
    // one must come out with the bytes it already holds, so the run rewrites exactly that one and
    // leaves the learner's file alone.
    const auto& first = qxvtest::generated_folder();
    ASSERT_TRUE(first.result.ok) << first.result.error;
    auto original = tree(first.dir.path());
    EXPECT_GT(original.size(), 200u);
    EXPECT_EQ(first.result.files_written, int(original.size()));
    ASSERT_TRUE(original.count("dat/common/share.dat"));

    qxvtest::TempDir b;
    std::filesystem::copy(first.dir.path(), b.path(), std::filesystem::copy_options::recursive);
    qxvtest::write_bytes(b / "oprecord.mdb", "learner");
    qxvtest::write_bytes(b / "dat/common/share.dat", "x");
    tool::DataOptions options;
    options.threads = 3;
    options.videos = qxvtest::have_gst_launch();
    tool::DataResult again = tool::make_data_folder(b.path(), options);
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.files_written, 1);
    EXPECT_EQ(again.files_unchanged, int(original.size()) - 1);

    auto made = tree(b.path());
    EXPECT_EQ(made["oprecord.mdb"], "learner");
    made.erase("oprecord.mdb");
    ASSERT_EQ(made.size(), original.size());
    for (const auto& [name, bytes] : original) {
        auto it = made.find(name);
        ASSERT_NE(it, made.end()) << name;
        EXPECT_TRUE(bytes == it->second) << name << " differs between runs";
    }
}

TEST(MakeData, ReportsAFolderItCannotWrite)
{
    qxvtest::TempDir dir;
    qxvtest::write_bytes(dir / "file", "not a folder");
    tool::DataOptions options;
    options.videos = false;
    tool::DataResult r = tool::make_data_folder(dir / "file", options);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
}

} // namespace determinism_test
