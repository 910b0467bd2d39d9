/*
 * Draws a scroll bar and turns mouse and keyboard input into WM_VSCROLL or WM_HSCROLL requests to
 * the parent. Input never changes m_pos: the position moves when set_pos or an SBM_ message sets
 * it, and until then the thumb stays put unless it is being dragged. Painting and hit testing
 * share the same geometry methods, worked out afresh from the client rectangle, range, page and
 * position. A press runs from button down, through timer repeats or drag moves, to button up or
 * lost capture, with m_pressed as its state.
 */
#include "platform/controls/scrollbar.h"

#include "platform/base/control_codes.h"
#include "platform/controls/control_class.h"
#include "platform/controls/control_draw.h"
#include "platform/draw/dc.h"
#include "platform/runtime/runtime.h"

#include <algorithm>

namespace plat {

namespace {
constexpr uintptr_t kRepeatTimer = 0x5C01;
constexpr int kMinThumb = 8;
}

void ScrollBar::register_class()
{
    // With CS_DBLCLKS the second of two quick clicks arrives as WM_LBUTTONDBLCLK, which
    // window_proc treats as another press, so fast clicking loses no steps.
    register_control_class(kClassName, CS_DBLCLKS);
}

Hwnd ScrollBar::create(Hwnd parent, Rect rect, uint32_t style, int id, uint32_t ex_style)
{
    register_class();
    return create_child_control(this, kClassName, parent, rect, style, id, {}, ex_style);
}

bool ScrollBar::vertical() const { return get_style(hwnd()) & SBS_VERT; }

// --- Geometry ---------------------------------------------------------------------------------------

int ScrollBar::arrow_size() const
{
    Rect rc = get_client_rect(hwnd());
    int along = vertical() ? rc.height() : rc.width();
    int across = vertical() ? rc.width() : rc.height();
    // Half the length is the cap, so the two arrows never overlap: a vertical bar 16 wide and 100
    // high has arrows of 16, one only 20 high has arrows of 10 and no trough.
    return std::max(0, std::min(across, along / 2));
}

Rect ScrollBar::first_arrow() const
{
    Rect rc = get_client_rect(hwnd());
    int a = arrow_size();
    return vertical() ? Rect { rc.left, rc.top, rc.right, rc.top + a } : Rect { rc.left, rc.top, rc.left + a, rc.bottom };
}

Rect ScrollBar::second_arrow() const
{
    Rect rc = get_client_rect(hwnd());
    int a = arrow_size();
    return vertical() ? Rect { rc.left, rc.bottom - a, rc.right, rc.bottom } : Rect { rc.right - a, rc.top, rc.right, rc.bottom };
}

Rect ScrollBar::trough() const
{
    Rect a = first_arrow(), b = second_arrow();
    return vertical() ? Rect { a.left, a.bottom, a.right, b.top } : Rect { a.right, a.top, b.left, a.bottom };
}

int ScrollBar::highest_pos() const
{
    // The last page must end at m_max: range 0 to 99 with page 10 stops at 90. Page 0 or 1 allows
    // m_max itself, and a page larger than the range leaves only m_min.
    return std::max(m_min, m_max - std::max(0, int(m_page) - 1));
}

// An empty result means there is no thumb: the range has a single value, the bar is disabled, or
// the thumb would not fit in the trough. part_at and paint both rely on that.
Rect ScrollBar::thumb_rect() const
{
    Rect t = trough();
    int len = vertical() ? t.height() : t.width();
    long range = long(m_max) - m_min + 1;
    if (range <= 1 || len <= 0 || !is_window_enabled(hwnd()))
        return {};
    // The thumb's share of the trough is the page's share of the range: trough 200, range 0 to 99
    // and page 10 give 20 pixels. Without a page it is as long as an arrow.
    int thumb = m_page ? int(std::max<long>(kMinThumb, long(len) * long(m_page) / range)) : std::max(kMinThumb, arrow_size());
    if (thumb >= len)
        return {};
    int travel = len - thumb;
    // During a drag the thumb follows m_track_pos, so it moves with the pointer even if the parent
    // leaves m_pos alone.
    int p = m_pressed == Part::Thumb ? m_track_pos : m_pos;
    // At least 1, because the division below would otherwise be by zero when the page fills the
    // range. With travel 180 and span 90, position 45 lies 90 pixels down the trough.
    long span = std::max(1, highest_pos() - m_min);
    int off = int(long(travel) * (p - m_min) / span);
    off = std::clamp(off, 0, travel);
    return vertical() ? Rect { t.left, t.top + off, t.right, t.top + off + thumb } : Rect { t.left + off, t.top, t.left + off + thumb, t.bottom };
}

ScrollBar::Part ScrollBar::part_at(Point p) const
{
    if (!get_client_rect(hwnd()).contains(p))
        return Part::None;
    if (first_arrow().contains(p))
        return Part::FirstArrow;
    if (second_arrow().contains(p))
        return Part::SecondArrow;
    // Without a thumb there is no page area either, so a click in the bare trough does nothing.
    Rect th = thumb_rect();
    if (th.empty())
        return Part::None;
    if (th.contains(p))
        return Part::Thumb;
    int at = vertical() ? p.y : p.x;
    int start = vertical() ? th.top : th.left;
    return at < start ? Part::PageFirst : Part::PageSecond;
}

// --- Requests ----------------------------------------------------------------------------------------

void ScrollBar::request(uint32_t code, int position)
{
    Hwnd self = hwnd();
    Hwnd parent = get_parent(self);
    if (!parent)
        return;
    // Only 16 bits of the position fit in the message, so 70000 arrives as 4464. While a drag
    // lasts, SBM_GETSCROLLINFO with SIF_TRACKPOS gives the full value.
    send_message(parent, vertical() ? WM_VSCROLL : WM_HSCROLL, make_long(code, uint32_t(uint16_t(position))), intptr_t(self));
}

void ScrollBar::step_for(Part part)
{
    switch (part) {
    case Part::FirstArrow: request(SB_LINEUP); break;
    case Part::SecondArrow: request(SB_LINEDOWN); break;
    case Part::PageFirst: request(SB_PAGEUP); break;
    case Part::PageSecond: request(SB_PAGEDOWN); break;
    default: break;
    }
}

void ScrollBar::set_pos(int pos, bool redraw)
{
    // highest_pos is never below m_min, which std::clamp needs. The parent gets no message from
    // here, so it can call this while handling a request without causing another.
    m_pos = std::clamp(pos, m_min, highest_pos());
    if (redraw)
        invalidate_rect(hwnd(), nullptr, false);
}

// --- Painting ----------------------------------------------------------------------------------------

void ScrollBar::paint(DC& dc)
{
    Hwnd self = hwnd();
    bool enabled = is_window_enabled(self) && m_max > m_min;
    Rect t = trough();
    Brush bg = request_control_colors(self, WM_CTLCOLORSCROLLBAR, dc);
    // The thumb is filled with kColor3DFace, so a trough of that same colour, or no brush at all,
    // is replaced by a shade the thumb stands out from.
    ColorRef trough_color = bg.null || bg.color == kColor3DFace ? rgb(236, 233, 216) : bg.color;
    dc.fill_rect(t, trough_color);
    Rect th = thumb_rect();
    // The trough part held down shows dark while the pointer stays on it.
    if (m_pressed_inside && !th.empty() && (m_pressed == Part::PageFirst || m_pressed == Part::PageSecond)) {
        Rect dark = t;
        // The dark part runs from the thumb to the end of the trough on the pressed side.
        if (m_pressed == Part::PageFirst)
            (vertical() ? dark.bottom : dark.right) = vertical() ? th.top : th.left;
        else
            (vertical() ? dark.top : dark.left) = vertical() ? th.bottom : th.right;
        dc.fill_rect(dark, kColor3DDarkShadow);
    }
    bool v = vertical();
    draw_arrow_button(dc, first_arrow(), v ? ArrowDir::Up : ArrowDir::Left, m_pressed == Part::FirstArrow && m_pressed_inside, enabled);
    draw_arrow_button(dc, second_arrow(), v ? ArrowDir::Down : ArrowDir::Right, m_pressed == Part::SecondArrow && m_pressed_inside, enabled);
    if (!th.empty()) {
        dc.fill_rect(th, kColor3DFace);
        draw_raised_edge(dc, th);
    }
}

// --- Messages ----------------------------------------------------------------------------------------

intptr_t ScrollBar::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    Hwnd self = hwnd();
    if (auto done = paint_whole(self, msg, [this](DC& dc) { paint(dc); }))
        return *done;
    Point pt { get_x_lparam(lp), get_y_lparam(lp) };
    switch (msg) {
    case WM_GETDLGCODE:
        // Asks a dialog to leave the arrow keys to the bar instead of moving the focus with them.
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        Part part = part_at(pt);
        if (part == Part::None || m_pressed != Part::None)
            return 0;
        if ((get_style(self) & WS_TABSTOP) && get_focus() != self)
            set_focus(self);
        // Changing the focus runs other windows' handlers, which may destroy this one.
        if (!is_window(self))
            return 0;
        set_capture(self);
        m_pressed = part;
        m_pressed_inside = true;
        if (part == Part::Thumb) {
            // Set before thumb_rect is called, since that reads m_track_pos as soon as m_pressed
            // is Thumb. The offset keeps the grabbed point of the thumb under the pointer.
            m_track_pos = m_pos;
            Rect th = thumb_rect();
            m_drag_offset = vertical() ? pt.y - th.top : pt.x - th.left;
        } else {
            step_for(part);
            // The parent handles the request before step_for returns and may destroy the bar or
            // end the press; the repeat timer starts only if neither happened.
            if (is_window(self) && m_pressed == part)
                set_timer(self, kRepeatTimer, kFirstDelayMs);
        }
        invalidate_rect(self, nullptr, false);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_pressed == Part::Thumb) {
            Rect t = trough();
            Rect th = thumb_rect();
            int len = vertical() ? t.height() : t.width();
            int thumb = vertical() ? th.height() : th.width();
            int travel = std::max(1, len - thumb);
            int off = (vertical() ? pt.y - t.top : pt.x - t.left) - m_drag_offset;
            off = std::clamp(off, 0, travel);
            int span = highest_pos() - m_min;
            // The reverse of thumb_rect, rounded to the nearest position: with travel 180 and span
            // 90, offset 91 is 45.5 and becomes 46. The parent hears of a move only when this
            // result changes.
            int p = m_min + int((long(off) * span + travel / 2) / travel);
            if (p != m_track_pos) {
                m_track_pos = p;
                invalidate_rect(self, nullptr, false);
                request(SB_THUMBTRACK, p);
            }
        } else if (m_pressed != Part::None) {
            bool inside = part_at(pt) == m_pressed;
            if (inside != m_pressed_inside) {
                m_pressed_inside = inside;
                invalidate_rect(self, nullptr, false);
            }
        }
        return 0;
    case WM_TIMER:
        if (wp == kRepeatTimer) {
            Part held = m_pressed;
            if (held == Part::None || held == Part::Thumb) {
                kill_timer(self, kRepeatTimer);
                return 0;
            }
            // Repeats only while the pointer stays on the part that was pressed; a page request
            // stops once the thumb has reached the pointer.
            Point c = screen_to_client(self, get_cursor_pos());
            // The timer goes on while the pointer is elsewhere, so the steps resume when it comes
            // back to the held part.
            m_pressed_inside = part_at(c) == held;
            if (m_pressed_inside)
                step_for(held);
            if (is_window(self) && m_pressed == held)
                set_timer(self, kRepeatTimer, kRepeatMs);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
        Part was = m_pressed;
        if (was == Part::None)
            return 0;
        // Cleared before the capture is released, so a WM_CAPTURECHANGED caused by the release
        // finds no press and the parent is not told of the end twice. From here on the thumb is
        // drawn at m_pos again, and returns there if the parent did not accept the drag.
        m_pressed = Part::None;
        m_pressed_inside = false;
        kill_timer(self, kRepeatTimer);
        if (msg == WM_LBUTTONUP && get_capture() == self)
            release_capture();
        invalidate_rect(self, nullptr, false);
        if (was == Part::Thumb)
            request(SB_THUMBPOSITION, m_track_pos);
        if (is_window(self))
            request(SB_ENDSCROLL);
        return 0;
    }
    case WM_KEYDOWN: {
        // 0xFFFF marks a key the bar has no use for, which goes on to the base class.
        uint32_t code = 0xFFFF;
        switch (wp) {
        case VK_UP: case VK_LEFT: code = SB_LINEUP; break;
        case VK_DOWN: case VK_RIGHT: code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: break;
        }
        if (code == 0xFFFF)
            break;
        // Remembered so that only the release of a key that scrolled here sends SB_ENDSCROLL, not
        // one pressed while another window had the focus.
        m_key_down = uint32_t(wp);
        request(code);
        return 0;
    }
    case WM_KEYUP:
        if (m_key_down && wp == m_key_down) {
            m_key_down = 0;
            request(SB_ENDSCROLL);
            return 0;
        }
        break;
    case WM_ENABLE:
        // The thumb vanishes while the bar is disabled, so the whole bar needs repainting.
        invalidate_rect(self, nullptr, false);
        return 0;
    case SBM_SETPOS: {
        int old = m_pos;
        set_pos(int(intptr_t(wp)), lp != 0);
        return old;
    }
    case SBM_GETPOS:
        return m_pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        int old = m_pos;
        m_min = int(intptr_t(wp));
        m_max = int(lp);
        if (m_max < m_min)
            std::swap(m_min, m_max);
        // Setting the same position again pulls it into the new range: position 80 becomes 50 when
        // the range shrinks to 0 to 50 with no page. The reply is the position before that.
        set_pos(m_pos, msg == SBM_SETRANGEREDRAW);
        return old;
    }
    case SBM_GETRANGE:
        if (wp)
            *reinterpret_cast<int*>(wp) = m_min;
        if (lp)
            *reinterpret_cast<int*>(lp) = m_max;
        return 0;
    case SBM_SETSCROLLINFO: {
        auto* si = reinterpret_cast<const ScrollInfo*>(lp);
        if (!si)
            return m_pos;
        // Range, page and position are applied in this order because each is limited by the one
        // before: the page by the number of values in the range, the position by highest_pos.
        if (si->mask & SIF_RANGE) {
            m_min = std::min(si->min, si->max);
            m_max = std::max(si->min, si->max);
        }
        if (si->mask & SIF_PAGE)
            m_page = std::min<unsigned>(si->page, unsigned(m_max - m_min + 1));
        set_pos((si->mask & SIF_POS) ? si->pos : m_pos, wp != 0);
        // The reply is the position after limiting, which may differ from the one asked for.
        return m_pos;
    }
    case SBM_GETSCROLLINFO: {
        auto* si = reinterpret_cast<ScrollInfo*>(lp);
        if (!si)
            return 0;
        if (si->mask & SIF_RANGE) {
            si->min = m_min;
            si->max = m_max;
        }
        if (si->mask & SIF_PAGE)
            si->page = m_page;
        if (si->mask & SIF_POS)
            si->pos = m_pos;
        // Outside a thumb drag there is no tracked position, so the current one stands in.
        if (si->mask & SIF_TRACKPOS)
            si->track_pos = m_pressed == Part::Thumb ? m_track_pos : m_pos;
        return 1;
    }
    default:
        break;
    }
    return Window::window_proc(msg, wp, lp);
}

} // namespace plat
