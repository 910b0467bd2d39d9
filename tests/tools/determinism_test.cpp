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
    // The shared folder was made with one thread per core; make another with three.
    const auto& first = qxvtest::generated_folder();
    ASSERT_TRUE(first.result.ok) << first.result.error;
    qxvtest::TempDir b;
    tool::DataOptions options;
    options.threads = 3;
    options.videos = qxvtest::have_gst_launch();
    tool::DataResult rb = tool::make_data_folder(b.path(), options);
    ASSERT_TRUE(rb.ok) << rb.error;

    auto ta = tree(first.dir.path()), tb = tree(b.path());
    ASSERT_EQ(ta.size(), tb.size());
    EXPECT_GT(ta.size(), 200u);
    for (const auto& [name, bytes] : ta) {
        auto it = tb.find(name);
        ASSERT_NE(it, tb.end()) << name;
        EXPECT_TRUE(bytes == it->second) << name << " differs between runs";
    }
    EXPECT_EQ(rb.files_written, int(tb.size()));

    // A new run over the folder puts a damaged file right, rewrites nothing else and leaves the
    // learner's own files alone.
    qxvtest::write_bytes(b / "oprecord.mdb", "learner");
    qxvtest::write_bytes(b / "dat/common/share.dat", "x");
    tool::DataResult again = tool::make_data_folder(b.path(), options);
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.files_written, 1);
    EXPECT_EQ(again.files_unchanged, int(tb.size()) - 1);
    EXPECT_EQ(qxvtest::read_bytes(b / "dat/common/share.dat"), tb["dat/common/share.dat"]);
    EXPECT_EQ(qxvtest::read_bytes(b / "oprecord.mdb"), "learner");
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
