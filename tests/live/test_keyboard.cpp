// The keyboard on the real desktop: the exam's 输入法 button lists the X server's keyboard layouts,
// the one in use checked, and switches to the one chosen; pressed with a key, it opens its menu
// under itself.
#include "live_test.h"

namespace live {
namespace test_keyboard {

class KeyboardTest : public LiveTest {
protected:
    // The exam's tool window, once the window manager has framed it and its pixels settled.
    std::optional<WindowInfo> WaitToolWindow(const WindowInfo& main)
    {
        auto tool = WaitDecorated([&](const WindowInfo& w) {
            return w.client != main.client && !w.override_redirect && w.rect.w < 600 && w.rect.h > 100 && w.rect.x > 0;
        }, std::chrono::seconds(20));
        if (!tool)
            return tool;
        SettleScreen();
        for (WindowInfo& w : session->windows())
            if (w.client == tool->client)
                tool = w;
        return tool;
    }

    // Clicks 输入法 on the tool window: the menu of layouts, a window without decoration.
    std::optional<WindowInfo> OpenLayoutMenu(const WindowInfo& tool)
    {
        desk().click(tool.rect.x + kInputMethod.first, tool.rect.y + kInputMethod.second);
        return session->wait_window([](const WindowInfo& w) { return w.viewable && w.override_redirect; });
    }

    bool WaitGroup(int group, Clock::duration timeout = std::chrono::seconds(10))
    {
        auto deadline = Clock::now() + timeout;
        while (desk().keyboard_group() != group) {
            if (Clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(Ms(2));
        }
        return true;
    }

    // Dark pixels at the left end of row `row` of a menu of `rows` rows, where a check mark shows.
    long MarkInk(const WindowInfo& menu, int row, int rows)
    {
        int h = (menu.rect.h - 4) / rows;
        Image img = desk().grab({ menu.rect.x + 2, menu.rect.y + 2 + row * h, 18, h });
        return std::count_if(img.pixels.begin(), img.pixels.end(), [](const Rgb& p) { return p.r < 110 && p.g < 110 && p.b < 110; });
    }

    // The 输入法 button's middle in the tool window's client area.
    static constexpr std::pair<int, int> kInputMethod { 250, 179 };
};

// Two layouts (us, de): the menu lists both, the one in use checked, and the second chosen locks
// the server's second group; with one layout the menu has one entry. Pressed with Enter, the button
// opens the menu under itself.
TEST_F(KeyboardTest, InputMethodButtonListsTheServersLayoutsAndSwitches)
{
    Start(1366, 768);
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    ASSERT_TRUE(desk().set_layouts("us,de")) << "setxkbmap could not give the server two layouts";
    ASSERT_EQ(desk().keyboard_group(), 0);
    StartExam(main->rect);
    auto tool = WaitToolWindow(*main);
    ASSERT_TRUE(tool) << session->report("the exam did not start");

    auto menu = OpenLayoutMenu(*tool);
    ASSERT_TRUE(menu) << session->report("no menu of layouts");
    const int two = menu->rect.h;
    SettleScreen();
    EXPECT_GT(MarkInk(*menu, 0, 2), MarkInk(*menu, 1, 2) + 5) << session->report("the first layout, in use, is not checked");
    desk().click(menu->rect.x + menu->rect.w / 2, menu->rect.y + menu->rect.h * 3 / 4);
    EXPECT_TRUE(WaitGroup(1)) << session->report("the second layout was not switched to");
    ASSERT_TRUE(WaitGone(*menu)) << session->report("the menu stayed");

    ASSERT_TRUE(desk().set_layouts("us"));
    menu = OpenLayoutMenu(*tool);
    ASSERT_TRUE(menu) << session->report("no menu of one layout");
    EXPECT_GT(two - menu->rect.h, 10) << session->report("the menu of one layout is as tall as the menu of two");
    desk().click(menu->rect.x + menu->rect.w / 2, menu->rect.y + menu->rect.h / 2);
    EXPECT_TRUE(WaitGroup(0)) << session->report("the one layout is not the one in use");

    // The button pressed with Enter (the pointer far from it): the menu opens under the button,
    // the layout in use checked.
    desk().move(tool->rect.x + kInputMethod.first, tool->rect.y + kInputMethod.second);
    desk().button(1, true);
    desk().move(5, 5);
    desk().button(1, false);
    desk().key("Return");
    menu = session->wait_window([](const WindowInfo& w) { return w.viewable && w.override_redirect; });
    ASSERT_TRUE(menu) << session->report("Enter on 输入法 opened no menu");
    EXPECT_GT(menu->rect.y, tool->rect.y + kInputMethod.second) << session->report("the menu is not under the button");
    EXPECT_LT(menu->rect.y, tool->rect.y + kInputMethod.second + 20) << session->report("the menu is not under the button");
    EXPECT_LE(menu->rect.x, tool->rect.x + kInputMethod.first) << session->report("the menu is not at the button");
    EXPECT_GE(menu->rect.x + menu->rect.w, tool->rect.x + kInputMethod.first - 40) << session->report("the menu is not at the button");
    SettleScreen();
    EXPECT_GT(MarkInk(*menu, 0, 1), 5) << session->report("the layout in use is not checked");
    desk().key("Escape");
    ASSERT_TRUE(WaitGone(*menu)) << session->report("Esc did not close the menu");
}

} // namespace test_keyboard
} // namespace live
