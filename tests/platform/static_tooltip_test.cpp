// Static text with its colour request, and the tooltip the picture buttons use.
#include "control_fixture.h"

#include "platform/base/control_codes.h"
#include "platform/controls/static_ctl.h"
#include "platform/popups/tooltip.h"

#include <gtest/gtest.h>

namespace static_tooltip_test {

using namespace plat;
using namespace ctltest;

// A parent that answers the static's colour request as the video player's captions do.
class CaptionParent : public Parent {
public:
    Brush brush { true, 0 };
    ColorRef text { rgb(255, 255, 255) };
    intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
    {
        if (msg == WM_CTLCOLORSTATIC) {
            DC* dc = reinterpret_cast<DC*>(wp);
            dc->set_text_color(text);
            dc->set_bk_mode(BkMode::Transparent);
            return intptr_t(&brush);
        }
        return Parent::window_proc(msg, wp, lp);
    }
};

bool has_pixel(const Surface& s, Pixel p)
{
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == p)
                return true;
    return false;
}

TEST(Static, ColourRequestGivesTransparentOrSolidBackground)
{
    Driver drv;
    CaptionParent parent;
    Hwnd p = make_parent(parent);
    Static caption;
    Hwnd c = caption.create(p, { 10, 10, 150, 30 }, WS_VISIBLE | SS_LEFT, -1, "00:00 / 05:00");
    drv.run();
    // Transparent: the parent's picture shows around the text, and the text has the asked colour.
    Surface shot = capture_window(c);
    EXPECT_EQ(shot.pixel(138, 18), to_pixel(rgb(0, 128, 128)));
    EXPECT_TRUE(has_pixel(shot, to_pixel(rgb(255, 255, 255))));
    // A solid colour fills the background.
    parent.brush = Brush { false, rgb(0, 0, 0) };
    invalidate_rect(c, nullptr, true);
    drv.run();
    EXPECT_EQ(capture_window(c).pixel(138, 18), to_pixel(rgb(0, 0, 0)));
}

TEST(Static, TransparentToTheMouseUnlessAskedToNotify)
{
    Driver drv;
    Parent parent;
    Hwnd p = make_parent(parent);
    Static plain, notifying;
    Hwnd a = plain.create(p, { 10, 10, 100, 30 }, WS_VISIBLE, 1, "a");
    Hwnd b = notifying.create(p, { 10, 50, 100, 70 }, WS_VISIBLE | SS_NOTIFY, 2, "b");
    EXPECT_EQ(window_from_point(centre(a)), p);
    EXPECT_EQ(window_from_point(centre(b)), b);
    drv.click(centre(b));
    EXPECT_EQ(parent.codes(), (std::vector<uint32_t> { STN_CLICKED }));
}

TEST(Tooltip, ShowsAfterTheMouseRestsAndHidesWhenItLeaves)
{
    Driver drv;
    Parent parent;
    Hwnd p = make_parent(parent);
    Tooltip tip;
    TooltipTool tool;
    tool.tip = &tip;
    Hwnd t = qxvtest::make_window(&tool, p, { 50, 50, 150, 80 }, WS_CHILD | WS_VISIBLE);
    ASSERT_TRUE(tip.create(p));
    tip.set_max_width(400);
    std::string long_text(60, 'x');
    long_text += " ";
    long_text += std::string(60, 'y');
    tip.add_tool(t, 1, "允许");
    EXPECT_TRUE(tip.has_tool(t, 1));

    drv.move({ 100, 60 });
    drv.advance(Tooltip::kInitialMs - 1);
    EXPECT_FALSE(tip.showing());
    drv.advance(1);
    EXPECT_TRUE(tip.showing());
    EXPECT_EQ(tip.shown_text(), "允许");
    Rect r = get_window_rect(tip.hwnd());
    EXPECT_GT(r.top, 60); // below the cursor
    EXPECT_EQ(window_from_point({ r.left + 2, r.top + 2 }), p); // it takes no mouse
    // Leaving the tool hides it.
    drv.move({ 300, 250 }).advance(200);
    EXPECT_FALSE(tip.showing());

    // Long text wraps at the maximum width.
    tip.set_tool_text(t, 1, long_text);
    drv.move({ 101, 61 }).advance(Tooltip::kInitialMs);
    ASSERT_TRUE(tip.showing());
    EXPECT_LE(get_window_rect(tip.hwnd()).width(), 400 + 10);
    // A press hides it; deactivated it never shows.
    drv.press().release();
    EXPECT_FALSE(tip.showing());
    tip.activate(false);
    drv.move({ 300, 250 }).move({ 100, 60 }).advance(2 * Tooltip::kInitialMs);
    EXPECT_FALSE(tip.showing());
    // The auto-pop time takes it away.
    tip.activate(true);
    drv.move({ 300, 250 }).advance(200).move({ 102, 62 }).advance(Tooltip::kInitialMs);
    EXPECT_TRUE(tip.showing());
    drv.advance(Tooltip::kAutoPopMs);
    EXPECT_FALSE(tip.showing());
}

} // namespace static_tooltip_test
