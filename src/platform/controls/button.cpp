/*
 * Turns mouse, keyboard and BM_ messages into a pushed state, a check state and notifications to
 * the parent. window_proc drives everything: a press sets m_tracking or m_space_down and goes
 * through set_pushed, and a release that still counts ends in click_released. State changes go
 * through redraw, which records why in m_draw_action and paints at once; WM_PAINT then either asks
 * the parent to draw or calls paint. Messages to the parent are synchronous, so its handlers run
 * in the middle of these methods, and members are updated before such calls.
 */
#include "platform/controls/button.h"

#include "platform/base/control_codes.h"
#include "platform/controls/control_class.h"
#include "platform/controls/control_draw.h"
#include "platform/draw/dc.h"
#include "platform/runtime/runtime.h"

#include <algorithm>

namespace plat {

void Button::register_class()
{
    register_control_class(kClassName, CS_DBLCLKS);
}

Hwnd Button::create(Hwnd parent, Rect rect, uint32_t style, int id, std::string_view text, uint32_t ex_style)
{
    register_class();
    return create_child_control(this, kClassName, parent, rect, style, id, text, ex_style);
}

// The types are values within the mask, not separate flags: BS_AUTORADIOBUTTON (9) contains the
// bit of BS_DEFPUSHBUTTON (1). Compare the masked result and do not test single bits.
uint32_t Button::type() const
{
    return get_style(hwnd()) & BS_TYPEMASK;
}

bool Button::is_checkable() const
{
    switch (type()) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_AUTORADIOBUTTON:
        return true;
    default:
        return false;
    }
}

// The low word carries the control id, the high word the code, and lParam the button's handle. The
// parent's handler has finished by the time this returns.
void Button::notify(uint32_t code)
{
    Hwnd self = hwnd();
    if (Hwnd parent = get_parent(self))
        send_message(parent, WM_COMMAND, make_long(uint32_t(get_dlg_ctrl_id(self)), code), intptr_t(self));
}

// Reasons add up in m_draw_action until WM_PAINT takes them, so two changes before one paint are
// both reported. update_window makes the paint happen now, which lets a pushed face show before
// the click is handled.
void Button::redraw(uint32_t action)
{
    m_draw_action |= action;
    invalidate_rect(hwnd(), nullptr, false);
    update_window(hwnd());
}

// The early return keeps mouse moves within the button from repainting it, or asking the parent to
// draw it, again and again.
void Button::set_pushed(bool pushed)
{
    if (m_pushed == pushed)
        return;
    m_pushed = pushed;
    redraw(ODA_SELECT);
}

// The group of an auto radio button: the siblings from the last WS_GROUP item at or before it up to
// the next WS_GROUP item, in creation order.
void Button::check_group_siblings()
{
    Hwnd self = hwnd();
    std::vector<Hwnd> sib = get_children(get_parent(self));
    auto me = std::find(sib.begin(), sib.end(), self);
    if (me == sib.end())
        return;
    auto first = me;
    // Walks back to the group's first item, which may be the button itself. With siblings A(group)
    // B C D(group) and C clicked, first stops at A and last at D, so A and B are considered and D
    // is not.
    while (first != sib.begin() && !(get_style(*first) & WS_GROUP))
        --first;
    auto last = me + 1;
    while (last != sib.end() && !(get_style(*last) & WS_GROUP))
        ++last;
    for (auto it = first; it != last; ++it) {
        // The list is a snapshot, and a message sent to an earlier sibling may have destroyed a
        // later one.
        if (*it == self || !is_window(*it))
            continue;
        if ((get_style(*it) & BS_TYPEMASK) != BS_AUTORADIOBUTTON)
            continue;
        // Other classes use the same low style bits for their own purposes, so matching bits alone
        // do not prove that a sibling is a radio button.
        WindowClass* cls = get_window_class(*it);
        if (cls && cls->name == kClassName)
            send_message(*it, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// The end of a click: the button's own state changes first, then the parent hears of it.
void Button::click_released()
{
    switch (type()) {
    case BS_AUTOCHECKBOX:
        m_check = m_check ? 0 : 1;
        redraw(ODA_DRAWENTIRE);
        break;
    case BS_AUTO3STATE:
        // Cycles 0, 1, 2 and back to 0: unchecked, checked, indeterminate.
        m_check = (m_check + 1) % 3;
        redraw(ODA_DRAWENTIRE);
        break;
    case BS_AUTORADIOBUTTON:
        if (m_check != 1) {
            m_check = 1;
            redraw(ODA_DRAWENTIRE);
        }
        // Runs even when this button was checked already, since BM_SETCHECK can leave several
        // buttons of a group checked.
        check_group_siblings();
        break;
    default:
        break;
    }
    notify(BN_CLICKED);
}

intptr_t Button::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    Hwnd self = hwnd();
    switch (msg) {
    case WM_GETDLGCODE:
        switch (type()) {
        case BS_PUSHBUTTON:
        case BS_OWNERDRAW:
        case BS_USERBUTTON:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX:
            return DLGC_STATIC;
        default:
            return DLGC_BUTTON;
        }
    case WM_NCHITTEST:
        // A group box surrounds other controls, so the mouse is passed on to what lies beneath it.
        if (type() == BS_GROUPBOX)
            return HTTRANSPARENT;
        break;
    case WM_ERASEBKGND:
        return 1; // the paint covers everything
    case WM_PAINT: {
        WindowDC dc = begin_paint(self);
        // No recorded action means the paint was not asked for by redraw, for instance after being
        // uncovered, so the whole button is due. The field is cleared before the parent draws, so
        // that a change made during WM_DRAWITEM is kept for the next paint.
        uint32_t action = m_draw_action ? m_draw_action : ODA_DRAWENTIRE;
        m_draw_action = 0;
        if (type() == BS_OWNERDRAW) {
            DrawItem di;
            di.ctl_type = ODT_BUTTON;
            di.ctl_id = uint32_t(get_dlg_ctrl_id(self));
            di.item_action = action;
            di.item_state = (m_pushed ? ODS_SELECTED : 0) | (m_focused ? ODS_FOCUS : 0)
                | (is_window_enabled(self) ? 0 : ODS_DISABLED);
            di.item = self;
            di.dc = &dc.dc();
            di.rc = get_client_rect(self);
            // di and the device context live only for this call; the parent must not keep the
            // pointer.
            if (Hwnd parent = get_parent(self))
                send_message(parent, WM_DRAWITEM, uintptr_t(di.ctl_id), intptr_t(&di));
        } else {
            paint(dc.dc());
        }
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        if (type() == BS_OWNERDRAW || type() == BS_RADIOBUTTON || type() == BS_USERBUTTON
            || (get_style(self) & BS_NOTIFY)) {
            notify(BN_DOUBLECLICKED);
            return 0;
        }
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        if (type() == BS_GROUPBOX)
            return 0;
        set_focus(self);
        // Moving the focus runs other windows' handlers, which may destroy this button.
        if (!is_window(self))
            return 0;
        set_capture(self);
        m_tracking = true;
        set_pushed(true);
        return 0;
    case WM_MOUSEMOVE:
        // Only the pushed look follows the pointer; m_tracking stays set, so coming back in pushes
        // the button again.
        if (m_tracking && get_capture() == self)
            set_pushed(get_client_rect(self).contains({ get_x_lparam(lp), get_y_lparam(lp) }));
        return 0;
    case WM_LBUTTONUP: {
        if (!m_tracking)
            return 0;
        // Decided before set_pushed(false) below clears m_pushed. m_tracking is cleared before the
        // capture is released, so the resulting WM_CAPTURECHANGED finds nothing left to cancel.
        bool inside = m_pushed && get_client_rect(self).contains({ get_x_lparam(lp), get_y_lparam(lp) });
        m_tracking = false;
        if (get_capture() == self)
            release_capture();
        set_pushed(false);
        if (inside)
            click_released();
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Another window took the mouse during a press: the button comes up without a click.
        if (m_tracking) {
            m_tracking = false;
            set_pushed(false);
        }
        return 0;
    case WM_KEYDOWN:
        if (wp == VK_SPACE && type() != BS_GROUPBOX) {
            // Key repeat sends WM_KEYDOWN again while Space is held; only the first one pushes.
            if (!m_space_down) {
                m_space_down = true;
                set_pushed(true);
            }
            return 0;
        }
        break;
    case WM_KEYUP:
        if (wp == VK_SPACE && m_space_down) {
            m_space_down = false;
            // The button may have been released by other means while Space was down, for instance
            // by BM_SETSTATE; then there is no click.
            bool was = m_pushed;
            set_pushed(false);
            if (was)
                click_released();
            return 0;
        }
        break;
    case WM_SETFOCUS:
        m_focused = true;
        redraw(ODA_FOCUS);
        if (get_style(self) & BS_NOTIFY)
            notify(BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        m_focused = false;
        // Losing the focus abandons a press by mouse or Space without a click.
        if (m_space_down || m_tracking) {
            m_space_down = false;
            if (m_tracking) {
                m_tracking = false;
                if (get_capture() == self)
                    release_capture();
            }
            set_pushed(false);
        }
        redraw(ODA_FOCUS);
        if (get_style(self) & BS_NOTIFY)
            notify(BN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        redraw(ODA_DRAWENTIRE);
        return 0;
    case WM_SETTEXT: {
        intptr_t r = Window::window_proc(msg, wp, lp);
        invalidate_rect(self, nullptr, false);
        return r;
    }
    case BM_GETCHECK:
        // BM_SETSTYLE leaves m_check alone, so a value from an earlier type is hidden here once
        // the type has no check state.
        return is_checkable() ? m_check : 0;
    case BM_SETCHECK: {
        if (!is_checkable())
            return 0;
        int v = int(wp);
        bool three = type() == BS_3STATE || type() == BS_AUTO3STATE;
        // Indeterminate is kept only by the three-state types: 2 gives 2 there but 1 on a plain
        // check box, and other nonzero values give 1.
        v = v == BST_INDETERMINATE && three ? 2 : (v ? 1 : 0);
        if (v != m_check) {
            m_check = v;
            redraw(ODA_DRAWENTIRE);
        }
        return 0;
    }
    case BM_GETSTATE:
        return m_check | (m_pushed ? BST_PUSHED : 0) | (m_focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
        set_pushed(wp != 0);
        return 0;
    case BM_SETSTYLE:
        // Replaces the type alone; WS_GROUP, BS_NOTIFY and the other style bits survive.
        set_style(self, (get_style(self) & ~BS_TYPEMASK) | (uint32_t(wp) & BS_TYPEMASK));
        if (lp)
            redraw(ODA_DRAWENTIRE);
        return 0;
    case BM_CLICK:
        if (!is_window_enabled(self))
            return 0;
        // Plays a full press and release at client point (0, 0), so focus, capture and the type's
        // own handling work as for the mouse. A group box ignores both messages.
        send_message(self, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        send_message(self, WM_LBUTTONUP, 0, 0);
        return 0;
    default:
        break;
    }
    return Window::window_proc(msg, wp, lp);
}

void Button::paint(DC& dc)
{
    Hwnd self = hwnd();
    Rect rc = get_client_rect(self);
    bool enabled = is_window_enabled(self);
    bool focused = m_focused;
    std::string text = get_window_text(self);
    uint32_t t = type();

    if (t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_USERBUTTON) {
        request_control_colors(self, WM_CTLCOLORBTN, dc);
        dc.fill_rect(rc, kColor3DFace);
        Rect face = rc;
        // The dark frame takes the outermost pixel, so the raised or pushed edge moves in by one.
        if (t == BS_DEFPUSHBUTTON || focused) {
            dc.frame_rect(face, kColor3DDarkShadow);
            face = face.inflate(-1, -1);
        }
        if (m_pushed)
            draw_pushed_edge(dc, face);
        else
            draw_raised_edge(dc, face);
        Rect label = m_pushed ? rc.offset(1, 1) : rc;
        dc.set_bk_mode(BkMode::Transparent);
        unsigned fmt = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        if (enabled) {
            dc.set_text_color(kColorWindowText);
            dc.draw_text(text, label, fmt);
        } else {
            // Disabled text looks engraved: a light copy one pixel down and right, then the
            // shadow-coloured text over it.
            dc.set_text_color(kColor3DHighlight);
            dc.draw_text(text, label.offset(1, 1), fmt);
            dc.set_text_color(kColor3DShadow);
            dc.draw_text(text, label, fmt);
        }
        if (focused)
            dc.draw_focus_rect(rc.inflate(-4, -4));
        return;
    }

    Brush bg = paint_control_background(self, WM_CTLCOLORSTATIC, dc, rc);
    dc.set_bk_mode(BkMode::Transparent);
    // Set after the parent has had its chance to choose colours, so disabled text is grey
    // regardless.
    if (!enabled)
        dc.set_text_color(kColorGrayText);

    if (t == BS_GROUPBOX) {
        // The frame starts half a text line down, so the caption straddles its top edge: with a
        // font height of 16 the line is at 8 and the caption covers 0 to 16. Two nested rectangles
        // with swapped colours give the etched look.
        int th = dc.font()->height();
        Rect frame { rc.left, rc.top + th / 2, rc.right, rc.bottom };
        dc.draw_3d_rect(frame, kColor3DShadow, kColor3DHighlight);
        dc.draw_3d_rect(frame.inflate(-1, -1), kColor3DHighlight, kColor3DShadow);
        if (!text.empty()) {
            Size ext = dc.get_text_extent(text);
            // Breaks the frame line behind the caption, leaving two pixels free on either side of
            // the text.
            Rect label = Rect::from_xywh(rc.left + 8, rc.top, ext.cx + 4, th);
            if (bg.null)
                clear_to_transparent(dc, label);
            else
                dc.fill_rect(label, bg.color);
            dc.draw_text(text, label.offset(2, 0), DT_LEFT | DT_SINGLELINE);
        }
        return;
    }

    bool radio = t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON;
    int box = radio ? 12 : 13;
    bool left_text = get_style(self) & BS_LEFTTEXT;
    int box_x = left_text ? rc.right - box : rc.left;
    // Centres the box vertically: a check box in a client area 21 high starts at (21 - 13) / 2 =
    // 4.
    Rect box_rect = Rect::from_xywh(box_x, rc.top + (rc.height() - box) / 2, box, box);
    if (radio)
        draw_radio_box(dc, box_rect, m_check != 0, m_pushed, enabled);
    else
        draw_check_box(dc, box_rect, m_check != 0, m_pushed, enabled);
    // The indeterminate state covers the mark with a grey square, 7 pixels wide inside the
    // 13-pixel box.
    if (m_check == 2 && !radio)
        dc.fill_rect(box_rect.inflate(-3, -3), kColorGrayText);
    Rect label = left_text ? Rect { rc.left, rc.top, box_x - 4, rc.bottom } : Rect { box_x + box + 4, rc.top, rc.right, rc.bottom };
    if (!label.empty() && !text.empty()) {
        dc.draw_text(text, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (focused) {
            // The measured rectangle is not centred, so its top is worked out here to match
            // DT_VCENTER: a label 20 high with text 14 high gives 3. The frame is one pixel larger
            // all round and is cut to the client area.
            Rect need = dc.calc_text_rect(text, label, DT_LEFT | DT_SINGLELINE);
            int top = label.top + (label.height() - need.height()) / 2;
            dc.draw_focus_rect(Rect { need.left - 1, top - 1, need.right + 1, top + need.height() + 1 }.intersect(rc));
        }
    } else if (focused) {
        // Without a label the focus frames the box.
        dc.draw_focus_rect(box_rect.inflate(1, 1).intersect(rc));
    }
}

} // namespace plat
