// The video player: progress and status, the time caption, play intervals as tb_op_video rows
// (pause closes an interval), files that cannot be played, section navigation, the end of a clip,
// the volume table, the return to the list, and the pictures reaching the video area.
#include "video_fixture.h"

#include "engine/CButtonST.h"
#include "platform/base/winapi.h"

#include <random>

namespace video_play_test {

using namespace shelltest;

class VideoPlayTest : public VideoTest {
protected:
    // The list of chapter 1 started at section n.
    void StartSection(int n)
    {
        OpenList();
        ASSERT_EQ(List().BuildListPage(1), 0);
        Start(std::to_string(n));
        ASSERT_EQ(Player().m_nCurSection, n);
    }
    // Paused at `seconds`, with one progress step read.
    void At(int seconds)
    {
        CVideoPlayDlg::OnPauseButton();
        ASSERT_TRUE(Player().Graph().seek(int64_t(seconds) * media::kSecond));
        Player().UpdateProgress();
    }
    struct OpRow {
        std::string opid, file;
        int endpos { 0 }, result { 0 };
        double start { 0 }, end { 0 };
    };
    std::vector<OpRow> OpRows()
    {
        std::vector<OpRow> out;
        for (db::Recordset rs(*g_pConnection, "select * from tb_op_video order by rowid"); !rs.eof(); rs.move_next())
            out.push_back({ *rs.get_text("f_opid"), *rs.get_text("f_filename"), *rs.get_int("f_endpos"),
                *rs.get_int("f_result"), *rs.get_double("f_start"), *rs.get_double("f_end") });
        return out;
    }
};

TEST_F(VideoPlayTest, ProgressSetsReachedPositionStatusSliderAndCaption)
{
    StartSection(1);
    CVideo* v = Videos()[0];
    EXPECT_EQ(v->m_nLength, 20);
    struct Case {
        int seconds, status, slider;
        const char* caption;
    } cases[] = { { 17, 1, 85, "正在播放 00:17/00:20" }, { 16, -1, 80, "正在播放 00:16/00:20" },
        { 19, 1, 95, "正在播放 00:19/00:20" }, { 5, -1, 25, "正在播放 00:05/00:20" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        At(c.seconds);
        EXPECT_EQ(v->m_nEndPos, c.seconds);
        EXPECT_EQ(v->m_nStatus, c.status);
        EXPECT_EQ(Player().PositionSlider().pos(), c.slider);
        EXPECT_EQ(Player().TimeText(), c.caption);
    }
    // Paused: the progress timer keeps running and its ticks change nothing.
    int64_t end = v->m_tPlayEnd;
    drv.advance(1000);
    EXPECT_EQ(v->m_tPlayEnd, end);
}

TEST_F(VideoPlayTest, PlayIntervalsBecomeRowsAndTimeUsed)
{
    OpenDatabase();
    StartSection(1);
    CVideo* v = Videos()[0];
    int64_t t0 = plat::unix_time();
    EXPECT_EQ(v->m_tPlayStart, t0);
    drv.advance(5000); // progress ticks while playing set the play end
    EXPECT_EQ(v->m_tPlayEnd, t0 + 5);
    CVideoPlayDlg::OnPauseButton();
    EXPECT_EQ(v->m_nTimeUsed, 5);
    ASSERT_EQ(OpRows().size(), 1u);
    drv.advance(60000); // paused time is not watched time
    CVideoPlayDlg::OnPlayButton();
    drv.advance(3000);
    CVideoPlayDlg::OnStopButton();
    EXPECT_EQ(v->m_nTimeUsed, 8);
    auto rows = OpRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].opid, "video" + CExerPlayDlg::FormatTime(t0));
    EXPECT_EQ(rows[0].file, "01.01.avi");
    EXPECT_NEAR((rows[0].end - rows[0].start) * 86400, 5, 0.01);
    EXPECT_NEAR((rows[1].end - rows[1].start) * 86400, 3, 0.01);
    EXPECT_EQ(rows[1].opid, "video" + CExerPlayDlg::FormatTime(t0 + 65));
    EXPECT_EQ(Player().Graph().position().value_or(-1), 0); // stopped at the start

    // A second stop records nothing more.
    CVideoPlayDlg::OnStopButton();
    EXPECT_EQ(v->m_nTimeUsed, 8);
    EXPECT_EQ(OpRows().size(), 2u);
}

// The machine's clock set an hour back or forward while a clip plays: the interval is as long as it
// played, its row never ends before it starts, and the next interval is dated by the run's clock
// (its start plus the time since), as the session's row is, not by the clock as it now is.
TEST_F(VideoPlayTest, IntervalsAreAsLongAsTheyPlayedWhenTheClockIsSet)
{
    OpenDatabase();
    app->m_timeStart = plat::unix_time();
    app->m_nStartMs = plat::now_ms();
    StartSection(1);
    CVideo* v = Videos()[0];
    int64_t t0 = plat::unix_time();
    for (int64_t shift : { -3600, 3600 }) {
        SCOPED_TRACE(shift);
        if (shift > 0)
            CVideoPlayDlg::OnPlayButton(); // while the wall clock is an hour behind
        drv.advance(2000);
        plat::set_virtual_wall_clock_offset(shift);
        drv.advance(3000);
        CVideoPlayDlg::OnPauseButton();
    }
    plat::set_virtual_wall_clock_offset(0);
    EXPECT_EQ(v->m_nTimeUsed, 10);
    auto rows = OpRows();
    ASSERT_EQ(rows.size(), 2u);
    for (const OpRow& row : rows)
        EXPECT_NEAR((row.end - row.start) * 86400, 5, 0.01);
    EXPECT_EQ(rows[1].opid, "video" + CExerPlayDlg::FormatTime(t0 + 5));
}

TEST_F(VideoPlayTest, CatalogueFileNameIsAValueAndStaysInTheVideoFolder)
{
    OpenDatabase();
    namespace fs = std::filesystem;
    fs::copy_file(dir / "dat/video/01.01.avi", dir / "dat/video/it's.avi");
    OpenList();
    Videos()[1]->m_strFileName = "it's.avi";
    List().BuildListPage(1);
    Start("2");
    ASSERT_EQ(Player().m_nGraphState, 2);
    CVideoPlayDlg::OnStopButton();
    auto rows = OpRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].file, "it's.avi");

    // Names with a folder part are refused before any file is looked at.
    for (const char* name : { "../0000.dat", "sub/01.01.avi", "..\\x.avi", ".." }) {
        SCOPED_TRACE(name);
        plat::clear_message_box_log();
        Videos()[1]->m_strFileName = name;
        Player().PlaySection(2);
        EXPECT_EQ(Boxes(), std::vector<std::string> { "播放失败，请与技术支持人员联系" });
        EXPECT_FALSE(Player().Graph().is_open());
    }
    EXPECT_EQ(OpRows().size(), 1u);
}

TEST_F(VideoPlayTest, FilesThatCannotPlayAreReportedAndNeverRecorded)
{
    OpenDatabase();
    qxvtest::write_bytes(dir / "dat/video/bad.avi", "RIFF not really a clip");
    OpenList();
    Videos()[0]->m_strFileName = "missing.avi";
    Videos()[1]->m_strFileName = "bad.avi";
    List().BuildListPage(1);

    Start("1");
    std::string path = Globals::AppFilePath("dat/video/missing.avi");
    EXPECT_EQ(Boxes(), (std::vector<std::string> { path + " 不存在，无法播放！", "播放失败，请与技术支持人员联系" }));

    plat::clear_message_box_log();
    Start("2");
    EXPECT_EQ(Boxes(), std::vector<std::string> { "文件bad.avi已损坏或无法解码，无法播放！" });
    CVideo* bad = Videos()[1];
    EXPECT_EQ(bad->m_tPlayStart, 0);
    EXPECT_EQ(Player().m_bOpened, 0);
    drv.advance(1000);
    CVideoPlayDlg::OnPlayButton();
    drv.advance(1000);
    CVideoPlayDlg::OnStopButton();
    CVideoPlayDlg::OnNextSection();
    CVideoPlayDlg::OnPrevSection();
    EXPECT_EQ(OpRows().size(), 0u);
    EXPECT_EQ(bad->m_nTimeUsed, 0);

    // Clips of random bytes, alone or behind a good clip's headers, are no clips either: said
    // once, nothing plays or is counted.
    std::mt19937 random(47);
    std::string noise(256 << 10, '\0');
    for (char& c : noise)
        c = char(random());
    const std::string good = qxvtest::read_bytes(dir / "dat/video/01.01.avi");
    for (size_t header : { size_t(0), size_t(4096) }) {
        SCOPED_TRACE(header);
        std::string bytes = good.substr(0, header) + noise;
        qxvtest::write_bytes(dir / "dat/video/noise.avi", bytes);
        Videos()[1]->m_strFileName = "noise.avi";
        plat::clear_message_box_log();
        Player().PlaySection(2);
        for (int i = 0; i < 40 && Player().Graph().is_open(); ++i)
            PlayToEnd();
        EXPECT_EQ(Boxes(), std::vector<std::string> { "文件noise.avi已损坏或无法解码，无法播放！" });
        EXPECT_EQ(Player().m_bPlaying, 0);
        EXPECT_FALSE(Player().Graph().is_open());
        EXPECT_EQ(OpRows().size(), 0u);
    }
}

TEST_F(VideoPlayTest, SectionButtonsBoundsAndStatesSavedOnChange)
{
    OpenDatabase();
    StartSection(1);
    CVideoPlayDlg::OnPrevSection();
    EXPECT_EQ(Boxes().back(), "已到第一节!");
    EXPECT_EQ(plat::message_box_log().back().caption, "重要提示");
    drv.advance(2000);
    CVideoPlayDlg::OnNextSection();
    EXPECT_EQ(Player().m_nCurSection, 2);
    EXPECT_EQ(Player().ContentText(), Videos()[1]->m_strDesc);
    EXPECT_EQ(OpRows().size(), 1u);              // the section left
    EXPECT_EQ(Rows("tb_st_video"), 1);           // its state, saved at the change
    CVideoPlayDlg::OnNextSection();
    EXPECT_EQ(Boxes().back(), "已到最后一节!");
    EXPECT_EQ(Player().m_nCurSection, 2);

    // Go to: 0 and past the end do nothing; 1 plays the first section.
    plat::Hwnd jump = plat::get_dlg_item(Player().hwnd(), CVideoPlayDlg::IDC_JUMPSECTION);
    for (const char* n : { "0", "3" }) {
        plat::set_window_text(jump, n);
        CVideoPlayDlg::OnTurnSection();
        EXPECT_EQ(Player().m_nCurSection, 2) << n;
    }
    plat::set_window_text(jump, "1");
    CVideoPlayDlg::OnTurnSection();
    EXPECT_EQ(Player().m_nCurSection, 1);
    EXPECT_EQ(plat::get_window_text(plat::get_dlg_item(Player().hwnd(), CVideoPlayDlg::IDC_CURSECTION)), "1");
}

TEST_F(VideoPlayTest, EndOfClipStopsAndRecordsOrMovesOn)
{
    OpenDatabase();
    StartSection(1);
    PlayToEnd();
    EXPECT_EQ(Boxes().back(), "文件01.01.avi播放完毕！");
    EXPECT_EQ(Videos()[0]->m_nEndPos, 20);
    EXPECT_EQ(Player().m_bPlaying, 0);
    EXPECT_EQ(OpRows().size(), 1u);

    // With auto-next the next section starts; at the last one only the message shows.
    plat::send_message(plat::get_dlg_item(Player().hwnd(), CVideoPlayDlg::IDC_AUTONEXT), plat::BM_SETCHECK, 1);
    CVideoPlayDlg::OnPlayButton();
    PlayToEnd();
    EXPECT_EQ(Player().m_nCurSection, 2);
    EXPECT_EQ(Player().m_nGraphState, 2);
    PlayToEnd();
    EXPECT_EQ(Boxes().back(), "已到最后一节!");
    EXPECT_EQ(Player().m_nCurSection, 2);
}

TEST_F(VideoPlayTest, VolumeTable)
{
    EXPECT_EQ(CVideoPlayDlg::kVolumeTable[0], -10000);
    EXPECT_LT(CVideoPlayDlg::kVolumeTable[17], CVideoPlayDlg::kVolumeTable[16]);
    EXPECT_EQ(CVideoPlayDlg::VolumeIndex(0), 99);
    EXPECT_EQ(CVideoPlayDlg::VolumeIndex(CVideoPlayDlg::LinearToVolume(1.0)), 99);
    StartSection(1);
    EXPECT_EQ(Player().VolumeSlider().pos(), 99);
    plat::TrackBar& slider = Player().VolumeSlider();
    struct Case {
        int pos;
        double linear;
    } cases[] = { { 0, 0.0 }, { 99, 1.0 }, { 100, 1.0 }, { 50, 0.1950 } };
    for (const Case& c : cases) {
        slider.set_pos(c.pos);
        Player().OnHScroll(plat::SB_THUMBPOSITION, c.pos, slider.hwnd());
        EXPECT_NEAR(Player().Graph().volume(), c.linear, 0.001) << c.pos;
    }
}

// A drag of the position slider seeks to where it is released and leaves the clip as it was:
// paused stays paused at that place, playing goes on playing from it. Each state change waits for the
// pipeline to reach the state (play and pause return then); nothing is measured on the wall clock.
TEST_F(VideoPlayTest, PositionSliderDragSeeksAndKeepsTheState)
{
    StartSection(1);
    ASSERT_EQ(Player().m_nGraphState, 2);
    plat::TrackBar& slider = Player().PositionSlider();
    plat::Rect r = plat::get_window_rect(slider.hwnd());
    int y = r.top + r.height() / 2;
    auto seconds = [&] { return double(Player().Graph().position().value_or(-1)) / media::kSecond; };

    CVideoPlayDlg::OnPauseButton();
    ASSERT_EQ(Player().m_nGraphState, 1);
    drv.drag({ r.left + 5, y }, { r.left + r.width() / 2, y });
    EXPECT_NEAR(slider.pos(), 50, 2);
    EXPECT_EQ(Player().m_nGraphState, 1);
    EXPECT_NEAR(seconds(), 10.0, 0.5);

    CVideoPlayDlg::OnPlayButton();
    ASSERT_EQ(Player().m_nGraphState, 2);
    drv.drag({ r.left + r.width() / 2, y }, { r.left + r.width() * 3 / 4, y });
    EXPECT_NEAR(slider.pos(), 75, 2);
    EXPECT_EQ(Player().m_nGraphState, 2);
    CVideoPlayDlg::OnPauseButton();
    EXPECT_GE(seconds(), 14.5) << "played on from the place of the release";
}

TEST_F(VideoPlayTest, PicturesReachTheVideoAreaAndReturnGoesToTheList)
{
    StartSection(1);
    media::VideoWindow* video = Player().VideoWindow();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(plat::get_client_rect(video->hwnd()).width(), 800);
    drv.run();
    plat::update_window(video->hwnd());
    EXPECT_EQ(video->shown().width(), 800);
    EXPECT_GE(video->frames_painted(), 1u);
    plat::save_screenshot((std::filesystem::temp_directory_path() / "qxv-video-player.png").string());

    // Enter and Esc leave the pane alone.
    drv.key(plat::VK_RETURN).key(plat::VK_ESCAPE);
    EXPECT_TRUE(Visible(main->m_pVideoPlayDlg));

    CVideoPlayDlg::OnReturn();
    drv.run();
    EXPECT_TRUE(Visible(main->m_pVideoDlg));
    EXPECT_TRUE(Visible(main->m_pLeftHtmlDlg));
    EXPECT_EQ(List().m_nChapter, 1);
    EXPECT_EQ(Player().m_bPlaying, 0);
    // Without a database the states went to the state file, with the reached position.
    EXPECT_NE(PageFile(".video.st").find("<filename:01.01.avi>"), std::string::npos);
}

// The panel's picture labels the controls where the player puts them: no label runs under a
// control, and the section numbers, the auto-next box and both sliders each have a label beside
// them.
TEST_F(VideoPlayTest, PanelLabelsSitBesideTheirControls)
{
    OpenList();
    plat::ImageRef back = Globals::LoadPictureFile(Globals::PageFilePath("img/bk_videoplay.jpg"));
    ASSERT_NE(back, nullptr);
    const plat::Surface& px = back->pixels();
    // Label text is light on the dark panel (the picture is a JPEG: a loose threshold).
    auto lightIn = [&](plat::Rect r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                plat::Pixel p = px.pixel(x, y);
                if (((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) > 150)
                    ++n;
            }
        return n;
    };
    auto rectOf = [&](int id) {
        plat::Hwnd h = plat::get_dlg_item(Player().hwnd(), id);
        plat::Rect r = plat::get_window_rect(h);
        plat::Point o = plat::client_to_screen(Player().hwnd(), { 0, 0 });
        return r.offset(-o.x, -o.y);
    };
    for (int id : { CVideoPlayDlg::IDC_SLIDER_POSITION, CVideoPlayDlg::IDC_SLIDER_VOLUME, CVideoPlayDlg::IDC_TIME,
             CVideoPlayDlg::IDC_AUTONEXT, CVideoPlayDlg::IDC_CURSECTION, CVideoPlayDlg::IDC_SECTIONCOUNT,
             CVideoPlayDlg::IDC_JUMPSECTION }) {
        SCOPED_TRACE(id);
        EXPECT_EQ(lightIn(rectOf(id).inflate(-1, -1)), 0);
    }
    plat::Rect volume = rectOf(CVideoPlayDlg::IDC_SLIDER_VOLUME);
    EXPECT_GT(lightIn({ volume.left - 60, volume.top, volume.left - 2, volume.bottom }), 20) << "left of the volume slider";
    plat::Rect position = rectOf(CVideoPlayDlg::IDC_SLIDER_POSITION);
    EXPECT_GT(lightIn({ position.left, position.top - 18, position.right, position.top - 1 }), 20) << "above the position slider";
    plat::Rect check = rectOf(CVideoPlayDlg::IDC_AUTONEXT);
    EXPECT_GT(lightIn({ check.right + 2, check.top, check.right + 120, check.bottom }), 20) << "right of the auto-next box";
    plat::Rect cur = rectOf(CVideoPlayDlg::IDC_CURSECTION), count = rectOf(CVideoPlayDlg::IDC_SECTIONCOUNT);
    EXPECT_GT(lightIn({ cur.right + 1, cur.top, count.left - 1, cur.bottom }), 20) << "between the section numbers";
}

// The pane by keys alone, as a learner without a mouse has it: a section started from the list
// leaves the keys on the picture; Tab goes on from it through every control of the panel, each
// showing that it has the focus, and round again; Shift+Tab walks the same round backwards; Enter
// on a focused button presses it (返回 leaves for the list, which takes the keys), Esc leaves the
// pane alone.
TEST_F(VideoPlayTest, TabWalksThePanelEachStopShowsItsFocusAndEnterPresses)
{
    StartSection(1);
    CVideoPlayDlg::OnPauseButton();
    drv.run();
    CVideoPlayDlg& p = Player();
    ASSERT_NE(p.VideoWindow(), nullptr);
    EXPECT_EQ(plat::get_focus(), p.VideoWindow()->hwnd()) << "the keys start on the picture";
    // ... where its outline shows them: the picture's edge looks different once the keys leave.
    {
        plat::Rect edge = plat::get_window_rect(p.VideoWindow()->hwnd());
        edge.bottom = edge.top + 3;
        plat::Surface with = plat::capture_screen(edge);
        plat::set_focus(p.m_pBtnPlay->hwnd());
        drv.run();
        plat::Surface without = plat::capture_screen(edge);
        EXPECT_FALSE(std::equal(with.data(), with.data() + size_t(with.width()) * 3, without.data()))
            << "the picture shows no focus";
        plat::set_focus(p.VideoWindow()->hwnd());
        drv.run();
    }

    auto item = [&](int id) { return plat::get_dlg_item(p.hwnd(), id); };
    const std::vector<plat::Hwnd> round { item(CVideoPlayDlg::IDC_CURSECTION), item(CVideoPlayDlg::IDC_SECTIONCOUNT),
        p.m_pBtnPrev->hwnd(), p.m_pBtnNext->hwnd(), item(CVideoPlayDlg::IDC_JUMPSECTION), p.m_pBtnTurn->hwnd(),
        item(CVideoPlayDlg::IDC_AUTONEXT), item(CVideoPlayDlg::IDC_SLIDER_POSITION), p.m_pBtnPlay->hwnd(),
        p.m_pBtnPause->hwnd(), p.m_pBtnStop->hwnd(), p.m_pBtnReturn->hwnd(), item(CVideoPlayDlg::IDC_SLIDER_VOLUME) };
    auto shot = [](plat::Hwnd h) {
        plat::Surface s = plat::capture_screen(plat::get_window_rect(h).inflate(2, 2));
        return std::vector<plat::Pixel>(s.data(), s.data() + size_t(s.width()) * size_t(s.height()));
    };
    for (bool back : { false, true }) {
        SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
        std::vector<plat::Hwnd> expected = round;
        if (back)
            std::reverse(expected.begin(), expected.end());
        expected.push_back(expected.front());
        for (size_t k = 0; k < expected.size(); ++k) {
            SCOPED_TRACE(k);
            std::vector<plat::Pixel> before = shot(expected[k]);
            if (back)
                drv.chord({ plat::VK_SHIFT, plat::VK_TAB });
            else
                drv.key(plat::VK_TAB);
            drv.run();
            ASSERT_EQ(plat::get_focus(), expected[k]);
            EXPECT_NE(shot(expected[k]), before) << "the stop shows no focus";
        }
    }

    // The sliders move by key; Esc changes nothing; Enter on 下一节 plays section 2, on 返回 leaves.
    plat::set_focus(item(CVideoPlayDlg::IDC_SLIDER_VOLUME));
    int volume = p.VolumeSlider().pos();
    drv.key(plat::VK_LEFT);
    EXPECT_EQ(p.VolumeSlider().pos(), volume - 1);
    drv.key(plat::VK_HOME);
    EXPECT_EQ(p.VolumeSlider().pos(), 0);
    drv.key(plat::VK_ESCAPE);
    EXPECT_TRUE(Visible(main->m_pVideoPlayDlg));
    plat::set_focus(p.m_pBtnNext->hwnd());
    drv.key(plat::VK_RETURN);
    EXPECT_EQ(p.m_nCurSection, 2);
    plat::set_focus(p.m_pBtnReturn->hwnd());
    drv.key(plat::VK_RETURN);
    EXPECT_TRUE(Visible(main->m_pVideoDlg));
    EXPECT_FALSE(Visible(main->m_pVideoPlayDlg));
    html::Element* box = List().GetBrowser().FocusedElement();
    EXPECT_TRUE(box && box->id() == "seq") << "the list's start box takes the keys";
}

} // namespace video_play_test
