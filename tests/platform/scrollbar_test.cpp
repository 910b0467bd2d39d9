// The scroll bar control: requests from the mouse and keys, repeat on the clock, SB_ENDSCROLL after
// every release, and the round trip through the parent back to the bar.
#include "control_fixture.h"

#include "platform/base/control_codes.h"
#include "platform/controls/scrollbar.h"

#include <gtest/gtest.h>

namespace scrollbar_test {

using namespace plat;
using namespace ctltest;

// The program's bar moves its own thumb when its request comes back to it, as the question's bar does.
class SelfMovingBar : public ScrollBar {
public:
    std::vector<int> positions; // the position after each request
    bool on_child_notify(uint32_t msg, uintptr_t wp, intptr_t, intptr_t& result) override
    {
        if (msg != WM_VSCROLL)
            return false;
        // An unlisted code such as SB_ENDSCROLL leaves p at the current position, yet it is still
        // set and recorded. A click on the up arrow from 3 therefore records 2 twice.
        int p = pos();
        switch (lo_word(wp)) {
        case SB_LINEUP: p = std::max(0, p - 1); break;
        case SB_LINEDOWN: p = std::min(range_max(), p + 1); break;
        // A page of 6 spans the whole 0 to 6 range of BarScene, so the clamp decides the result:
        // from 4, 4 - 6 gives 0, and below, from 1, 1 + 6 gives 6.
        case SB_PAGEUP: p = std::max(0, p - 6); break;
        case SB_PAGEDOWN: p = std::min(range_max(), p + 6); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: p = int(hi_word(wp)); break;
        default: break;
        }
        send_message(hwnd(), SBM_SETPOS, uintptr_t(p), 1);
        // Read back from the bar after SBM_SETPOS, so the list holds what the bar kept and not
        // merely what was asked for.
        positions.push_back(pos());
        result = 0;
        return true;
    }
};

// Members initialise in declaration order, and the order matters: the parent window is made from
// parent, and the bar's window needs p to exist first.
struct BarScene {
    Driver drv;
    Parent parent;
    Hwnd p { make_parent(parent) };
    SelfMovingBar bar;
    // The bar is 17 wide and 140 high, so client y 5 and y 135 in the tests lie near its two ends.
    Hwnd b { bar.create(p, { 100, 20, 117, 160 }, WS_VISIBLE | SBS_VERT, 1004) };
    BarScene(int pos = 3)
    {
        // The range is set before the position, so that a start such as 6 is already within it.
        send_message(b, SBM_SETRANGE, 0, 6);
        send_message(b, SBM_SETPOS, uintptr_t(pos), 1);
        drv.run();
    }
    Point at(Point client) const { return client_to_screen(b, client); }
    // Worked out on each call, so it follows the thumb to wherever the bar now has it.
    Point thumb() const { return at(centre(bar.thumb_rect())); }
};

TEST(ScrollBar, EveryGestureEndsWithEndScroll)
{
    struct Case {
        const char* name;
        int start;
        std::function<void(BarScene&)> gesture;
        std::vector<uint32_t> codes;
        std::vector<int> positions;
    };
    // Each position list is as long as its code list because SB_ENDSCROLL also comes back to the
    // bar. At the end of the range the request is still sent, and only the position stays at 6.
    const Case cases[] = {
        { "up arrow", 3, [](BarScene& s) { s.drv.click(s.at({ 8, 5 })); }, { SB_LINEUP, SB_ENDSCROLL }, { 2, 2 } },
        { "down arrow", 3, [](BarScene& s) { s.drv.click(s.at({ 8, 135 })); }, { SB_LINEDOWN, SB_ENDSCROLL }, { 4, 4 } },
        { "down arrow at the end", 6, [](BarScene& s) { s.drv.click(s.at({ 8, 135 })); }, { SB_LINEDOWN, SB_ENDSCROLL }, { 6, 6 } },
        { "trough above the thumb", 4, [](BarScene& s) { s.drv.click(s.at({ 8, 20 })); }, { SB_PAGEUP, SB_ENDSCROLL }, { 0, 0 } },
        { "trough below the thumb", 1, [](BarScene& s) { s.drv.click(s.at({ 8, 118 })); }, { SB_PAGEDOWN, SB_ENDSCROLL }, { 6, 6 } },
        { "thumb pressed and released", 3, [](BarScene& s) { s.drv.click(s.thumb()); }, { SB_THUMBPOSITION, SB_ENDSCROLL }, { 3, 3 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BarScene s(c.start);
        c.gesture(s);
        EXPECT_EQ(s.parent.codes(WM_VSCROLL), c.codes);
        EXPECT_EQ(s.bar.positions, c.positions);
        for (const Note& n : s.parent.notes) {
            EXPECT_EQ(n.from, s.b);
            EXPECT_EQ(n.id, 1004);
        }
        EXPECT_EQ(get_capture(), kNoWindow);
    }
}

TEST(ScrollBar, ThumbDragTracksThenPositions)
{
    BarScene s(0);
    // The drag ends at client y 200, 60 below the bar's lower edge, so tracking must go on outside
    // the bar and stop at the maximum, 6.
    s.drv.drag(s.thumb(), s.at({ 8, 200 }), 8);
    auto codes = s.parent.codes(WM_VSCROLL);
    // Stops the test here on a short list, since size() - 2 is unsigned and would wrap.
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes[codes.size() - 2], SB_THUMBPOSITION);
    EXPECT_EQ(codes.back(), SB_ENDSCROLL);
    int last_track = -1;
    // The index serves both codes and notes, which works as long as the parent notes nothing but
    // WM_VSCROLL.
    for (size_t i = 0; i + 2 < codes.size(); ++i) {
        EXPECT_EQ(codes[i], SB_THUMBTRACK);
        EXPECT_GT(s.parent.notes[i].pos, last_track); // each track reports a new position
        last_track = s.parent.notes[i].pos;
    }
    EXPECT_EQ(last_track, 6);
    EXPECT_EQ(s.parent.notes[codes.size() - 2].pos, 6);
    EXPECT_EQ(s.bar.pos(), 6);
}

TEST(ScrollBar, HeldButtonRepeatsOnTheClock)
{
    BarScene s(0);
    send_message(s.b, SBM_SETRANGE, 0, 100);
    s.drv.move(s.at({ 8, 135 })).press();
    EXPECT_EQ(s.parent.codes(WM_VSCROLL).size(), 1u); // no time has passed: one step
    s.drv.advance(ScrollBar::kFirstDelayMs - 1);
    EXPECT_EQ(s.parent.codes(WM_VSCROLL).size(), 1u);
    // The first millisecond completes the initial delay and gives the second step; three repeat
    // periods add three more, making 1 + 1 + 3 = 5.
    s.drv.advance(1 + 3 * ScrollBar::kRepeatMs);
    EXPECT_EQ(s.parent.codes(WM_VSCROLL), std::vector<uint32_t>(5, SB_LINEDOWN));
    // Off the arrow the repeat pauses.
    s.drv.move(s.at({ 60, 135 })).advance(500);
    EXPECT_EQ(s.parent.codes(WM_VSCROLL).size(), 5u);
    s.drv.release();
    EXPECT_EQ(s.parent.codes(WM_VSCROLL).back(), SB_ENDSCROLL);
    // Five line steps from 0; the closing SB_ENDSCROLL moves nothing.
    EXPECT_EQ(s.bar.pos(), 5);
}

TEST(ScrollBar, KeysAndSixteenBitPositions)
{
    BarScene s(3);
    set_style(s.b, get_style(s.b) | WS_TABSTOP);
    set_focus(s.b);
    s.drv.key(VK_DOWN).key(VK_HOME);
    // Each key press closes with its own SB_ENDSCROLL, as a mouse release does.
    EXPECT_EQ(s.parent.codes(WM_VSCROLL), (std::vector<uint32_t> { SB_LINEDOWN, SB_ENDSCROLL, SB_TOP, SB_ENDSCROLL }));

    // Positions travel as 16-bit words; the full value stays readable from the bar.
    s.parent.notes.clear();
    ScrollInfo si;
    si.mask = SIF_RANGE | SIF_POS;
    si.min = 0;
    si.max = 100000;
    si.pos = 0;
    send_message(s.b, SBM_SETSCROLLINFO, 1, intptr_t(&si));
    int seen_track = -1;
    // The query is made from inside the notification, while the drag is still under way, to read
    // the full track position that the message's 16-bit word cannot carry.
    s.parent.on_note = [&](const Note& n) {
        if (n.code == SB_THUMBTRACK) {
            ScrollInfo q;
            q.mask = SIF_TRACKPOS;
            send_message(s.b, SBM_GETSCROLLINFO, 0, intptr_t(&q));
            seen_track = q.track_pos;
        }
    };
    s.drv.drag(s.thumb(), s.at({ 8, 200 }), 2);
    s.parent.on_note = nullptr;
    EXPECT_EQ(seen_track, 100000);
    for (const Note& n : s.parent.notes) {
        if (n.code == SB_THUMBPOSITION) {
            // Both sides are cut to 16 bits, so the value compared is 100000 - 65536 = 34464.
            EXPECT_EQ(uint16_t(n.pos), uint16_t(100000));
        }
    }
}

} // namespace scrollbar_test
