// Lesson clips in the codecs old recordings use, played through the player to their end; and
// clips that are cut short, damaged or in a codec nothing decodes, each said to the learner once.
#include "video_fixture.h"

#include "media/avi_clips.h"

#include <fstream>

namespace video_codecs_test {

using namespace shelltest;
using namespace mediatest;

struct Clip {
    const char* name;
    VideoTrack video;
    SoundTrack sound;
};

// Ways of spoiling a clip that still opens.
void GarbleFramesFrom(CodedStream& s, size_t first)
{
    for (size_t i = first; i < s.chunks.size(); ++i)
        for (uint8_t& b : s.chunks[i].bytes)
            b = uint8_t(b * 7 + 13);
}

// The clips, made once for the test program in a folder of their own.
const std::string& ClipDir()
{
    static qxvtest::TempDir dir;
    static bool made = [] {
        CodedStream pcm = EncodeSound("identity");
        CodedStream msadpcm = EncodeSound("avenc_adpcm_ms");
        CodedStream imaadpcm = EncodeSound("avenc_adpcm_ima_wav");
        CodedStream mp3 = EncodeSound("lamemp3enc target=bitrate bitrate=64 cbr=true");
        CodedStream mjpeg = EncodeVideo("jpegenc");
        CodedStream garbled = mjpeg;
        GarbleFramesFrom(garbled, 2);
        // IMA ADPCM's extra bytes: the samples in a block of 1024 bytes, mono.
        const std::vector<uint8_t> ima_extra { uint8_t(2041 & 0xFF), uint8_t(2041 >> 8) };
        const Clip clips[] = {
            { "mjpeg_pcm.avi", { "MJPG", 24, mjpeg }, { 1, 16, 2, {}, pcm } },
            { "mpeg4_mp3.avi", { "XVID", 24, EncodeVideo("avenc_mpeg4") }, { 0x55, 0, 1, {}, mp3 } },
            { "msvideo1_adpcm.avi", { "CRAM", 16, EncodeVideo("avenc_msvideo1") }, { 2, 4, 0, {}, msadpcm } },
            { "cinepak_ima.avi", { "cvid", 24, EncodeVideo("avenc_cinepak") }, { 0x11, 4, 0, ima_extra, imaadpcm } },
            { "screen.avi", { "tscc", 24, EncodeScreenCodec() }, {} },
            { "unknown_video.avi", { "QXZZ", 24, mjpeg }, { 1, 16, 2, {}, pcm } },
            { "unknown_sound.avi", { "MJPG", 24, mjpeg }, { 0x7A7A, 16, 2, {}, pcm } },
            { "garbled.avi", { "MJPG", 24, garbled }, {} },
        };
        bool ok = true;
        for (const Clip& c : clips)
            ok = WriteAvi(dir / c.name, c.video, c.sound) && ok;
        // Cut short, as a copy that stopped part way.
        std::string whole = qxvtest::read_bytes(dir / "mjpeg_pcm.avi");
        qxvtest::write_bytes(dir / "truncated.avi", whole.substr(0, whole.size() * 6 / 10));
        return ok;
    }();
    EXPECT_TRUE(made);
    return dir.path();
}

class VideoCodecsTest : public VideoTest {
protected:
    // The player shown on chapter 1 (its own 20 s clips), stopped.
    void ShowPlayer()
    {
        OpenList();
        ASSERT_EQ(List().BuildListPage(1), 0);
        Start("1");
        ASSERT_EQ(Player().m_nGraphState, 2) << testing::PrintToString(Boxes()) << " " << LogLines().back();
        CVideoPlayDlg::OnStopButton();
    }
    // Section 1 plays `file`, copied from the clips into dat/video. Nothing more is taken from
    // the message queue: the clip may play to its end meanwhile, but its end waits to be taken.
    void PlayClip(const std::string& file)
    {
        namespace fs = std::filesystem;
        fs::copy_file(ClipDir() + "/" + file, dir / ("dat/video/" + file), fs::copy_options::overwrite_existing);
        Videos()[0]->m_strFileName = file;
        plat::clear_message_box_log();
        Player().PlaySection(1);
        ASSERT_EQ(Player().m_nCurSection, 1);
    }
};

bool Near(plat::Pixel p, int r, int g, int b)
{
    auto close = [](int a, int e) { return a > e - 48 && a < e + 48; };
    return close(int((p >> 16) & 0xFF), r) && close(int((p >> 8) & 0xFF), g) && close(int(p & 0xFF), b);
}

TEST_F(VideoCodecsTest, EveryCodecPlaysToItsEnd)
{
    ShowPlayer();
    for (const char* file : { "mjpeg_pcm.avi", "mpeg4_mp3.avi", "msvideo1_adpcm.avi", "cinepak_ima.avi", "screen.avi" }) {
        SCOPED_TRACE(file);
        media::Player& g = Player().Graph();
        uint64_t before = g.frame_serial(); // the pictures of the clips before
        PlayClip(file);
        EXPECT_EQ(Boxes(), std::vector<std::string> {});
        ASSERT_EQ(Player().m_bOpened, 1);
        ASSERT_EQ(Player().m_nGraphState, 2);
        CVideo* v = Videos()[0];
        EXPECT_EQ(v->m_nLength, 1);

        // Played in step with the clock to its own end.
        ASSERT_TRUE(g.wait_event(10000));
        Player().UpdateProgress();
        EXPECT_GE(Player().PositionSlider().pos(), 90);
        EXPECT_EQ(Player().TimeText(), "正在播放 00:01/00:01");
        EXPECT_GE(g.frame_serial() - before, uint64_t(kClipFrames)); // every picture decoded

        // The last picture is the clip's: the colour bars, or the screen codec's square in place.
        plat::Surface last;
        ASSERT_TRUE(g.latest_frame(last));
        ASSERT_EQ(last.width(), kClipWidth);
        ASSERT_EQ(last.height(), kClipHeight);
        if (std::string(file) == "screen.avi") {
            int wrong = 0;
            for (int y = 0; y < kClipHeight; ++y)
                for (int x = 0; x < kClipWidth; ++x)
                    wrong += (last.pixel(x, y) | 0xFF000000u) != ScreenCodecPixel(kClipFrames - 1, x, y);
            EXPECT_EQ(wrong, 0);
        } else {
            EXPECT_TRUE(Near(last.pixel(10, 20), 255, 255, 255)) << std::hex << last.pixel(10, 20);
            EXPECT_TRUE(Near(last.pixel(80, 20), 0, 255, 0)) << std::hex << last.pixel(80, 20);
            EXPECT_TRUE(Near(last.pixel(150, 20), 0, 0, 255)) << std::hex << last.pixel(150, 20);
        }

        // The end as the player takes it: its message, the section at its end, stopped.
        drv.run();
        EXPECT_EQ(Boxes(), std::vector<std::string> { "文件" + std::string(file) + "播放完毕！" });
        EXPECT_EQ(v->m_nEndPos, 1);
        EXPECT_EQ(v->m_nStatus, 1);
        EXPECT_EQ(Player().m_bPlaying, 0);
        plat::update_window(Player().VideoWindow()->hwnd());
        EXPECT_GE(Player().VideoWindow()->frames_painted(), 1u);
    }
}

TEST_F(VideoCodecsTest, DamagedOrUndecodableClipIsSaidOnceAndThePlayerGoesOn)
{
    OpenDatabase();
    ShowPlayer();
    // The clip, and what the session log says of it.
    struct Case {
        const char* file;
        const char* detail;
    } cases[] = {
        { "truncated.avi", "cut short" },
        { "unknown_video.avi", "No decoder available for type 'video/" },
        { "unknown_sound.avi", "No decoder available for type 'audio/" },
        { "garbled.avi", "the clip ended at 200 ms of its 1000 ms" },
    };
    for (auto [file, detail] : cases) {
        SCOPED_TRACE(file);
        size_t log_lines = LogLines().size();
        PlayClip(file);
        // One that opens stops decoding on the way: its early end is the damage.
        if (Player().Graph().is_open()) {
            ASSERT_TRUE(Player().Graph().wait_event(10000));
            drv.run();
        }
        drv.advance(1000); // no progress tick says it again
        EXPECT_EQ(Boxes(), std::vector<std::string> { "文件" + std::string(file) + "已损坏或无法解码，无法播放！" });
        EXPECT_FALSE(Player().Graph().is_open());
        EXPECT_EQ(Player().m_bOpened, 0);
        EXPECT_EQ(Player().m_bPlaying, 0);
        EXPECT_EQ(Player().m_nTimer, 0u);
        std::vector<std::string> log = LogLines();
        ASSERT_GT(log.size(), log_lines);
        EXPECT_EQ(log.back().rfind("video: " + std::string(file) + " cannot be played: ", 0), 0u) << log.back();
        EXPECT_NE(log.back().find(detail), std::string::npos) << log.back();

        // The play list is still there: the next section plays.
        CVideoPlayDlg::OnNextSection();
        EXPECT_EQ(Player().m_nCurSection, 2);
        EXPECT_EQ(Player().m_nGraphState, 2);
        CVideoPlayDlg::OnStopButton();
    }
}

} // namespace video_codecs_test
