// Playing a clip whose bytes are held in memory: the pipeline pulls them through a ByteSource,
// seeks in them, reaches their end, and fails the open cleanly on bytes that are no clip.
#include "media/byte_source.h"
#include "media/player.h"
#include "media_fixture.h"

#include "platform/base/files.h"
#include "platform/runtime/driver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

namespace memory_source_test {

using media::kSecond;

std::vector<uint8_t> ClipBytes()
{
    std::string bytes = plat::read_file(mediatest::ClipFolder() + "/clip.avi").value_or(std::string());
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Serves the clip's bytes and counts its reads; every read fails once `failing` is set.
class CountingSource : public media::ByteSource {
public:
    CountingSource(std::vector<uint8_t> bytes, bool fail = false)
        : failing(fail)
        , m_inner(std::move(bytes))
    {
    }
    int64_t size() override { return m_inner.size(); }
    int64_t read(int64_t position, uint8_t* buffer, size_t count) override
    {
        ++reads;
        if (failing)
            return -1;
        return m_inner.read(position, buffer, count);
    }
    std::atomic<int> reads { 0 };
    std::atomic<bool> failing { false };

private:
    media::MemorySource m_inner;
};

class MemorySourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!media::Player::available(&why))
            GTEST_SKIP() << why;
        bytes = ClipBytes();
        ASSERT_GT(bytes.size(), 1000u);
        options.sync = false;
        options.audio = false;
    }
    plat::Driver drv { { 1024, 768 } };
    std::vector<uint8_t> bytes;
    media::OpenOptions options;
};

TEST_F(MemorySourceTest, PlaysAClipFromMemorySeeksAndEnds)
{
    auto source = std::make_shared<CountingSource>(bytes);
    media::Player player;
    std::string error;
    ASSERT_TRUE(player.open_source(source, &error, options)) << error;
    EXPECT_GT(source->reads.load(), 0);
    ASSERT_TRUE(player.duration().has_value());
    EXPECT_EQ(*player.duration() / (kSecond / 10), 20);
    plat::Surface frame;
    ASSERT_TRUE(player.latest_frame(frame));
    EXPECT_EQ(frame.width(), 320);
    EXPECT_EQ(frame.height(), 240);

    // Random access into the bytes: an accurate seek lands on the asked picture.
    ASSERT_TRUE(player.seek(kSecond));
    EXPECT_EQ(player.position().value_or(-1) / (kSecond / 10), 10);

    ASSERT_TRUE(player.play());
    ASSERT_TRUE(player.wait_event(mediatest::kEventWaitMs));
    auto e = player.next_event();
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->kind, media::Event::Kind::EndOfStream) << e->text;

    // A second open of the same bytes starts over; the first source is let go with the first pipeline.
    ASSERT_TRUE(player.open_source(std::make_shared<media::MemorySource>(bytes), &error, options)) << error;
    EXPECT_EQ(source.use_count(), 1);
    player.close();
}

TEST_F(MemorySourceTest, BytesThatAreNoClipFailTheOpen)
{
    std::vector<uint8_t> text(4096, 'x');
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 200); // the header and nothing more
    struct Case {
        const char* name;
        std::shared_ptr<media::ByteSource> source;
    } cases[] = {
        { "no source", nullptr },
        { "empty", std::make_shared<media::MemorySource>(std::vector<uint8_t>()) },
        { "text", std::make_shared<media::MemorySource>(text) },
        { "cut short", std::make_shared<media::MemorySource>(cut) },
        { "every read fails", std::make_shared<CountingSource>(bytes, true) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        media::Player player;
        std::string error;
        media::OpenOptions quick = options;
        quick.timeout_ms = 1000; // a cut file sometimes only times out: the open still fails
        EXPECT_FALSE(player.open_source(c.source, &error, quick));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(player.is_open());
    }
}

TEST_F(MemorySourceTest, AReadFailingWhilePlayingIsAnError)
{
    // The open reads the header and the first picture; the bytes are gone before the rest.
    auto source = std::make_shared<CountingSource>(bytes);
    media::Player player;
    std::string error;
    ASSERT_TRUE(player.open_source(source, &error, options)) << error;
    source->failing = true;
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(player.wait_event(mediatest::kEventWaitMs));
    auto e = player.next_event();
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->kind, media::Event::Kind::Error);
    EXPECT_FALSE(e->text.empty());
}

} // namespace memory_source_test
