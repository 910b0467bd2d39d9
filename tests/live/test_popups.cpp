// Popup windows of a question: a combo box's drop list that reaches past the main window's bottom
// edge, and a popup menu at the pointer; each is a window of its own without decoration, and the
// item chosen in it is taken.
#include "live_test.h"

namespace live {
namespace test_popups {

class PopupTest : public LiveTest {
protected:
    std::optional<WindowInfo> WaitPopup()
    {
        return session->wait_window([](const WindowInfo& w) { return w.viewable && w.override_redirect; });
    }

    bool WaitPopupGone()
    {
        return session->wait_windows([](const std::vector<WindowInfo>& ws) {
            return std::none_of(ws.begin(), ws.end(), [](const WindowInfo& w) { return w.viewable && w.override_redirect; });
        });
    }

    // The red outline of the current step's marked place inside r: its centre on the screen.
    std::optional<std::pair<int, int>> FindMark(const Rect& r)
    {
        auto mark = find_step_mark(desk().grab(r));
        if (!mark)
            return std::nullopt;
        return std::make_pair(r.x + mark->first, r.y + mark->second);
    }

    // The editor's picture, below its title bar (whose close button is red too).
    static Rect Picture(const Rect& main) { return { main.x, main.y + 80, 800, 560 }; }

    // Does `act` and waits until the pixels of r change: the program has answered it there (a menu
    // dropped, a submenu opened, a dialog face shown). A quiet screen alone does not say so: on a
    // busy machine the program may not have drawn yet when the screen has been still a while.
    bool ActAndSee(const Rect& r, const std::function<void()>& act)
    {
        uint64_t before = desk().grab(r).hash();
        act();
        return session->wait_pixels(r, [&](const Image& img) { return img.hash() != before; });
    }

    // Waits until the picture r shows a step's marked place that is_mark accepts; that place.
    std::optional<std::pair<int, int>> WaitMark(const Rect& r, const std::function<bool(std::pair<int, int>)>& is_mark)
    {
        std::optional<std::pair<int, int>> found;
        session->wait_pixels(r, [&](const Image& img) {
            auto mark = find_step_mark(img);
            if (!mark || !is_mark({ r.x + mark->first, r.y + mark->second }))
                return false;
            found = std::make_pair(r.x + mark->first, r.y + mark->second);
            return true;
        });
        return found;
    }

    // Question n from the home page of a 1366x768 screen, up to the step whose marked place
    // is_first accepts (given the main window's rectangle m); that place is clicked, and the screen
    // left for longer than a double click, so that the next press is one of its own.
    void ClickFirstMark(int n, const std::function<bool(const Rect& m, std::pair<int, int> mark)>& is_first, Rect& m)
    {
        Start(1366, 768);
        auto main = WaitHome();
        ASSERT_TRUE(main) << session->report("no home page");
        m = main->rect;
        ASSERT_NO_FATAL_FAILURE(StartQuestion(*main, n, [&] {
            auto mark = FindMark(Picture(m));
            return mark && is_first(m, *mark);
        }));
        auto mark = FindMark(Picture(m));
        ASSERT_TRUE(mark) << session->report("no marked place on step 1");
        desk().click(mark->first, mark->second);
        SettleScreen(Ms(700));
    }

    // A right click on the marked place opens a popup menu there: a window without decoration
    // whose top left corner is at the pointer, one line below it.
    std::optional<WindowInfo> RightClickForMenu(std::pair<int, int> mark)
    {
        desk().click(mark.first, mark.second, 3);
        auto menu = WaitPopup();
        if (!menu)
            return menu;
        EXPECT_EQ(menu->outer, menu->rect) << "the popup menu is decorated";
        EXPECT_EQ(menu->rect.x, mark.first) << describe({ *menu });
        EXPECT_EQ(menu->rect.y, mark.second + 1) << describe({ *menu });
        return menu;
    }
};

// Question 1149: item 03_05 of the editor's picture menu opens a dialog face whose blend-mode combo
// box drops a list longer than the space left below it in the main window.
TEST_F(PopupTest, ComboDropListReachesPastTheMainWindowAndTakesTheItemChosenThere)
{
    Start(1366, 768);
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    const Rect m = main->rect;
    // Its first step is a menu item: no marked place on the picture.
    ASSERT_NO_FATAL_FAILURE(StartQuestion(*main, 1149, [&] { return !FindMark(Picture(m)); }));
    // 图像(I) in the editor's menu bar drops its menu over item 03_05's place; the item opens a
    // dialog face whose blend-mode combo's text is drawn at `face`.
    Rect face { m.x + 164, m.y + 401, 66, 14 };
    ASSERT_TRUE(ActAndSee({ m.x + 150, m.y + 190, 60, 14 }, [&] { ClickIn(m, 144, 87); })) << session->report("the menu did not drop");
    ASSERT_TRUE(ActAndSee(face, [&] { ClickIn(m, 159, 197); })) << session->report("item 03_05 showed no dialog face");
    SettleScreen();
    uint64_t before = desk().grab(face).hash();
    ClickIn(m, 237, 408); // its arrow
    auto list = WaitPopup();
    ASSERT_TRUE(list) << session->report("no drop list");
    EXPECT_EQ(list->outer, list->rect) << "the drop list is decorated";
    EXPECT_GT(list->rect.y + list->rect.h, m.y + m.h) << session->report("the drop list does not reach past the main window");
    SettleScreen();
    // The last item lies below the main window's bottom edge.
    int item_y = list->rect.y + list->rect.h - 9;
    ASSERT_GT(item_y, m.y + m.h);
    uint64_t open = desk().grab(face).hash();
    desk().click(list->rect.x + 20, item_y);
    EXPECT_TRUE(WaitPopupGone()) << session->report("the drop list stayed open");
    EXPECT_TRUE(session->wait_pixels(face, [&](const Image& img) { return img.hash() != before && img.hash() != open; }))
        << session->report("the combo box does not show the item chosen");
}

// Question 1018: step 1 by its second method, a click on the layers panel, then a right click on
// the marked place of step 2 opens popup menu 272 at the pointer; its third item ("中") finishes
// the question.
TEST_F(PopupTest, PopupMenuOpensAtThePointerAndTakesTheItemChosen)
{
    Start(1366, 768);
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    const Rect m = main->rect;
    // Its first step's main way is a menu item: no marked place. The editor's picture starts at
    // (6, 52) of the main window; the second method's place is near (599, 375) of it.
    ASSERT_NO_FATAL_FAILURE(StartQuestion(*main, 1018, [&] { return !FindMark(Picture(m)); }));
    ClickIn(m, 6 + 599, 52 + 375);
    // Step 2's marked place, on the layers panel below.
    auto mark = WaitMark(Picture(m), [&](std::pair<int, int> p) { return p.first > m.x + 560 && p.second > m.y + 52 + 440; });
    ASSERT_TRUE(mark) << session->report("no marked place on step 2");
    SettleScreen(Ms(700)); // longer than a double click: the right click is a press of its own
    // The editor's picture changes only with the step (no hints show on it, and the pointer is not
    // part of the pixels read).
    const Rect picture = Picture(m);
    uint64_t before = desk().grab(picture).hash();
    auto menu = RightClickForMenu(*mark);
    ASSERT_TRUE(menu) << session->report("no popup menu");
    SettleScreen();
    desk().click(menu->rect.x + menu->rect.w / 2, menu->rect.y + 50); // 中
    EXPECT_TRUE(WaitPopupGone()) << session->report("the popup menu stayed open");
    EXPECT_TRUE(session->wait_pixels(picture, [&](const Image& img) { return img.hash() != before; }))
        << session->report("the chosen item did not finish the step");
}

// Question 1162: after the marked place of step 1 and a menu command with a submenu, a right click
// on the marked place of step 3 opens popup menu 293 downwards from the pointer, near the bottom of
// the editor's picture: the menu reaches past the main window's bottom edge (a window of its own,
// drawn there too), and its item is taken.
TEST_F(PopupTest, PopupMenuReachesPastTheMainWindowAndTakesTheItemChosen)
{
    auto near = [](const std::optional<std::pair<int, int>>& p, int x, int y) {
        return p && std::abs(p->first - x) < 40 && std::abs(p->second - y) < 40;
    };
    // The editor's picture starts at (6, 52) of the main window. Step 1's marked place is near
    // (697, 486) of it.
    Rect m;
    ASSERT_NO_FATAL_FAILURE(ClickFirstMark(1162, [&](const Rect& m, std::pair<int, int> p) { return near(p, m.x + 6 + 697, m.y + 52 + 486); }, m));
    const Rect frame = Picture(m);
    const int fx = m.x + 6, fy = m.y + 52;
    // Step 2: the editor's menu (drawn in its picture), the item whose submenu holds the command,
    // then the command; the submenu opens when the pointer rests on its item.
    // Each is waited for where it shows: the menu over the item's row, the submenu over the
    // command's place.
    ASSERT_TRUE(ActAndSee({ fx + 200, fy + 301, 60, 14 }, [&] { desk().click(fx + 193, fy + 35); }))
        << session->report("the menu did not drop");
    ASSERT_TRUE(ActAndSee({ fx + 450, fy + 301, 50, 14 }, [&] { desk().move(fx + 275, fy + 308); }))
        << session->report("the submenu did not open");
    SettleScreen();
    desk().move(fx + 474, fy + 308);
    SettleScreen();
    desk().click(fx + 474, fy + 308);

    auto mark = WaitMark(frame, [&](std::pair<int, int> p) { return near(p, fx + 689, fy + 486); });
    ASSERT_TRUE(mark) << session->report("no marked place on step 3");
    SettleScreen(Ms(700)); // longer than a double click: the right click is a press of its own
    auto menu = RightClickForMenu(*mark);
    ASSERT_TRUE(menu) << session->report("no popup menu");
    const int bottom = m.y + m.h;
    ASSERT_GT(menu->rect.y + menu->rect.h, bottom) << session->report("the popup menu does not reach past the main window");
    ASSERT_LE(menu->rect.y + menu->rect.h, desk().height()) << describe({ *menu });
    SettleScreen();
    // Below the main window the menu is drawn (its light face), not the desktop.
    Image below = desk().grab({ menu->rect.x + 2, bottom + 1, menu->rect.w - 4, menu->rect.y + menu->rect.h - bottom - 2 });
    long face = std::count_if(below.pixels.begin(), below.pixels.end(), [](const Rgb& p) { return p.r > 180 && p.g > 180 && p.b > 180; });
    EXPECT_GT(face * 2, long(below.pixels.size())) << session->report("the popup menu is not drawn below the main window");
    // The command's item, 106 pixels into the menu.
    desk().click(menu->rect.x + 30, menu->rect.y + 106);
    EXPECT_TRUE(WaitPopupGone()) << session->report("the popup menu stayed open");
    // Step 4 marks another place.
    auto next = WaitMark(frame, [&](std::pair<int, int> p) { return !near(p, fx + 689, fy + 486); });
    EXPECT_TRUE(next) << session->report("the chosen item did not finish the step");
}

} // namespace test_popups
} // namespace live
