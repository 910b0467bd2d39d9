// Mouse events to messages: the window a button, move or wheel goes to, activation on a click,
// and double clicks.
#include "platform/runtime/runtime_impl.h"

#include <cstdlib>

namespace plat {

bool Runtime::mouse_message(const InputEvent& e, Message& m)
{
    auto flags = [&] {
        uintptr_t f = 0;
        if (keys[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
        if (keys[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
        if (keys[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
        if (keys[VK_SHIFT] & 0x80) f |= MK_SHIFT;
        if (keys[VK_CONTROL] & 0x80) f |= MK_CONTROL;
        return f;
    };
    Hwnd under = hit_test(e.pt);
    if (e.kind == InputEvent::Kind::Move) {
        under_cursor = under;
        check_tracking(under);
    }
    if (e.kind == InputEvent::Kind::Wheel) {
        // The wheel turns what is under the pointer (a window holding the capture, such as a
        // dropped list, keeps it); windows that do not scroll pass it to their parent.
        Hwnd target = capture ? capture : under;
        WinRec* top = target ? rec(get_top_level(target)) : nullptr;
        if (!top || (!capture && !top->enabled()))
            return false;
        m = Message { target, e.wheel_across ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL,
            (uintptr_t(uint16_t(int16_t(e.wheel))) << 16) | flags(), make_lparam(e.pt.x, e.pt.y), e.time, e.pt };
        return true;
    }

    uint32_t msg = WM_MOUSEMOVE;
    if (e.kind == InputEvent::Kind::Button) {
        uint32_t vk = e.button == MouseButton::Left ? VK_LBUTTON : e.button == MouseButton::Right ? VK_RBUTTON : VK_MBUTTON;
        set_key(vk, e.down);
        uint32_t base = e.button == MouseButton::Left ? WM_LBUTTONDOWN : e.button == MouseButton::Right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
        msg = e.down ? base : base + 1;
    }
    Hwnd target = capture ? capture : under;
    if (!target)
        return false;
    WinRec* r = rec(target);
    if (!r)
        return false;

    if (!capture) {
        deliver(target, WM_SETCURSOR, target, intptr_t(make_long(HTCLIENT, msg)));
        r = rec(target);
        if (!r)
            return false;
    }
    if (e.kind == InputEvent::Kind::Button && e.down) {
        Hwnd top = get_top_level(target);
        WinRec* tr = rec(top);
        if (!tr || !tr->enabled()) {
            // A disabled top-level window (a modal box is up) takes no clicks; the box comes forward.
            if (tr && !capture)
                if (Hwnd modal = modal_window_of(top); modal && modal != active)
                    set_active_window(modal);
            return false;
        }
        if (!capture && top != active) {
            if (!activate_on_click(target, top, msg))
                return false;
            r = rec(target);
            if (!r)
                return false;
        }
        if (second_click(e, target, *r))
            msg += 2; // DOWN -> DBLCLK
    }
    Point c = e.pt - r->rect.top_left();
    m = Message { target, msg, flags(), make_lparam(c.x, c.y), e.time, e.pt };
    return true;
}

// --- Double clicks -------------------------------------------------------------------------------------

uint32_t double_click_time() { return 500; }

// A press is the second of a double click when the same button went down on the same window
// within the double-click time and 2 px each way of the first, and the window's class asks for
// double clicks. The second press does not start another pair.
bool Runtime::second_click(const InputEvent& e, Hwnd target, const WinRec& r)
{
    bool dbl_class = r.cls && (r.cls->style & CS_DBLCLKS);
    bool second = click.armed && click.hwnd == target && click.button == e.button
        && e.time - click.time <= double_click_time() && std::abs(e.pt.x - click.pt.x) <= 2
        && std::abs(e.pt.y - click.pt.y) <= 2;
    if (second && dbl_class) {
        click.armed = false;
        return true;
    }
    click = { true, target, e.button, e.time, e.pt };
    return false;
}

} // namespace plat
