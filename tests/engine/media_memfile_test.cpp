// The console driver of the in-memory source: its arguments, its messages and exit codes, and a
// clip played from memory to its end.
#include "engine/CMemFileDriver.h"

#include "media/media_fixture.h"
#include "platform/base/files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace media_memfile_test {

// What one run of the driver leaves behind: its return value and everything it printed.
struct DriverRun {
    int code;
    std::string out;
};

DriverRun MemFile(std::vector<const char*> args)
{
    // The driver gets argv as a real program would, name first, so an empty list arrives as argc 1
    // and a lone path as argc 2.
    args.insert(args.begin(), "memfile");
    char* buf = nullptr;
    size_t len = 0;
    FILE* out = open_memstream(&buf, &len);
    media::OpenOptions options;
    options.sync = false;
    options.audio = false;
    int code = MemFileMain(int(args.size()), args.data(), out, options);
    // Closing the stream flushes it and makes buf and len final, so it has to come before the
    // string is built; the buffer is then ours to free.
    std::fclose(out);
    DriverRun r { code, std::string(buf, len) };
    std::free(buf);
    return r;
}

TEST(MemFileDriver, ArgumentsMessagesAndExitCodes)
{
    std::string why;
    if (!media::Player::available(&why))
        GTEST_SKIP() << why;
    const std::string& folder = mediatest::ClipFolder();
    std::string clip = folder + "/clip.avi";
    std::string named = folder + "/clip.AVI.wav"; // known by its extension, but no clip inside
    std::string text = folder + "/notes.mpg";
    // The file exists under an accepted extension, so this case gets past the name check and the
    // open, and fails only at rendering.
    ASSERT_TRUE(plat::write_file(text, "plain text, not a stream"));
    std::string missing = folder + "/missing.avi";
    std::string usage = "Usage : memfile foo.bar <Kbytes per sec>\n";

    struct {
        // Holds borrowed pointers: the path strings above must outlive the table.
        std::vector<const char*> args;
        int code;
        std::string out;
    } cases[] = {
        { {}, 0, usage },
        { { "a.avi", "10", "x" }, 0, usage },
        { { "clip" }, 1, "Invalid file extension\n" },
        { { "ab" }, 1, "Invalid file extension\n" },
        { { "clip.xyz" }, 1, "Unknown file type xyz\n" },
        { { missing.c_str() }, 1, "Could not open " + missing + "\n" },
        { { named.c_str() }, 1, "Could not open " + named + "\n" },
        { { text.c_str() }, 1, "Failed to create graph and render file HRESULT 0x80004005" },
        { { clip.c_str() }, 0, "" },
        { { clip.c_str(), "100000" }, 0, "" }, // paced, but fast enough for a test
    };
    for (const auto& c : cases) {
        // The first case has no arguments, so args[0] may not be read there.
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
        DriverRun r = MemFile(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.out, c.out);
    }
}

} // namespace media_memfile_test
