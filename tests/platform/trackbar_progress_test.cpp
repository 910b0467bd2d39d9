// The track bar (the video player's sliders) and the progress bar (the exam clock's bar).
#include "control_fixture.h"

#include "platform/base/control_codes.h"
#include "platform/controls/dialog.h"
#include "platform/controls/progress.h"
#include "platform/controls/trackbar.h"

#include <gtest/gtest.h>

namespace trackbar_progress_test {

using namespace plat;
using namespace ctltest;

// Drives a track bar with simulated mouse and keyboard input and compares the requests it sends,
// and checks a progress bar by sampling painted pixels. The interactive track bar tests share one
// scene: a parent window holds a dialog, and the dialog's template creates the bar. Input aimed
// through the scene makes the bar send WM_HSCROLL to the dialog, which logs each request, and the
// tests compare that log with the bar's own position. The range and progress cases need no dialog.
constexpr ColorRef kPanel = rgb(16, 84, 157);

// A dialog made from a template with two track bars; it records their requests and paints them on
// its own colour, as the video player does.
class SliderDialog : public Dialog {
public:
    explicit SliderDialog(DialogTemplate t) : Dialog(std::move(t)) { }
    std::vector<Note> notes;
    intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
    {
        if (msg == WM_HSCROLL) {
            // The low word of wp carries the request code and the high word the position. The
            // int16_t cast keeps the sign, so a negative position would not be logged as a large
            // positive one.
            notes.push_back({ msg, get_dlg_ctrl_id(Hwnd(lp)), lo_word(wp), int(int16_t(hi_word(wp))), Hwnd(lp) });
            return 0;
        }
        if (msg == WM_CTLCOLORSTATIC) {
            // Static because the dialog hands out the brush's address, which is used after this
            // call has returned.
            static const Brush panel { false, kPanel };
            return intptr_t(&panel);
        }
        return Dialog::window_proc(msg, wp, lp);
    }
};

struct SliderScene {
    // Members are built in this order and destroyed in reverse: the parent window must exist
    // before the constructor creates the dialog in it, and the dialog goes before the parent and
    // the driver.
    Driver drv;
    Parent parent;
    Hwnd p { make_parent(parent, { 0, 0, 400, 300 }) };
    SliderDialog dlg { form() };
    TrackBar* bar { nullptr };
    SliderScene()
    {
        // The template names its item by class name, so the class is registered before the dialog
        // is created.
        TrackBar::register_class();
        EXPECT_TRUE(dlg.create(p));
        bar = dynamic_cast<TrackBar*>(dlg.control(1067));
        EXPECT_NE(bar, nullptr);
        bar->set_range(0, 100, true);
        drv.run();
    }
    static DialogTemplate form()
    {
        DialogTemplate t(WindowKind::child());
        t.style = WS_CHILD | WS_VISIBLE;
        t.cx = 150;
        t.cy = 60;
        t.items.push_back({ TrackBar::kClassName, "", 1067, 10, 10, 70, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0 });
        return t;
    }
    // A point of the bar, x from its left edge.
    Point at(int x) const { return client_to_screen(bar->hwnd(), { x, get_client_rect(bar->hwnd()).height() / 2 }); }
    std::vector<uint32_t> codes() const
    {
        std::vector<uint32_t> out;
        for (const Note& n : dlg.notes)
            out.push_back(n.code);
        return out;
    }
};

TEST(TrackBar, RangeAndPositionStayOrdered)
{
    struct Case {
        const char* name;
        int min, max, pos;
        int want_max, want_pos;
    } cases[] = {
        { "inside", 0, 100, 40, 100, 40 },
        { "below the range", 10, 20, 3, 20, 10 },
        { "above the range", 0, 50, 99, 50, 50 },
        { "maximum below the minimum", 30, 10, 0, 30, 30 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No window is made here: range and position are kept by the object alone. In the last
        // case the maximum 10 is raised to the minimum 30, which leaves 30 as the one valid
        // position.
        TrackBar bar;
        bar.set_range(c.min, c.max);
        bar.set_pos(c.pos);
        EXPECT_EQ(bar.range_min(), c.min);
        EXPECT_EQ(bar.range_max(), c.want_max);
        EXPECT_EQ(bar.pos(), c.want_pos);
    }
    // A narrower range brings a position already set into it.
    TrackBar bar;
    bar.set_pos(80);
    // The position is set first, so it is the range call that has to pull 80 down to 60.
    bar.set_range(0, 60);
    EXPECT_EQ(bar.pos(), 60);
}

TEST(TrackBar, DragTracksThenReleasesWithPositionAndEndTrack)
{
    SliderScene s;
    int width = get_client_rect(s.bar->hwnd()).width();
    s.drv.drag(s.at(5), s.at(width / 2), 4);
    std::vector<uint32_t> codes = s.codes();
    // Stops the test on a short log, because the size - 2 indexes below would wrap around on an
    // empty one.
    ASSERT_GE(codes.size(), 4u);
    EXPECT_EQ(codes.front(), SB_THUMBTRACK);
    // The press alone reports the old position, 0; the thumb has not moved yet.
    EXPECT_EQ(s.dlg.notes.front().pos, 0);
    EXPECT_EQ(codes[codes.size() - 2], SB_THUMBPOSITION);
    EXPECT_EQ(codes.back(), TB_ENDTRACK);
    // Half the width aims at 50 in the range 0 to 100; the tolerance of 2 allows for turning
    // pixels into positions.
    EXPECT_NEAR(s.dlg.notes[codes.size() - 2].pos, 50, 2);
    EXPECT_EQ(s.dlg.notes[codes.size() - 2].pos, s.bar->pos());
    for (const Note& n : s.dlg.notes) {
        EXPECT_EQ(n.id, 1067);
        EXPECT_EQ(n.from, s.bar->hwnd());
    }
    EXPECT_EQ(get_capture(), kNoWindow);
    // Past the right end the thumb stops at the maximum.
    s.dlg.notes.clear();
    s.drv.drag(s.at(5), s.at(width + 40), 4);
    EXPECT_EQ(s.bar->pos(), 100);
}

TEST(TrackBar, QuickSecondPressIsAnotherPress)
{
    SliderScene s;
    s.drv.double_click(s.at(5));
    const std::vector<uint32_t> once { SB_THUMBTRACK, SB_THUMBPOSITION, TB_ENDTRACK };
    std::vector<uint32_t> twice = once;
    // Six requests are expected, two full sequences; a bar that ignored the double-click message
    // would send only three.
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(s.codes(), twice);
}

// With the focus (reached by Tab, where a dotted frame shows it), keys move the thumb: each press
// is one request with the new place, and the key's release ends the move.
TEST(TrackBar, KeysMoveTheFocusedThumbAndTheReleaseEndsTheMove)
{
    struct Case {
        uint32_t vk;
        uint32_t code;
        int pos; // from 50
    } cases[] = {
        { VK_LEFT, SB_LINEUP, 49 },
        { VK_UP, SB_LINEUP, 49 },
        { VK_RIGHT, SB_LINEDOWN, 51 },
        { VK_DOWN, SB_LINEDOWN, 51 },
        { VK_PRIOR, SB_PAGEUP, 30 },
        { VK_NEXT, SB_PAGEDOWN, 70 },
        { VK_HOME, SB_TOP, 0 },
        { VK_END, SB_BOTTOM, 100 },
    };
    SliderScene s;
    // Focus is taken away and the queue run first, so that the reference picture has no focus
    // frame.
    set_focus(kNoWindow);
    s.drv.run();
    Surface unfocused = capture_window(s.bar->hwnd());
    set_focus(s.bar->hwnd());
    s.drv.run();
    ASSERT_EQ(get_focus(), s.bar->hwnd());
    Surface focused = capture_window(s.bar->hwnd());
    EXPECT_NE(std::vector<Pixel>(focused.data(), focused.data() + focused.width() * focused.height()),
        std::vector<Pixel>(unfocused.data(), unfocused.data() + unfocused.width() * unfocused.height()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        // Each case starts from 50, so a line step is 1 and a page step 20. The log is cleared
        // after this call, which leaves only what the key itself causes.
        s.bar->set_pos(50);
        s.dlg.notes.clear();
        s.drv.key(c.vk);
        EXPECT_EQ(s.bar->pos(), c.pos);
        EXPECT_EQ(s.codes(), (std::vector<uint32_t> { c.code, TB_ENDTRACK }));
    }
    // Any other key moves nothing.
    s.dlg.notes.clear();
    s.drv.key('A');
    EXPECT_TRUE(s.dlg.notes.empty());
}

TEST(TrackBar, PaintsOnTheParentsColour)
{
    SliderScene s;
    Surface shot = capture_window(s.bar->hwnd());
    // Samples near the top right corner, away from the thumb, which stands at the left end.
    EXPECT_EQ(shot.pixel(shot.width() - 2, 1), to_pixel(kPanel));
}

TEST(ProgressBar, FillsThePartOfTheRangeReached)
{
    // The bar is 100 px wide, so the fill is the reached share of the range in percent: 35 in 10
    // to 60 is 25 of 50, or 50 px. An empty range has no share to compute and fills nothing.
    struct Case {
        const char* name;
        int lower, upper, pos;
        int filled; // of 100 px
    } cases[] = {
        { "start", 0, 50, 0, 0 },
        { "half", 0, 50, 25, 50 },
        { "full", 0, 50, 50, 100 },
        { "past the end", 0, 50, 80, 100 },
        { "before the start", 10, 60, 0, 0 },
        { "offset range", 10, 60, 35, 50 },
        { "empty range", 5, 5, 5, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Driver drv;
        Parent parent;
        Hwnd p = make_parent(parent);
        ProgressBar bar;
        ASSERT_TRUE(qxvtest::make_window(&bar, p, { 10, 10, 110, 20 }, WS_CHILD | WS_VISIBLE));
        bar.set_range(c.lower, c.upper);
        bar.set_pos(c.pos);
        drv.run();
        // Unlike the track bar, the position reads back unclamped: 80 in 0 to 50 stays 80, and
        // only the painted fill stops at the end.
        EXPECT_EQ(bar.pos(), c.pos);
        Surface shot = capture_window(bar.hwnd());
        const Pixel blue = to_pixel(rgb(0, 120, 215));
        const Pixel white = to_pixel(rgb(255, 255, 255));
        // Checks both sides of the edge: for 50, pixel 49 is blue and pixel 50 white. The
        // conditions skip the side that would lie outside the bar, x = -1 when empty and x = 100
        // when full.
        if (c.filled > 0) {
            EXPECT_EQ(shot.pixel(c.filled - 1, 5), blue);
        }
        if (c.filled < 100) {
            EXPECT_EQ(shot.pixel(c.filled, 5), white);
        }
    }
}

} // namespace trackbar_progress_test
