// The mouse capture, cursor shapes, and leave and hover tracking.
#include "platform/runtime/runtime_impl.h"

#include "platform/base/clock.h"

#include <algorithm>
#include <cstdlib>

namespace plat {

// Returns the previous holder, and a handle with no window record leaves the capture as it was.
// The field changes before WM_CAPTURECHANGED goes out, so the old window's handler already sees
// the new holder through get_capture().
Hwnd set_capture(Hwnd hwnd)
{
    expect_ui_thread();
    Runtime& R = rt();
    Hwnd old = R.capture;
    if (hwnd && !R.rec(hwnd))
        return old;
    R.capture = hwnd;
    if (old && old != hwnd && R.rec(old))
        R.deliver(old, WM_CAPTURECHANGED, 0, intptr_t(hwnd));
    return old;
}

// Clears the capture before telling the old holder, with 0 as the new window. Returns true even
// when nothing was captured.
bool release_capture()
{
    expect_ui_thread();
    Runtime& R = rt();
    Hwnd old = R.capture;
    R.capture = kNoWindow;
    if (old) {
        R.synth_move = true;
        if (R.rec(old))
            R.deliver(old, WM_CAPTURECHANGED, 0, 0);
    }
    return true;
}

Hwnd get_capture() { return Runtime::instance ? rt().capture : kNoWindow; }

void set_cursor(Cursor c)
{
    Runtime& R = rt();
    if (R.cursor_shape == c)
        return;
    R.cursor_shape = c;
    if (R.backend)
        R.backend->set_cursor_shape(c);
}

Cursor current_cursor() { return rt().cursor_shape; }

void set_class_cursor(Hwnd hwnd, Cursor c)
{
    if (WindowClass* cls = get_window_class(hwnd))
        cls->cursor = c;
}

// Keeps a single request in R.track, which check_tracking and check_hover consume; asking for
// another window replaces it.
bool track_mouse_event(Hwnd hwnd, uint32_t flags, uint32_t hover_ms)
{
    expect_ui_thread();
    Runtime& R = rt();
    if (!R.rec(hwnd))
        return false;
    if (flags & TME_CANCEL) {
        if (R.track.hwnd == hwnd) {
            if (flags & TME_HOVER)
                R.track.hover = false;
            if (flags & TME_LEAVE)
                R.track.leave = false;
            // With both requests gone the record is emptied, so check_tracking returns at its
            // first test.
            if (!R.track.hover && !R.track.leave)
                R.track = {};
        }
        return true;
    }
    Point cur = get_cursor_pos();
    if (R.hit_test(cur) != hwnd) {
        // Not over the window: the leave comes at once.
        if (flags & TME_LEAVE)
            post_message(hwnd, WM_MOUSELEAVE, 0, 0);
        return true;
    }
    if (R.track.hwnd != hwnd)
        R.track = {};
    R.track.hwnd = hwnd;
    if (flags & TME_LEAVE)
        R.track.leave = true;
    if (flags & TME_HOVER) {
        R.track.hover = true;
        // A zero delay becomes 1 ms, and HOVER_DEFAULT becomes 400 ms.
        R.track.hover_ms = hover_ms == HOVER_DEFAULT ? 400 : std::max<uint32_t>(hover_ms, 1);
        R.track.origin = cur;
        R.track.since = now_ms();
    }
    return true;
}

// Leave and the hover square, checked at every mouse move the UI thread takes.
void Runtime::check_tracking(Hwnd under)
{
    if (!track.hwnd)
        return;
    if (track.leave && under != track.hwnd) {
        // The handle is copied out because the reset clears it. A leave is reported once and takes
        // a pending hover with it.
        Hwnd h = track.hwnd;
        track = {};
        post_message(h, WM_MOUSELEAVE, 0, 0);
        return;
    }
    if (track.hover) {
        Point cur;
        {
            std::lock_guard lock(qmutex);
            cur = cursor;
        }
        // With the origin at x = 100, positions 98 to 102 keep the hover time running; 103 moves
        // the origin there and restarts it.
        if (std::abs(cur.x - track.origin.x) > 2 || std::abs(cur.y - track.origin.y) > 2) {
            track.origin = cur;
            track.since = now_ms();
        }
    }
}

// Posts the hover once the pointer has rested long enough: since = 1000 and hover_ms = 400 fire
// from 1400 on. True means a message was posted.
bool Runtime::check_hover()
{
    if (!track.hwnd || !track.hover || now_ms() < track.since + track.hover_ms)
        return false;
    Hwnd h = track.hwnd;
    // A hover fires once per request, while a leave asked for with it stays armed.
    track.hover = false;
    if (!track.leave)
        track = {};
    WinRec* r = rec(h);
    if (!r)
        return false;
    Point cur = get_cursor_pos();
    uintptr_t flags = 0;
    if (keys[VK_LBUTTON] & 0x80)
        flags |= MK_LBUTTON;
    if (keys[VK_RBUTTON] & 0x80)
        flags |= MK_RBUTTON;
    if (keys[VK_SHIFT] & 0x80)
        flags |= MK_SHIFT;
    if (keys[VK_CONTROL] & 0x80)
        flags |= MK_CONTROL;
    Point c = cur - r->rect.top_left();
    post_message(h, WM_MOUSEHOVER, flags, make_lparam(c.x, c.y));
    return true;
}

} // namespace plat
