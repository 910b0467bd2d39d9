// The generator gives the same bytes on every run, whatever the number of threads, and a second run
// over an existing folder rewrites nothing.
#include "tools/data_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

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
    qxvtest::TempDir a, b;
    tool::DataOptions one;
    one.threads = 1;
    one.videos = qxvtest::have_gst_launch();
    tool::DataOptions many = one;
    many.threads = 4;
    tool::DataResult ra = tool::make_data_folder(a.path(), one);
    tool::DataResult rb = tool::make_data_folder(b.path(), many);
    ASSERT_TRUE(ra.ok) << ra.error;
    ASSERT_TRUE(rb.ok) << rb.error;

    auto ta = tree(a.path()), tb = tree(b.path());
    ASSERT_EQ(ta.size(), tb.size());
    EXPECT_GT(ta.size(), 200u);
    for (const auto& [name, bytes] : ta) {
        auto it = tb.find(name);
        ASSERT_NE(it, tb.end()) << name;
        EXPECT_TRUE(bytes == it->second) << name << " differs between runs";
    }
    EXPECT_EQ(ra.files_written, int(ta.size()));

    // A learner's files in the folder survive a new run, and nothing is rewritten.
    qxvtest::write_bytes(a / "oprecord.mdb", "learner");
    tool::DataResult again = tool::make_data_folder(a.path(), many);
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.files_written, 0);
    EXPECT_EQ(again.files_unchanged, int(ta.size()));
    EXPECT_EQ(qxvtest::read_bytes(a / "oprecord.mdb"), "learner");

    // A damaged file is put right.
    qxvtest::write_bytes(a / "dat/common/share.dat", "x");
    tool::DataResult repair = tool::make_data_folder(a.path(), many);
    ASSERT_TRUE(repair.ok);
    EXPECT_EQ(repair.files_written, 1);
    EXPECT_EQ(qxvtest::read_bytes(a / "dat/common/share.dat"), ta["dat/common/share.dat"]);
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

} // namespace
