// Focus and activation: which window takes the keys, which top-level window is active, and
// where the focus goes when its window leaves or a click activates another window.
#include "platform/runtime/runtime_impl.h"

namespace plat {

Hwnd set_focus(Hwnd hwnd)
{
    expect_ui_thread();
    Runtime& R = rt();
    Hwnd old = R.focus;
    if (hwnd && !R.rec(hwnd))
        return old;
    if (hwnd == old)
        return old;
    if (hwnd) {
        Hwnd top = get_top_level(hwnd);
        if (top != R.active)
            set_active_window(top);
        if (R.focus != old)
            old = R.focus;
    }
    if (old && R.rec(old))
        R.deliver(old, WM_KILLFOCUS, hwnd, 0);
    if (hwnd && !R.rec(hwnd))
        hwnd = kNoWindow;
    R.focus = hwnd;
    if (hwnd) {
        // Remember the focus inside every ancestor, for dialogs taking focus back.
        for (WinRec* a = R.rec(hwnd); a && a->is_child();) {
            a = R.rec(a->parent);
            if (a)
                a->last_focus = hwnd;
        }
        if (WinRec* top = R.rec(get_top_level(hwnd)))
            top->last_focus = hwnd;
        R.deliver(hwnd, WM_SETFOCUS, old, 0);
    }
    return old;
}

Hwnd get_focus() { return Runtime::instance ? rt().focus : kNoWindow; }

Hwnd get_last_focus(Hwnd hwnd)
{
    WinRec* r = rt().rec(hwnd);
    if (!r || !r->last_focus || !is_child(hwnd, r->last_focus))
        return kNoWindow;
    return r->last_focus;
}
Hwnd get_active_window() { return Runtime::instance ? rt().active : kNoWindow; }

Hwnd set_active_window(Hwnd hwnd)
{
    expect_ui_thread();
    Runtime& R = rt();
    Hwnd old = R.active;
    if (hwnd)
        hwnd = get_top_level(hwnd);
    if (hwnd == old)
        return old;
    if (old && R.rec(old))
        R.deliver(old, WM_ACTIVATE, WA_INACTIVE, intptr_t(hwnd));
    R.active = hwnd;
    // The desktop is asked for it with the time of the input being handled.
    R.natives.active_changed();
    if (WinRec* r = R.rec(hwnd)) {
        auto& list = R.top_levels;
        if (!list.empty() && list.front() != hwnd)
            R.place_in_z(*r, HWND_TOP);
        R.deliver(hwnd, WM_ACTIVATE, WA_ACTIVE, intptr_t(old));
    }
    return old;
}

void Runtime::focus_leaving(Hwnd h)
{
    if (focus && (focus == h || is_child(h, focus))) {
        WinRec* r = rec(h);
        Hwnd next = (r && r->is_child()) ? r->parent : kNoWindow;
        set_focus(next);
    }
}

// A press on a window of an inactive top-level window. The clicked window is asked first (its
// default asks its parent): popups that must not take the keyboard, such as menus and dropped lists,
// answer "no activation", and the "eat" answers swallow the click (false).
bool Runtime::activate_on_click(Hwnd target, Hwnd top, uint32_t msg)
{
    intptr_t answer = deliver(target, WM_MOUSEACTIVATE, top, intptr_t(make_long(HTCLIENT, msg)));
    if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && rec(top))
        set_active_window(top);
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

// A disabled top-level window has a modal window up (a box, a dialog): a press on it or the window
// manager's activation of it goes to that window, as a desktop user expects; keys typed next then
// reach the box. It is the frontmost visible, enabled window the disabled one owns whose modal loop
// runs, looked for through owned windows that are disabled in turn (a box over a dialog over the
// main window). An enabled window it merely owns (the exam's tool window beside a help page over
// the main window, always on top, so in front) is taken only when no modal one is up.
Hwnd Runtime::modal_window_of(Hwnd top, int depth)
{
    if (depth > 8)
        return kNoWindow;
    Hwnd enabled_owned = kNoWindow;
    for (Hwnd h : std::vector<Hwnd>(top_levels)) {
        WinRec* r = rec(h);
        if (!r || r->owner != top || !r->visible())
            continue;
        if (r->enabled()) {
            if (r->modal)
                return h;
            if (!enabled_owned)
                enabled_owned = h;
            continue;
        }
        if (Hwnd deeper = modal_window_of(h, depth + 1))
            return deeper;
    }
    return enabled_owned;
}

} // namespace plat
