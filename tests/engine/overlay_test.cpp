// The drawing overlay and the click ring.
#include "engine/CTransCycleWnd.h"
#include "engine/CTwoDraw.h"
#include "engine_fixture.h"

namespace overlay_test {

using namespace enginetest;

// Callbacks here are plain functions without captures, so they report through globals, which
// outlive the overlay and can still be read once it is gone.
int g_paints = 0;
int g_releases = 0;
int g_gone = 0;

class CountedTwoDraw : public CTwoDraw {
protected:
    void post_nc_destroy() override
    {
        ++g_gone;
        CTwoDraw::post_nc_destroy();
    }
};

// The question's part: a press near (100, 100) starts drawing a line from there.
int OnPaintLine(plat::DC* dc)
{
    ++g_paints;
    // The end point is read from the cursor at paint time, so each repaint draws to wherever the
    // pointer is now. The start repeats the m_ptStart that OnPress sets.
    plat::Point cur = plat::screen_to_client(g_pCurrentFrame->hwnd(), plat::get_cursor_pos());
    dc->set_pen({ plat::PenStyle::Solid, 1, plat::rgb(255, 0, 255) });
    dc->move_to({ 100, 100 });
    dc->line_to(cur);
    return 0;
}
int OnRelease()
{
    ++g_releases;
    return 0;
}
int OnPress()
{
    // Not deleted here: the overlay ends itself on release or with its frame, and g_gone counts
    // either end.
    auto* draw = new CountedTwoDraw();
    draw->m_ptStart = { 100, 100 };
    draw->Create(g_pCurrentFrame);
    draw->m_pfnOnPaint = OnPaintLine;
    draw->m_pfnOnRelease = OnRelease;
    plat::show_window(draw->hwnd(), plat::SW_SHOW);
    return 0;
}

class OverlayTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Globals keep their values from one test to the next, and the tests compare exact counts.
        g_paints = g_releases = g_gone = 0;
        WriteFrames(2);
        // Set before OpenQuestion so that the hook is there when frame 1 is set up.
        g_question_log.on_setup = [](CFrameMgr*, int n, CFrame* f) {
            if (n == 1)
                f->m_pfnLButtonDownHook = OnPress;
        };
        ASSERT_TRUE(OpenQuestion());
        q->StartQuestion();
        drv.run();
        // Taken before anything is drawn. Later checks compare other points with it too, so they
        // need the frame's picture to have one colour there.
        picture = Px(300, 100);
    }
    // Takes client coordinates of frame 1 but reads the screen, so whatever lies over the frame is
    // seen too.
    plat::Pixel Px(int x, int y) const
    {
        plat::Point p = plat::client_to_screen(Frame(1)->hwnd(), { x, y });
        return plat::screen().pixel(p.x, p.y);
    }
    plat::Point Screen(int x, int y) const { return plat::client_to_screen(Frame(1)->hwnd(), { x, y }); }
    plat::Pixel picture {};
};

TEST_F(OverlayTest, EachMoveShowsOneShapeAndTheReleaseAnywhereEndsIt)
{
    drv.batch([&] {
        drv.move(Screen(100, 100));
        drv.press();
        drv.move(Screen(500, 100));
    });
    // The line runs from (100, 100) to (500, 100), so it crosses (300, 100). After the next move
    // it is vertical and crosses (100, 300) instead.
    EXPECT_EQ(Px(300, 100), plat::argb(255, 0, 255));
    drv.move(Screen(100, 500));
    EXPECT_EQ(Px(300, 100), picture) << "no trace of the earlier shape";
    EXPECT_EQ(Px(100, 300), plat::argb(255, 0, 255));
    // Released over the player, outside the frame: the overlay still gets it.
    drv.move({ 950, 650 });
    drv.release();
    EXPECT_EQ(g_releases, 1);
    EXPECT_EQ(g_gone, 1);
    EXPECT_EQ(Px(100, 300), picture);
    EXPECT_EQ(plat::get_capture(), plat::kNoWindow);
}

TEST_F(OverlayTest, PressAndReleaseAtOnceAndOverlaysGoingWithTheirFrame)
{
    drv.click(Screen(100, 100));
    EXPECT_EQ(g_releases, 1);
    EXPECT_EQ(g_gone, 1);
    EXPECT_EQ(plat::get_children(Frame(1)->hwnd()).size(), 0u);
    EXPECT_EQ(Px(100, 100), picture) << "nothing drawn";
    // Deleted while drawing: the overlay goes with its frame, and deletes itself.
    drv.advance(1000); // no double click
    drv.batch([&] {
        drv.move(Screen(100, 100));
        drv.press();
    });
    EXPECT_EQ(g_gone, 1);
    CloseQuestion();
    // The second overlay is gone while g_releases stays at 1: closing the question ends it without
    // the release callback.
    EXPECT_EQ(g_gone, 2);
    EXPECT_EQ(g_releases, 1);
    drv.release();
}

TEST_F(OverlayTest, RingShowsOneCircleAndLeavesNothingBehind)
{
    plat::set_cursor_pos(Screen(200, 200));
    drv.run();
    CDemoRing ring;
    for (uintptr_t r : { 5u, 15u, 19u })
        ring.OnDemoCircle(r, 0);
    drv.run();
    plat::Hwnd h = ring.GetRingWnd();
    ASSERT_NE(h, plat::kNoWindow);
    // The 40 by 40 window is centred on the cursor: 200 - 20 = 180.
    EXPECT_EQ(plat::get_window_rect(h), plat::Rect::from_xywh(Screen(180, 180).x, Screen(180, 180).y, 40, 40));
    EXPECT_EQ(Px(200 - 19, 200), plat::argb(255, 0, 0));
    // (185, 200) lies on the circle of radius 15. (185, 215) is about 21 from the centre, outside
    // all three circles, so equal colours mean that circle was erased.
    EXPECT_EQ(Px(200 - 15, 200), Px(200 - 15, 200 - 15 + 30)) << "the smaller circles are gone";
    ring.OnDemoCircleEnd();
    drv.run();
    EXPECT_FALSE(plat::is_window(h));
    EXPECT_EQ(Px(200 - 19, 200), picture);
}

} // namespace overlay_test
