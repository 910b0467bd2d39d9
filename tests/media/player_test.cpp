// The media layer on real clips: open and preroll, pictures reaching a window, seeking and stopping,
// the end of a clip delivered as a posted message, and files that cannot be played.
#include "media/player.h"
#include "media/video_window.h"
#include "media_fixture.h"

#include "platform/base/winapi.h"
#include "platform/runtime/driver.h"
#include "platform/runtime/runtime.h"
#include "support/test_window.h"

#include <gtest/gtest.h>

#include <vector>

namespace player_test {

using media::kSecond;

constexpr uint32_t kNotify = 0x8000 + 0x51;

// Counts the notifications it is posted.
class NotifyWindow : public plat::Window {
public:
    explicit NotifyWindow(uint32_t style = plat::WS_POPUP)
    {
        qxvtest::make_window(this, plat::kNoWindow, { 0, 0, 800, 600 }, style);
    }
    ~NotifyWindow() override { destroy_window(); }
    intptr_t window_proc(uint32_t msg, uintptr_t w, intptr_t l) override
    {
        if (msg == kNotify)
            ++notified;
        return plat::Window::window_proc(msg, w, l);
    }
    int notified { 0 };
};

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!media::Player::available(&why))
            GTEST_SKIP() << why;
        clip = mediatest::ClipFolder() + "/clip.avi";
        ASSERT_TRUE(std::filesystem::exists(clip));
    }
    plat::Driver drv { { 1024, 768 } };
    std::string clip;
};

TEST_F(PlayerTest, OpenPrerollsFirstPictureIntoTheVideoWindow)
{
    NotifyWindow top(plat::WS_POPUP | plat::WS_VISIBLE);
    media::Player player; // outlives the window that shows it, also when an assertion returns early
    media::VideoWindow video;
    ASSERT_TRUE(video.create(top.hwnd(), { 0, 0, 800, 600 }, plat::WS_CHILD | plat::WS_VISIBLE, 1));
    video.attach(&player);

    std::string error;
    ASSERT_TRUE(player.open(clip, &error)) << error;
    EXPECT_TRUE(player.is_open());
    EXPECT_EQ(player.state(), media::State::Stopped);
    ASSERT_TRUE(player.duration().has_value());
    EXPECT_EQ(*player.duration() / (kSecond / 10), 20); // 2 s
    EXPECT_EQ(player.position().value_or(-1), 0);

    plat::Surface frame;
    ASSERT_TRUE(player.latest_frame(frame));
    EXPECT_EQ(frame.width(), 320);
    EXPECT_EQ(frame.height(), 240);

    // The picture posted at preroll is painted stretched over the window.
    drv.run();
    plat::update_window(video.hwnd());
    ASSERT_EQ(video.shown().width(), 800);
    EXPECT_GE(video.frames_painted(), 1u);
    EXPECT_EQ(video.shown().pixel(400, 100), frame.pixel(160, 40));
    EXPECT_EQ(plat::window_surface(video.hwnd())->pixel(400, 100), frame.pixel(160, 40));
    EXPECT_NE(frame.pixel(160, 40) & 0xFFFFFFu, 0u); // colour bars, not black

    video.attach(nullptr);
}

TEST_F(PlayerTest, SeekPauseStopAndVolume)
{
    media::Player player;
    player.set_volume(2.0);
    EXPECT_EQ(player.volume(), 1.0);
    player.set_volume(0.25);
    ASSERT_TRUE(player.open(clip));
    EXPECT_EQ(player.volume(), 0.25); // kept across files

    ASSERT_TRUE(player.seek(kSecond));
    EXPECT_EQ(player.position().value_or(-1), kSecond);
    ASSERT_TRUE(player.pause());
    EXPECT_EQ(player.state(), media::State::Paused);
    ASSERT_TRUE(player.seek(kSecond / 2));
    EXPECT_EQ(player.position().value_or(-1), kSecond / 2);
    ASSERT_TRUE(player.stop());
    EXPECT_EQ(player.state(), media::State::Stopped);
    EXPECT_EQ(player.position().value_or(-1), 0);

    player.close();
    EXPECT_FALSE(player.is_open());
    EXPECT_EQ(player.state(), media::State::Closed);
    EXPECT_FALSE(player.play());
    EXPECT_FALSE(player.seek(0));
    EXPECT_FALSE(player.duration().has_value());
}

TEST_F(PlayerTest, EndOfStreamIsPostedAndTakenOnce)
{
    NotifyWindow win;
    media::Player player;
    player.set_notify_window(win.hwnd(), kNotify);
    media::OpenOptions fast;
    fast.sync = false; // decode as fast as possible: the end comes at once
    fast.audio = false;
    ASSERT_TRUE(player.open(clip, nullptr, fast));
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(player.wait_event(10000));
    drv.run();
    EXPECT_GE(win.notified, 1);
    auto e = player.next_event();
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->kind, media::Event::Kind::EndOfStream);
    EXPECT_FALSE(player.next_event().has_value());

    // Stopped after the end, the clip plays again from the start.
    ASSERT_TRUE(player.stop());
    EXPECT_EQ(player.position().value_or(-1), 0);
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(player.wait_event(10000));
    EXPECT_EQ(player.next_event()->kind, media::Event::Kind::EndOfStream);
}

TEST_F(PlayerTest, FilesThatCannotPlayFailCleanly)
{
    qxvtest::TempDir dir;
    qxvtest::write_bytes(dir / "empty.avi", "");
    qxvtest::write_bytes(dir / "text.avi", "this is not a video file at all\n");
    std::string riff = "RIFF\xff\xff\xff\x7f" "AVI LIST\x10\0\0\0hdrlavih";
    qxvtest::write_bytes(dir / "cut.avi", riff);
    std::string good = qxvtest::read_bytes(clip);
    qxvtest::write_bytes(dir / "half.avi", good.substr(0, 300));

    NotifyWindow win;
    media::Player player;
    player.set_notify_window(win.hwnd(), kNotify);
    for (const char* name : { "missing.avi", "empty.avi", "text.avi", "cut.avi", "half.avi" }) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(player.open(dir / name, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(player.is_open());
        EXPECT_EQ(player.state(), media::State::Closed);
        EXPECT_FALSE(player.next_event().has_value()); // the failure's own errors are not left behind
    }
    drv.run();
    // A good file opens afterwards on the same player.
    EXPECT_TRUE(player.open(clip));
}

// Without any decoder for the clip's pictures the open fails with GStreamer's reason. The decoders
// are taken out of automatic selection by their rank (what decodebin looks at) and put back after.
TEST_F(PlayerTest, MissingDecoderFailsTheOpen)
{
    GList* decoders = gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_DECODER, GST_RANK_NONE);
    GstCaps* jpeg = gst_caps_from_string("image/jpeg");
    GList* jpeg_decoders = gst_element_factory_list_filter(decoders, jpeg, GST_PAD_SINK, FALSE);
    gst_caps_unref(jpeg);
    std::vector<std::pair<GstPluginFeature*, guint>> ranks;
    for (GList* l = jpeg_decoders; l; l = l->next) {
        auto* f = GST_PLUGIN_FEATURE(l->data);
        ranks.emplace_back(f, gst_plugin_feature_get_rank(f));
        gst_plugin_feature_set_rank(f, GST_RANK_NONE);
    }
    ASSERT_FALSE(ranks.empty());

    media::Player player;
    std::string error;
    EXPECT_FALSE(player.open(clip, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(player.is_open());

    for (auto& [f, rank] : ranks)
        gst_plugin_feature_set_rank(f, rank);
    gst_plugin_feature_list_free(jpeg_decoders);
    gst_plugin_feature_list_free(decoders);
    EXPECT_TRUE(player.open(clip, &error)) << error;
}

// Codecs of old lessons that no encoder here can write: what the AVI reader makes of their
// four-character codes has a decoder that playback would pick (a rank above none).
TEST_F(PlayerTest, DecodersForCodecsWithoutAnEncoderAreInstalled)
{
    GList* decoders = gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_DECODER, GST_RANK_MARGINAL);
    const char* streams[] = {
        "video/x-indeo, indeoversion=(int)3, width=(int)160, height=(int)120", // IV31, IV32
        "video/x-indeo, indeoversion=(int)4, width=(int)160, height=(int)120", // IV41
        "video/x-indeo, indeoversion=(int)5, width=(int)160, height=(int)120", // IV50
        "video/x-camtasia, depth=(int)16, width=(int)160, height=(int)120",  // tscc
        "video/x-tscc, tsccversion=(int)2, width=(int)160, height=(int)120", // TSC2
    };
    for (const char* caps_text : streams) {
        SCOPED_TRACE(caps_text);
        GstCaps* caps = gst_caps_from_string(caps_text);
        ASSERT_NE(caps, nullptr);
        GList* found = gst_element_factory_list_filter(decoders, caps, GST_PAD_SINK, FALSE);
        EXPECT_NE(found, nullptr);
        gst_plugin_feature_list_free(found);
        gst_caps_unref(caps);
    }
    gst_plugin_feature_list_free(decoders);
}

} // namespace player_test
