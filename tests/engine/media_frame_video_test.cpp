// The in-frame video player: the video's bytes come from the video table, are served from memory
// and played in a child window at the given rectangle of the frame. Clips are Motion JPEG in AVI,
// made once per run with GStreamer's test source.
#include "engine/CFrame.h"
#include "engine/CFrameVideo.h"
#include "engine/CMemStream.h"

#include "core/Globals.h"
#include "db/connection.h"
#include "db/schema.h"
#include "media/media_fixture.h"
#include "media/player.h"
#include "media/video_window.h"
#include "platform/base/files.h"
#include "platform/base/winapi.h"
#include "platform/controls/msgbox.h"
#include "platform/runtime/driver.h"
#include "platform/runtime/runtime.h"
#include "support/test_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

namespace media_frame_video_test {

std::vector<uint8_t> ReadClip(const std::string& name)
{
    std::string bytes = plat::read_file(mediatest::ClipFolder() + "/" + name).value_or(std::string());
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// clip.avi (colour bars, 2 s) comes with the fixture; red.avi (1 s of plain red) is made here.
const std::vector<uint8_t>& Clip(const char* name)
{
    static bool red = mediatest::EncodeClip(mediatest::ClipFolder() + "/red.avi", 1, "red");
    (void)red;
    static std::map<std::string, std::vector<uint8_t>> clips;
    auto& bytes = clips[name];
    if (bytes.empty())
        bytes = ReadClip(name);
    return bytes;
}

class FrameVideoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!media::Player::available(&why))
            GTEST_SKIP() << why;
        ASSERT_FALSE(Clip("clip.avi").empty());
        ASSERT_FALSE(Clip("red.avi").empty());
        g_strAppDir = dir.path();
        std::filesystem::create_directories(dir.path() + "/dat/tmdb");
        plat::clear_message_box_log();
        CFrameVideo::Options().sync = false;
        CFrameVideo::Options().audio = false;

        qxvtest::create_test_window(owner, { 0, 0, 900, 700 });
        frame = std::make_unique<CFrame>(&owner);
        ASSERT_TRUE(frame->Create(CFrame::kTemplate, &owner));
        plat::move_window(frame->hwnd(), 0, 0, 800, 600, false);
        plat::show_window(frame->hwnd(), plat::SW_SHOW);
    }
    void TearDown() override
    {
        frame.reset();
        owner.destroy_window();
        drv.run();
        CFrameVideo::Options() = {};
        g_strAppDir.clear();
    }

    // The video table with these rows (name, value of f_video).
    void WriteTable(const std::vector<std::pair<std::string, db::Param>>& rows)
    {
        std::string path = dir.path() + "/dat/tmdb/0000.dat";
        ASSERT_TRUE(db::create_template_database(path));
        db::Connection c;
        ASSERT_TRUE(c.open(path));
        for (const auto& [name, value] : rows)
            c.execute("INSERT INTO tb_videodata (f_filename, f_video) VALUES (?, ?)", { name, value });
    }

    // Waits for the playing video's end, then lets the posted pictures be painted.
    void PlayToTheEnd()
    {
        ASSERT_NE(frame->m_pFilterGraph, nullptr);
        ASSERT_TRUE(frame->m_pFilterGraph->wait_event(mediatest::kEventWaitMs));
        auto e = frame->m_pFilterGraph->next_event();
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->kind, media::Event::Kind::EndOfStream) << e->text;
        drv.run();
        plat::update_window(frame->m_pVideoWindow->hwnd());
    }

    std::vector<plat::Hwnd> VideoWnds() const
    {
        std::vector<plat::Hwnd> out;
        for (plat::Hwnd h : plat::get_children(frame->hwnd()))
            if (plat::get_dlg_ctrl_id(h) == CFrameVideo::kVideoWndId)
                out.push_back(h);
        return out;
    }

    plat::Driver drv { { 1024, 768 } };
    qxvtest::TempDir dir;
    plat::Window owner;
    std::unique_ptr<CFrame> frame;
};

TEST_F(FrameVideoTest, PlaysTheLastRowWithAVideoFillingTheRectangle)
{
    WriteTable({
        { "lesson.avi", db::Blob(Clip("clip.avi")) },
        { "lesson.avi", db::Blob(Clip("red.avi")) },
        { "lesson.avi", "not a video" }, // text, not binary: contributes nothing
        { "lesson.avi", db::Blob() },    // empty: contributes nothing
        { "other.avi", db::Blob(Clip("clip.avi")) },
    });
    frame->PlayFrameVideo("lesson.avi", 100, 50, 160, 120);
    EXPECT_TRUE(plat::message_box_log().empty());

    ASSERT_NE(frame->m_pVideoWnd, nullptr);
    plat::Hwnd host = frame->m_pVideoWnd->hwnd();
    EXPECT_EQ(plat::get_parent(host), frame->hwnd());
    EXPECT_EQ(plat::get_dlg_ctrl_id(host), CFrameVideo::kVideoWndId);
    EXPECT_TRUE(plat::is_window_visible(host));
    plat::Point origin = plat::client_to_screen(frame->hwnd(), { 100, 50 });
    plat::Rect rc = plat::get_window_rect(host);
    EXPECT_EQ(rc, (plat::Rect { origin.x, origin.y, origin.x + 160, origin.y + 120 }));
    ASSERT_NE(frame->m_pVideoWindow, nullptr);
    EXPECT_EQ(plat::get_window_rect(frame->m_pVideoWindow->hwnd()), rc);
    EXPECT_TRUE(plat::is_window_visible(frame->m_pVideoWindow->hwnd()));

    // The bytes played are the second row's, held by the frame's stream.
    ASSERT_NE(frame->m_pMemStream, nullptr);
    EXPECT_EQ(frame->m_pMemStream->Size(), int64_t(Clip("red.avi").size()));
    ASSERT_NE(frame->m_pFilterGraph, nullptr);
    EXPECT_EQ(frame->m_pFilterGraph->state(), media::State::Playing);
    EXPECT_EQ(frame->m_pFilterGraph->duration().value_or(0) / (media::kSecond / 10), 10);

    PlayToTheEnd();
    const plat::Surface& shown = frame->m_pVideoWindow->shown();
    ASSERT_EQ(shown.width(), 160);
    ASSERT_EQ(shown.height(), 120);
    for (plat::Point p : { plat::Point { 0, 0 }, plat::Point { 80, 60 }, plat::Point { 159, 119 } }) {
        plat::Pixel px = shown.row(p.y)[p.x];
        EXPECT_GT((px >> 16) & 0xFF, 200u) << p.x;
        EXPECT_LT((px >> 8) & 0xFF, 60u) << p.x;
    }
}

TEST_F(FrameVideoTest, NamesAndTablesThatGiveNoVideo)
{
    struct Case {
        const char* name;
        const char* file;   // the name asked for
        bool database;      // 0000.dat is a database with the rows below (else a text file)
        bool rows;
        const char* box;    // the message shown, or null; "*" any text
        bool player;        // a player was made (and failed silently)
    } cases[] = {
        { "empty name", "", true, true, nullptr, false },
        { "no such row", "missing.avi", true, true, "数据为空", false },
        { "a quote is part of the name", "it's.avi", true, true, "数据为空", false },
        { "rows without a video", "blank.avi", true, true, nullptr, true },
        { "not a database", "lesson.avi", false, false, "*", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir.path() + "/dat/tmdb/0000.dat");
        if (c.database)
            WriteTable({ { "lesson.avi", db::Blob(Clip("red.avi")) }, { "blank.avi", "text" }, { "blank.avi", db::Blob() } });
        else
            plat::write_file(dir.path() + "/dat/tmdb/0000.dat", "[catalogue]\nnot a database\n");
        frame = std::make_unique<CFrame>(&owner);
        ASSERT_TRUE(frame->Create(CFrame::kTemplate, &owner));
        plat::clear_message_box_log();

        frame->PlayFrameVideo(c.file, 10, 20, 64, 48);
        // The empty child window stays at the rectangle whatever follows.
        ASSERT_NE(frame->m_pVideoWnd, nullptr);
        EXPECT_EQ(plat::get_window_rect(frame->m_pVideoWnd->hwnd()).width(), 64);
        if (!c.box) {
            EXPECT_TRUE(plat::message_box_log().empty());
        } else {
            ASSERT_EQ(plat::message_box_log().size(), 1u);
            if (std::string(c.box) != "*") {
                EXPECT_EQ(plat::message_box_log()[0].text, c.box);
            }
        }
        EXPECT_EQ(frame->m_pFilterGraph != nullptr, c.player);
        if (frame->m_pFilterGraph) {
            EXPECT_FALSE(frame->m_pFilterGraph->is_open());
        }
        EXPECT_EQ(frame->m_pVideoWindow, nullptr);
    }
}

TEST_F(FrameVideoTest, ASecondStartStopsTheFirstBeforeItsSourceGoes)
{
    WriteTable({ { "bars.avi", db::Blob(Clip("clip.avi")) }, { "red.avi", db::Blob(Clip("red.avi")) } });
    CFrameVideo::Options().sync = true; // the first video is still playing when the second starts
    frame->PlayFrameVideo("bars.avi", 0, 0, 320, 240);
    ASSERT_NE(frame->m_pFilterGraph, nullptr);
    ASSERT_EQ(frame->m_pFilterGraph->state(), media::State::Playing);
    plat::Hwnd first = frame->m_pVideoWnd->hwnd();

    CFrameVideo::Options().sync = false;
    frame->PlayFrameVideo("red.avi", 400, 0, 160, 120);
    EXPECT_TRUE(plat::message_box_log().empty());
    EXPECT_EQ(frame->m_pMemStream->Size(), int64_t(Clip("red.avi").size()));
    // The first start's child window stays a child of the frame; the new one holds the video.
    EXPECT_EQ(VideoWnds().size(), 2u);
    EXPECT_TRUE(plat::is_window(first));
    EXPECT_NE(frame->m_pVideoWnd->hwnd(), first);
    EXPECT_EQ(plat::get_parent(frame->m_pVideoWindow->hwnd()), frame->m_pVideoWnd->hwnd());
    PlayToTheEnd();
    EXPECT_EQ(frame->m_pVideoWindow->shown().width(), 160);
}

} // namespace media_frame_video_test
