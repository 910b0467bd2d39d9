/*
 * Shows the text of the tool under the mouse in a small popup near the cursor. Mouse messages
 * relayed by the owner choose a tool, which waits as pending until a one-shot timer finds the
 * cursor still on it and shows it. Three indices into the tool list carry the state: pending,
 * shown and suppressed, with -1 for none. A suppressed tool is one whose tip was just ended by a
 * press or by the time limit; it stays quiet until the mouse is off it. Relayed messages have no
 * effect before the popup has been created.
 */
#include "platform/popups/tooltip.h"

#include "platform/base/window_kinds.h"
#include "platform/controls/control_class.h"
#include "platform/draw/dc.h"
#include "platform/draw/font.h"
#include "platform/runtime/runtime.h"

#include <algorithm>

namespace plat {

namespace {
constexpr uintptr_t kInitialTimer = 1;
constexpr uintptr_t kAutoPopTimer = 2;
constexpr uintptr_t kCheckTimer = 3;
constexpr uint32_t kCheckMs = 100;
// The margin between text and border, used by show_tool for the size and by paint for the inset;
// the two must agree or wrapped text breaks differently.
constexpr int kPad = 3;
constexpr ColorRef kInfoBack = rgb(255, 255, 225);
}

void Tooltip::register_class()
{
    register_control_class(kClassName, CS_SAVEBITS);
}

Hwnd Tooltip::create(Hwnd owner)
{
    register_class();
    CreateParams p(window_kind::kTooltip);
    p.class_name = kClassName;
    p.handler = this;
    p.parent = owner;
    p.style = WS_POPUP;
    p.ex_style = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT;
    p.role = WindowRole::Tooltip;
    // A one-pixel placeholder, since show_tool sizes the popup to its text each time.
    p.rect = { 0, 0, 1, 1 };
    return create_window(p);
}

void Tooltip::add_tool(Hwnd window, uint32_t id, std::string_view text, Rect rect)
{
    // Window and id together are the key. A known pair is updated in place, so the indices held as
    // pending, shown or suppressed keep pointing at the same tool.
    for (Tool& t : m_tools)
        if (t.window == window && t.id == id) {
            t.text = std::string(text);
            t.rect = rect;
            return;
        }
    m_tools.push_back({ window, id, std::string(text), rect });
}

void Tooltip::set_tool_text(Hwnd window, uint32_t id, std::string_view text)
{
    for (size_t i = 0; i < m_tools.size(); ++i)
        if (m_tools[i].window == window && m_tools[i].id == id) {
            m_tools[i].text = std::string(text);
            // The popup's size depends on the text, so a visible tip is laid out again, which also
            // restarts its display time; an empty text hides it.
            if (m_shown == int(i))
                show_tool(int(i));
        }
}

bool Tooltip::has_tool(Hwnd window, uint32_t id) const
{
    return std::any_of(m_tools.begin(), m_tools.end(), [&](const Tool& t) { return t.window == window && t.id == id; });
}

void Tooltip::activate(bool active)
{
    m_active = active;
    // Cleared before hide(), which stops the check timer only when no tool is suppressed.
    m_suppressed = -1;
    if (!active) {
        hide();
        m_pending = -1;
        if (hwnd())
            kill_timer(hwnd(), kInitialTimer);
    }
}

void Tooltip::set_max_width(int pixels) { m_max_width = pixels; }

bool Tooltip::showing() const { return m_shown >= 0 && hwnd() && is_window_visible(hwnd()); }

std::string Tooltip::shown_text() const
{
    return showing() && m_shown < int(m_tools.size()) ? m_tools[size_t(m_shown)].text : std::string {};
}

int Tooltip::tool_at(Hwnd window, Point client) const
{
    // Where rectangles overlap, the tool added first wins.
    for (size_t i = 0; i < m_tools.size(); ++i) {
        const Tool& t = m_tools[i];
        if (t.window != window)
            continue;
        Rect r = t.rect.empty() ? get_client_rect(window) : t.rect;
        if (r.contains(client))
            return int(i);
    }
    return -1;
}

bool Tooltip::cursor_on(int tool) const
{
    if (tool < 0 || tool >= int(m_tools.size()))
        return false;
    const Tool& t = m_tools[size_t(tool)];
    if (!is_window_visible(t.window))
        return false;
    Point c = screen_to_client(t.window, get_cursor_pos());
    Rect r = t.rect.empty() ? get_client_rect(t.window) : t.rect;
    // The rectangle alone is not enough: another window may cover the tool at that point, and then
    // the cursor does not count as on it.
    return r.contains(c) && window_from_point(get_cursor_pos()) == t.window;
}

void Tooltip::hide()
{
    m_shown = -1;
    if (!hwnd())
        return;
    kill_timer(hwnd(), kAutoPopTimer);
    // While a tool is suppressed the check timer must go on, because its tick lifts the
    // suppression once the mouse is off the tool.
    if (m_suppressed < 0)
        kill_timer(hwnd(), kCheckTimer);
    show_window(hwnd(), SW_HIDE);
}

void Tooltip::show_tool(int tool)
{
    Hwnd self = hwnd();
    if (!self || tool < 0 || tool >= int(m_tools.size()) || m_tools[size_t(tool)].text.empty()) {
        hide();
        return;
    }
    const std::string& text = m_tools[size_t(tool)].text;
    // A one-pixel memory DC serves only to measure. Font and format flags must match those in
    // paint.
    DC probe = DC::memory(1, 1);
    probe.set_font(default_gui_font());
    unsigned fmt = DT_LEFT | DT_NOPREFIX | (m_max_width > 0 ? DT_WORDBREAK : DT_SINGLELINE);
    int wrap = m_max_width > 0 ? m_max_width : 4096;
    Rect need = probe.calc_text_rect(text, { 0, 0, wrap, 4096 }, fmt);
    // The extra 2 leaves a pixel for the frame at each side. A text of 100 by 13 gives a popup of
    // 108 by 19, and paint's inset of 4 and 3 brings back 100 by 13.
    int w = need.width() + 2 * kPad + 2;
    int h = need.height() + 2 * kPad;
    Point c = get_cursor_pos();
    Size s = screen_size();
    // Kept on the screen: at width 1024, a tip 200 wide with the cursor at 1000 starts at 824. The
    // inner max keeps the clamp's bounds in order when the tip is wider than the screen.
    int x = std::clamp(c.x, 0, std::max(0, s.cx - w));
    int y = c.y + 20;
    // Without room below, the tip goes above the cursor. On a screen 768 high, with the cursor at
    // 755 and a tip of 19, 775 + 19 is too low, so y becomes 734.
    if (y + h > s.cy)
        y = std::max(0, c.y - h - 2);
    m_shown = tool;
    set_window_pos(self, HWND_TOPMOST, x, y, w, h, SWP_NOACTIVATE);
    invalidate_rect(self, nullptr, true);
    show_window(self, SW_SHOWNOACTIVATE);
    set_timer(self, kAutoPopTimer, kAutoPopMs);
    set_timer(self, kCheckTimer, kCheckMs);
}

void Tooltip::relay_event(const Message& msg)
{
    Hwnd self = hwnd();
    if (!self || !m_active)
        return;
    switch (msg.message) {
    case WM_MOUSEMOVE: {
        int tool = tool_at(msg.hwnd, { get_x_lparam(msg.lparam), get_y_lparam(msg.lparam) });
        if (tool != m_suppressed)
            m_suppressed = -1;
        if (tool < 0 || tool == m_suppressed) {
            hide();
            m_pending = -1;
            kill_timer(self, kInitialTimer);
            return;
        }
        if (tool == m_shown)
            return;
        if (m_shown >= 0) {
            show_tool(tool); // moving from one tool to the next shows the next at once
            return;
        }
        // Only a change of tool starts the delay; further moves over the pending tool leave its
        // timer running.
        if (tool != m_pending) {
            m_pending = tool;
            set_timer(self, kInitialTimer, kInitialMs);
        }
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        // Read before hide() resets m_shown. A tool still waiting for its delay is suppressed too,
        // so a click keeps its tip from appearing.
        m_suppressed = m_shown >= 0 ? m_shown : m_pending;
        hide();
        m_pending = -1;
        kill_timer(self, kInitialTimer);
        if (m_suppressed >= 0)
            set_timer(self, kCheckTimer, kCheckMs); // to notice the mouse leaving the tool
        return;
    default:
        return;
    }
}

void Tooltip::paint(DC& dc)
{
    Rect rc = get_client_rect(hwnd());
    dc.fill_rect(rc, kInfoBack);
    dc.frame_rect(rc, kColorWindowText);
    if (m_shown >= 0 && m_shown < int(m_tools.size())) {
        dc.set_font(default_gui_font());
        dc.set_bk_mode(BkMode::Transparent);
        dc.set_text_color(kColorWindowText);
        unsigned fmt = DT_LEFT | DT_NOPREFIX | (m_max_width > 0 ? DT_WORDBREAK : DT_SINGLELINE);
        dc.draw_text(m_tools[size_t(m_shown)].text, rc.inflate(-kPad - 1, -kPad), fmt);
    }
}

intptr_t Tooltip::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    Hwnd self = hwnd();
    if (auto done = paint_whole(self, msg, [this](DC& dc) { paint(dc); }))
        return *done;
    switch (msg) {
    case WM_TIMER:
        if (wp == kInitialTimer) {
            // Timers repeat, so this one is stopped at its first tick.
            kill_timer(self, kInitialTimer);
            int tool = m_pending;
            m_pending = -1;
            if (m_active && cursor_on(tool))
                show_tool(tool);
            return 0;
        }
        if (wp == kAutoPopTimer) {
            // Without this, the next move over the same tool would start the delay again and bring
            // the tip back.
            m_suppressed = m_shown;
            hide();
            set_timer(self, kCheckTimer, kCheckMs);
            return 0;
        }
        if (wp == kCheckTimer) {
            // Tools report only the moves over themselves: leaving one shows here.
            if (m_shown >= 0 && !cursor_on(m_shown))
                hide();
            if (m_suppressed >= 0 && !cursor_on(m_suppressed))
                m_suppressed = -1;
            if (m_shown < 0 && m_suppressed < 0)
                kill_timer(self, kCheckTimer);
            return 0;
        }
        break;
    case WM_MOUSEACTIVATE:
        return 3;
    default:
        break;
    }
    return Window::window_proc(msg, wp, lp);
}

} // namespace plat
