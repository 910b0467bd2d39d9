/*
 * Keeps a range and a position and paints them as a bar; the setters store the values and
 * invalidate the window if it exists, so they may also run before it is created.
 */
#include "platform/controls/progress.h"

#include "platform/draw/dc.h"
#include "platform/runtime/runtime.h"

#include <algorithm>

namespace plat {

void ProgressBar::set_range(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    if (hwnd())
        invalidate_rect(hwnd(), nullptr, true);
}

void ProgressBar::set_pos(int pos)
{
    m_pos = pos;
    if (hwnd())
        invalidate_rect(hwnd(), nullptr, true);
}

intptr_t ProgressBar::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    if (msg == WM_PAINT) {
        WindowDC dc = begin_paint(hwnd());
        Rect r = get_client_rect(hwnd());
        dc->fill_rect(r, rgb(255, 255, 255));
        int span = m_upper - m_lower;
        if (span > 0) {
            // A position outside the range shows an empty or a full bar.
            int filled = std::clamp(m_pos, m_lower, m_upper) - m_lower;
            Rect bar = r;
            // The product is taken in 64 bits so that it cannot overflow an int. Width 200, range
            // 50 to 150 and position 75 give 200 * 25 / 100 = 50 pixels.
            bar.right = r.left + int(int64_t(r.width()) * filled / span);
            dc->fill_rect(bar, rgb(0, 120, 215));
        }
        return 0;
    }
    return Window::window_proc(msg, wp, lp);
}

} // namespace plat
