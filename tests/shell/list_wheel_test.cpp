// The wheel over the lists, as a learner turns it: what is under the pointer scrolls, without a
// click into the pane first.
#include "exer_fixture.h"

namespace list_wheel_test {

using namespace shelltest;

TEST_F(ExerTest, WheelScrollsTheListUnderThePointerWithoutAClickFirst)
{
    OpenList();
    CDHtmlBrowser& browser = List().GetBrowser();
    ASSERT_NE(plat::get_focus(), browser.hwnd());
    auto blocks = browser.GetView().scroll_blocks();
    ASSERT_EQ(blocks.size(), 1u);
    ASSERT_GT(blocks[0].max_scroll, 0);
    plat::Point over = plat::client_to_screen(browser.hwnd(), { blocks[0].box.left + 200, blocks[0].box.top + 100 });
    auto turn = [&](plat::Point at, int notches) {
        drv.move(at).then([notches] { plat::inject_mouse_wheel(notches * 120); });
        drv.run();
        return browser.GetView().scroll_blocks()[0].scroll;
    };
    int one = turn(over, -1);
    EXPECT_GT(one, 0);
    EXPECT_EQ(turn(over, -2), 3 * one);
    EXPECT_EQ(turn(over, 1), 2 * one);
    // Over the page's start row (the text box there is a control of its own) the list stays.
    plat::Point seq = plat::client_to_screen(browser.hwnd(), { blocks[0].box.left + 200, blocks[0].box.bottom + 20 });
    EXPECT_EQ(turn(seq, -1), 2 * one);
    // Over the edit box on the start number: it passes the turn to the page, which cannot scroll.
    if (auto* edit = browser.FieldEdit(*ListDoc().find_by_id("seq"))) {
        plat::Rect r = plat::get_window_rect(edit->hwnd());
        EXPECT_EQ(turn({ r.left + 3, r.top + 3 }, -1), 2 * one);
    }
    EXPECT_TRUE(Boxes().empty());
}

} // namespace list_wheel_test
