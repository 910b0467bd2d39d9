/*
 * Turns mouse and key input into a position within a range and reports each step to the parent.
 * Input goes through window_proc to set_pos, which clamps and repaints, and then to notify, so the
 * parent finds the new position already in place. m_dragging and m_key_moved record which kind of
 * move is under way and so which release ends it. pos_from_x and paint hold the same geometry in
 * opposite directions and must change together.
 */
#include "platform/controls/trackbar.h"

#include "platform/base/control_codes.h"
#include "platform/controls/control_class.h"
#include "platform/controls/control_draw.h"
#include "platform/controls/dialog.h"
#include "platform/draw/dc.h"
#include "platform/runtime/runtime.h"

#include <algorithm>
#include <memory>

namespace plat {

void TrackBar::register_class()
{
    // Keeps the class and its dialog factory from being registered twice.
    if (find_class(kClassName))
        return;
    // No CS_DBLCLKS: a quick second press is one more press, not a double click.
    register_control_class(kClassName, 0);
    register_control_factory(kClassName, [](Hwnd dialog, const DialogItem& item, Rect pixels) {
        auto bar = std::make_unique<TrackBar>();
        create_child_control(bar.get(), kClassName, dialog, pixels, item.style, item.id, {}, item.ex_style);
        return std::unique_ptr<Window>(std::move(bar));
    });
}

void TrackBar::set_range(int min, int max, bool redraw)
{
    m_min = min;
    m_max = max < min ? min : max;
    // Clamps the old position again: with position 50, a new range of 0 to 10 gives 10. set_pos
    // repaints only if the position changed, hence the separate redraw below.
    set_pos(m_pos);
    if (redraw && hwnd())
        invalidate_rect(hwnd(), nullptr, true);
}

void TrackBar::set_pos(int pos)
{
    pos = pos < m_min ? m_min : (pos > m_max ? m_max : pos);
    if (pos == m_pos)
        return;
    m_pos = pos;
    if (hwnd())
        invalidate_rect(hwnd(), nullptr, true);
}

// The thumb is 10 px wide; its centre travels from x 5 to the width less 5.
int TrackBar::pos_from_x(int x) const
{
    Rect rc = get_client_rect(hwnd());
    int span = rc.width() - 10;
    // Too narrow a bar or an empty range would otherwise divide by zero or by a negative span.
    if (span <= 0 || m_max == m_min)
        return m_min;
    int at = x - 5;
    at = at < 0 ? 0 : (at > span ? span : at);
    // Half a span is added to round to the nearest position. With width 110 and range 0 to 10, x
    // 40 gives (35 * 10 + 50) / 100 = 4.
    return m_min + int((int64_t(at) * (m_max - m_min) + span / 2) / span);
}

void TrackBar::notify(uint32_t code)
{
    uintptr_t w = code;
    // Only 16 bits fit here: position 70000 arrives as 4464, so for larger ranges the parent has
    // to ask pos().
    if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION)
        w |= uintptr_t(uint16_t(m_pos)) << 16;
    send_message(get_parent(hwnd()), WM_HSCROLL, w, intptr_t(hwnd()));
}

void TrackBar::paint()
{
    Hwnd self = hwnd();
    WindowDC w = begin_paint(self);
    DC& dc = w.dc();
    Rect rc = get_client_rect(self);
    paint_control_background(self, WM_CTLCOLORSTATIC, dc, rc);
    int mid = rc.height() / 2;
    dc.draw_3d_rect({ 4, mid - 2, rc.width() - 4, mid + 2 }, rgb(128, 128, 128), rgb(255, 255, 255));
    int span = rc.width() - 10;
    // The inverse of pos_from_x: with width 110 and range 0 to 10, position 4 gives x 40 and a
    // thumb centred on 45, which maps back to 4.
    int x = m_max == m_min ? 0 : int(int64_t(m_pos - m_min) * span / (m_max - m_min));
    Rect thumb { x + 1, 1, x + 9, rc.height() - 1 };
    dc.fill_rect(thumb, rgb(212, 208, 200));
    dc.draw_3d_rect(thumb, rgb(255, 255, 255), rgb(64, 64, 64));
    if (get_focus() == self)
        dc.draw_focus_rect(rc);
}

bool TrackBar::key_down(uint32_t vk)
{
    // At least 1, since a range of 0 to 3 would give 3 / 5 = 0 and the page keys would do nothing.
    int page = std::max(1, (m_max - m_min) / 5);
    struct Step {
        uint32_t vk;
        uint32_t code;
    };
    static constexpr Step kSteps[] = { { VK_LEFT, SB_LINEUP }, { VK_UP, SB_LINEUP }, { VK_RIGHT, SB_LINEDOWN },
        { VK_DOWN, SB_LINEDOWN }, { VK_PRIOR, SB_PAGEUP }, { VK_NEXT, SB_PAGEDOWN }, { VK_HOME, SB_TOP },
        { VK_END, SB_BOTTOM } };
    for (const Step& s : kSteps) {
        if (s.vk != vk)
            continue;
        switch (s.code) {
        case SB_LINEUP: set_pos(m_pos - 1); break;
        case SB_LINEDOWN: set_pos(m_pos + 1); break;
        case SB_PAGEUP: set_pos(m_pos - page); break;
        case SB_PAGEDOWN: set_pos(m_pos + page); break;
        case SB_TOP: set_pos(m_min); break;
        default: set_pos(m_max); break;
        }
        // Set even when the thumb already stood at the end; the parent still gets the code now and
        // TB_ENDTRACK at the key-up.
        m_key_moved = true;
        notify(s.code);
        return true;
    }
    return false;
}

intptr_t TrackBar::window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    switch (msg) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        // paint covers the whole background, so erasing first would only flicker.
        return 1;
    case WM_LBUTTONDOWN:
        m_dragging = true;
        set_capture(hwnd());
        // The cast keeps the sign: while captured, the cursor can be left of the bar, and 0xFFFB
        // must read as -5, which clamps to the minimum.
        set_pos(pos_from_x(int16_t(lparam & 0xFFFF)));
        notify(SB_THUMBTRACK);
        return 0;
    case WM_MOUSEMOVE:
        if (m_dragging) {
            set_pos(pos_from_x(int16_t(lparam & 0xFFFF)));
            notify(SB_THUMBTRACK);
        }
        return 0;
    case WM_GETDLGCODE:
        // Without this a dialog would use the arrow keys to move between controls.
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        invalidate_rect(hwnd(), nullptr, true);
        break;
    case WM_KEYDOWN:
        if (!m_dragging && key_down(uint32_t(wparam)))
            return 0;
        break;
    case WM_KEYUP:
        // A move by key ends when the key comes up, as a drag ends at the release.
        if (m_key_moved && !m_dragging) {
            m_key_moved = false;
            notify(TB_ENDTRACK);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (m_dragging) {
            // Cleared before the calls below, so that a message arriving during them no longer
            // counts as part of the drag.
            m_dragging = false;
            release_capture();
            notify(SB_THUMBPOSITION);
            notify(TB_ENDTRACK);
        }
        return 0;
    default:
        break;
    }
    return Window::window_proc(msg, wparam, lparam);
}

} // namespace plat
