// Composition under windows that cover an area with opaque pixels: what they hide is left out, and
// the picture is the same as drawing every layer (holes and half-transparent pixels show what lies
// under them; windows above the covering one, at every level, still show).
#include "platform/draw/dc.h"
#include "platform/runtime/driver.h"
#include "platform/runtime/runtime.h"

#include <gtest/gtest.h>

namespace compose_cover_test {

using namespace plat;

Hwnd make(Window* w, Hwnd parent, Rect r)
{
    CreateParams p(WindowKind::child());
    p.class_name = "Window";
    p.handler = w;
    p.parent = parent;
    p.style = (parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE;
    p.rect = r;
    return create_window(p);
}

void fill(Hwnd h, ColorRef c)
{
    WindowDC dc = get_dc(h);
    dc->fill_rect(get_client_rect(h), c);
}

// Sets one pixel of the window's surface (client coordinates).
void poke(Hwnd h, Point at, Pixel p)
{
    WindowDC dc = get_dc(h);
    dc->surface()->set_pixel(at.x, at.y, p);
}

TEST(Compose, WhatAnOpaqueChildCoversIsLeftOutWithoutChangingThePicture)
{
    struct Case {
        const char* what;
        bool frame_hole;     // a transparent pixel in the frame at screen (100, 100)
        bool player_hole;    // and one in the player there
        bool frame_half;     // the frame's pixel there half transparent instead
        Pixel at_hole;       // what shows at (100, 100)
    };
    const Pixel blue = argb(0, 0, 255), gray = argb(128, 128, 128), green = argb(0, 255, 0);
    const Case cases[] = {
        { "all opaque", false, false, false, green },
        { "a hole in the frame", true, false, false, gray },
        { "holes in frame and player", true, true, false, blue },
        { "a half-transparent frame pixel", false, false, true, argb(191, 63, 63) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Driver drv;
        Window top, player, frame, sibling, above, grandchild;
        // Rectangles in the parent's client coordinates; an earlier child lies above a later one.
        Hwnd t = make(&top, kNoWindow, { 0, 0, 200, 200 });
        Hwnd a = make(&above, t, { 90, 90, 95, 95 });
        Hwnd p = make(&player, t, { 20, 20, 180, 180 });
        Hwnd s = make(&sibling, p, { 50, 50, 60, 60 });
        Hwnd f = make(&frame, p, { 20, 20, 140, 140 }); // (40, 40) to (160, 160) on the screen
        Hwnd g = make(&grandchild, f, { 22, 22, 26, 26 });
        drv.run();
        fill(t, rgb(0, 0, 255));
        fill(p, rgb(128, 128, 128));
        fill(f, rgb(0, 255, 0));
        fill(s, rgb(255, 0, 0));
        fill(a, rgb(255, 255, 0));
        poke(g, { 1, 1 }, argb(255, 255, 255) & 0x80FFFFFFu); // white, half transparent
        if (c.frame_hole || c.frame_half)
            poke(f, { 60, 60 }, c.frame_half ? (argb(255, 0, 0) & 0x80FFFFFFu) : kTransparent); // red, half
        if (c.player_hole)
            poke(p, { 80, 80 }, kTransparent);
        // Every screen area that lies inside the frame, and the whole screen.
        for (Rect area : { Rect { 50, 50, 150, 150 }, Rect { 99, 99, 101, 101 }, Rect { 0, 0, 200, 200 } }) {
            Surface shot = capture_screen(area);
            auto at = [&](int x, int y) { return shot.pixel(x - area.left, y - area.top); };
            EXPECT_EQ(at(100, 100), c.at_hole);
            if (area.width() > 2) {
                EXPECT_EQ(at(120, 120), green);
                EXPECT_EQ(at(75, 75), argb(255, 0, 0)) << "a sibling above the frame";
                EXPECT_EQ(at(92, 92), argb(255, 255, 0)) << "a child of the top window above the player";
                EXPECT_EQ(at(63, 63), argb(128, 255, 128)) << "the frame's own child, half transparent";
            }
        }
        EXPECT_EQ(screen().pixel(100, 100), c.at_hole);
        destroy_window(t);
    }
}

} // namespace compose_cover_test
