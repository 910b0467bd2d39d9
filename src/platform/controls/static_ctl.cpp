/*
 * Paints a text label and passes mouse presses on to the parent when the style asks for it.
 * window_proc first offers each message to paint_whole, whose callback draws through paint_static,
 * and handles the rest itself or hands it to Window. The style is read afresh for each message, so
 * no state is kept here.
 */
#include "platform/controls/static_ctl.h"

#include "platform/base/control_codes.h"
#include "platform/controls/control_class.h"
#include "platform/controls/control_draw.h"
#include "platform/draw/dc.h"
#include "platform/runtime/runtime.h"

namespace plat {

void Static::register_class()
{
    register_control_class(kClassName, CS_DBLCLKS);
}

Hwnd Static::create(Hwnd parent, Rect rect, uint32_t style, int id, std::string_view text, uint32_t ex_style)
{
    register_class();
    return create_child_control(this, kClassName, parent, rect, style, id, text, ex_style);
}

namespace {
// The text in the parent's colours, placed by the alignment style.
void paint_static(Hwnd self, DC& dc)
{
    uint32_t style = get_style(self);
    Rect rc = get_client_rect(self);
    paint_control_background(self, WM_CTLCOLORSTATIC, dc, rc);
    dc.set_bk_mode(BkMode::Transparent);
    // Set after the parent has been asked for its colours, so grey wins over the parent's choice.
    if (!is_window_enabled(self))
        dc.set_text_color(kColorGrayText);
    unsigned fmt = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    // The types are values of one field, not separate flags, so the whole field is compared.
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: fmt |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: fmt |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: fmt |= DT_LEFT | DT_SINGLELINE; break;
    default: fmt |= DT_LEFT | DT_WORDBREAK; break;
    }
    // DT_VCENTER works only on a single line, so wrapping has to go.
    if (style & SS_CENTERIMAGE)
        fmt = (fmt & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    dc.draw_text(get_window_text(self), rc, fmt);
}
}

intptr_t Static::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    Hwnd self = hwnd();
    uint32_t style = get_style(self);
    if (auto done = paint_whole(self, msg, [self](DC& dc) { paint_static(self, dc); }))
        return *done;
    switch (msg) {
    case WM_NCHITTEST:
        return (style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_SETTEXT:
    case WM_ENABLE: {
        // The base class runs first, so that the repaint sees the new text or state.
        intptr_t r = Window::window_proc(msg, wp, lp);
        invalidate_rect(self, nullptr, true);
        return msg == WM_SETTEXT ? 1 : r;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (style & SS_NOTIFY) {
            if (Hwnd parent = get_parent(self))
                send_message(parent, WM_COMMAND, make_long(uint32_t(get_dlg_ctrl_id(self)), msg == WM_LBUTTONDOWN ? STN_CLICKED : STN_DBLCLK), intptr_t(self));
            return 0;
        }
        break;
    default:
        break;
    }
    return Window::window_proc(msg, wp, lp);
}

} // namespace plat
