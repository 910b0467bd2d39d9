// Image lists and the drag image that follows the cursor above every window.
#include "control_fixture.h"

#include "platform/draw/image.h"
#include "platform/popups/drag_image.h"

#include <gtest/gtest.h>

namespace drag_image_test {

using namespace plat;
using namespace ctltest;

// Two 53 x 22 images side by side: red with a white (key) band on the left, then blue.
Surface two_pictures()
{
    Surface s(106, 22, argb(255, 255, 255));
    s.fill({ 10, 0, 53, 22 }, argb(200, 0, 0));
    s.fill({ 53, 0, 106, 22 }, argb(0, 0, 200));
    s.set_pixel(60, 5, argb(255, 255, 254)); // one off the key: stays
    return s;
}

// A window filled with one colour; the first one starts a drag with the image list, as a drag frame does.
class Pane : public Window {
public:
    ColorRef color { 0 };
    ImageListRef list;
    std::vector<uint32_t> moves_seen;
    Point dropped { -1, -1 };
    bool drag_started { false };

    intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
    {
        Point c { get_x_lparam(lp), get_y_lparam(lp) };
        switch (msg) {
        case WM_PAINT: {
            WindowDC dc = begin_paint(hwnd());
            dc->fill_rect(get_client_rect(hwnd()), color);
            return 0;
        }
        case WM_LBUTTONDOWN:
            if (list) {
                drag_started = begin_drag(list, 0, { 0, 0 });
                drag_enter(hwnd(), c);
                set_capture(hwnd());
            }
            return 0;
        case WM_MOUSEMOVE:
            moves_seen.push_back(msg);
            if (get_capture() == hwnd())
                drag_move(c);
            return 0;
        case WM_LBUTTONUP:
            if (get_capture() == hwnd()) {
                release_capture();
                drag_leave(hwnd());
                end_drag();
                dropped = client_to_screen(hwnd(), c);
            }
            return 0;
        default:
            return Window::window_proc(msg, wp, lp);
        }
    }
};

Hwnd make_pane(Pane& p, Rect r, ColorRef c)
{
    p.color = c;
    return qxvtest::create_test_window(p, r);
}

TEST(DragImage, ImageListCutsPicturesAndKeysOutExactlyTheKeyColour)
{
    auto list = ImageList::create(53, 22, ILC_COLOR24 | ILC_MASK, 1, 1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->add_masked(two_pictures(), rgb(255, 255, 255)), 0);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->image(0).pixel(2, 2), kTransparent);
    EXPECT_EQ(list->image(0).pixel(20, 2), argb(200, 0, 0));
    EXPECT_EQ(list->image(1).pixel(2, 2), argb(0, 0, 200));
    EXPECT_EQ(list->image(1).pixel(7, 5), argb(255, 255, 254));
    // A narrower picture still gives one image, its missing part see-through.
    Surface small(20, 10, argb(1, 2, 3));
    EXPECT_EQ(list->add_masked(small, rgb(255, 255, 255)), 2);
    EXPECT_EQ(list->image(2).pixel(5, 5), argb(1, 2, 3));
    EXPECT_EQ(list->image(2).pixel(30, 5), kTransparent);
    // Without ILC_MASK nothing is keyed out.
    auto plain = ImageList::create(53, 22, ILC_COLOR24, 1, 1);
    plain->add_masked(two_pictures(), rgb(255, 255, 255));
    EXPECT_EQ(plain->image(0).pixel(2, 2), argb(255, 255, 255));
    EXPECT_EQ(ImageList::create(0, 22, ILC_MASK, 1, 1), nullptr);
    EXPECT_EQ(list->add_masked(Surface(), 0), -1);
}

TEST(DragImage, FollowsTheCursorAcrossWindowsAboveEverythingWithCapture)
{
    Driver drv;
    Pane source, target;
    Hwnd a = make_pane(source, { 0, 0, 400, 300 }, rgb(0, 128, 0));
    Hwnd b = make_pane(target, { 400, 0, 800, 300 }, rgb(255, 255, 0));
    source.list = ImageList::create(53, 22, ILC_COLOR24 | ILC_MASK, 1, 1);
    source.list->add_masked(two_pictures(), rgb(255, 255, 255));
    drv.run();

    drv.move({ 50, 50 }).press();
    EXPECT_TRUE(source.drag_started);
    EXPECT_EQ(drag_image_rect(), Rect::from_xywh(50, 50, 53, 22));
    target.moves_seen.clear();
    drv.move({ 300, 100 }).move({ 500, 100 });
    EXPECT_EQ(drag_image_rect(), Rect::from_xywh(500, 100, 53, 22));
    EXPECT_TRUE(target.moves_seen.empty()); // the source holds the mouse
    // The image shows over the other window; its key colour lets that window show through.
    const Surface& s = screen();
    EXPECT_EQ(s.pixel(520, 105), argb(200, 0, 0));
    EXPECT_EQ(s.pixel(502, 105), to_pixel(rgb(255, 255, 0)));
    // It never takes the mouse.
    EXPECT_EQ(window_from_point({ 520, 105 }), b);

    drv.release();
    EXPECT_EQ(source.dropped, (Point { 500, 100 }));
    EXPECT_TRUE(drag_image_rect().empty());
    EXPECT_FALSE(dragging());
    EXPECT_EQ(screen().pixel(520, 105), to_pixel(rgb(255, 255, 0)));
    (void)a;
}

TEST(DragImage, AnEmptyListShowsNothingAndTheDragStillWorks)
{
    Driver drv;
    Pane source;
    make_pane(source, { 0, 0, 400, 300 }, rgb(0, 128, 0));
    source.list = ImageList::create(53, 22, ILC_COLOR24 | ILC_MASK, 1, 1); // the picture was missing
    drv.drag({ 50, 50 }, { 300, 200 });
    EXPECT_FALSE(source.drag_started);
    EXPECT_EQ(source.dropped, (Point { 300, 200 }));
    EXPECT_TRUE(drag_image_rect().empty());
    EXPECT_FALSE(drag_move({ 1, 1 }));
}

} // namespace drag_image_test
