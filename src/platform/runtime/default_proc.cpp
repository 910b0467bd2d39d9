// What a window that does not handle a message gets: the default answers of the window system.
#include "platform/runtime/runtime_impl.h"

#include "platform/draw/dc.h"

namespace plat {

intptr_t default_window_proc(Hwnd h, uint32_t msg, uintptr_t wp, intptr_t lp)
{
    Runtime& R = rt();
    WinRec* r = R.rec(h);
    if (!r)
        return 0;
    switch (msg) {
    case WM_SETTEXT:
        store_window_text(h, lp ? reinterpret_cast<const char*>(lp) : "");
        return 1;
    case WM_SETFONT:
        store_font(h, wp ? *reinterpret_cast<const FontRef*>(wp) : nullptr);
        if (lp)
            invalidate_rect(h, nullptr, true);
        return 0;
    case WM_ERASEBKGND: {
        DC* dc = reinterpret_cast<DC*>(wp);
        if (!dc || !r->cls)
            return 0;
        if (r->cls->background)
            dc->fill_rect(get_client_rect(h), *r->cls->background);
        else if (r->cls->dialog)
            dc->fill_rect(get_client_rect(h), kColor3DFace);
        else
            return 0;
        return 1;
    }
    case WM_PAINT: {
        WindowDC dc = begin_paint(h);
        return 0;
    }
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_SETCURSOR: {
        if (r->is_child() && r->parent && R.deliver(r->parent, WM_SETCURSOR, wp, lp))
            return 1;
        r = R.rec(h);
        // Only the window the cursor is over sets its class cursor; ancestors asked first say no.
        if (r && Hwnd(wp) == h && r->cls && r->cls->cursor != Cursor::None && lo_word(uintptr_t(lp)) == HTCLIENT) {
            set_cursor(r->cls->cursor);
            return 1;
        }
        return 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        // A scroll bar control's request reaches its parent first; by default it goes back to the bar.
        if (lp && Hwnd(lp) != h) {
            if (WinRec* bar = R.rec(Hwnd(lp)); bar && bar->handler) {
                intptr_t result = 0;
                bar->handler->on_child_notify(msg, wp, lp, result);
                return result;
            }
        }
        return 0;
    case WM_ACTIVATE:
        if (lo_word(wp) != WA_INACTIVE && !r->is_child()) {
            Hwnd f = R.focus;
            if (!f || get_top_level(f) != h)
                set_focus(r->last_focus && is_window(r->last_focus) && get_top_level(r->last_focus) == h ? r->last_focus : h);
        }
        return 0;
    case WM_CLOSE:
        destroy_window(h);
        return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        if (r->is_child() && r->parent)
            return R.deliver(r->parent, msg, wp, lp);
        return 0;
    case WM_MOUSEACTIVATE:
        if (r->is_child() && r->parent) {
            if (intptr_t answer = R.deliver(r->parent, WM_MOUSEACTIVATE, wp, lp))
                return answer;
        }
        return MA_ACTIVATE;
    default:
        return 0;
    }
}

} // namespace plat
