/*
 * A text edit control, single-line or multiline, that keeps its text as UTF-32 and does its own
 * wrapping, caret, selection and painting. Messages arrive in window_proc; typed characters and
 * deletions end in replace_selection, which edits the text and calls changed to store it, lay it
 * out, scroll, repaint and notify the parent. Layout turns the text into lines that hit testing,
 * caret movement and painting share, so it must run after any change of text, font or size and
 * before anything that reads lines. The selection lies between the anchor and the caret, and is
 * empty when they are equal.
 */
#include "platform/controls/edit.h"

#include "platform/base/codepage.h"
#include "platform/base/control_codes.h"
#include "platform/controls/control_class.h"
#include "platform/controls/control_draw.h"
#include "platform/draw/dc.h"
#include "platform/draw/font.h"
#include "platform/runtime/runtime.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace plat {

namespace {
constexpr int kEditMargin = 2;
constexpr uintptr_t kBlinkTimer = 0xED17;
// Time for each half of the blink: the caret shows for 530 ms, then hides for 530 ms.
constexpr uint32_t kBlinkMs = 530;

bool is_edit_blank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == 0x3000; }

// Word classes for double clicks and Ctrl+arrows: blanks, punctuation and word characters.
int char_class(char32_t c)
{
    // Blanks are tested first so that the ideographic space 0x3000 gets class 0; the punctuation
    // range below would claim it otherwise.
    if (is_edit_blank(c))
        return 0;
    // The c < 0x80 test also guards std::isalnum, which is defined only for unsigned char values
    // and EOF. Characters outside these ranges fall to class 2, so Chinese characters and Latin
    // letters side by side form one word.
    if ((c < 0x80 && !std::isalnum(int(c)) && c != U'_') || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF0F))
        return 1;
    return 2;
}
}

void Edit::register_class()
{
    // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive; without it the second press is one more
    // WM_LBUTTONDOWN and no word gets selected.
    register_control_class(kClassName, CS_DBLCLKS, Cursor::IBeam);
}

Hwnd Edit::create(Hwnd parent, Rect rect, uint32_t style, int id, std::string_view text, uint32_t ex_style)
{
    register_class();
    return create_child_control(this, kClassName, parent, rect, style, id, text, ex_style);
}

bool Edit::multiline() const { return get_style(hwnd()) & ES_MULTILINE; }

FontRef Edit::font() const
{
    FontRef f = get_font(hwnd());
    return f ? f : default_gui_font();
}

// At least 1, because hit, scroll_to_caret and key_down divide by it.
int Edit::line_height() const { return std::max(1, multiline() ? font()->line_height() : font()->height()); }

Rect Edit::text_rect() const
{
    Rect r = get_client_rect(hwnd());
    if (get_style(hwnd()) & WS_BORDER)
        r = r.inflate(-1, -1);
    // With WS_BORDER, a 100 by 20 client area becomes (1, 1, 99, 19) and the text area (3, 2, 97,
    // 19): the side margins are taken from both edges, the top gap only from above.
    return { r.left + kEditMargin, r.top + 1, r.right - kEditMargin, r.bottom };
}

bool Edit::combo_dropped() const
{
    // The combo box can be destroyed before the edit, so its handle is checked before it is asked.
    return m_combo && is_window(m_combo) && send_message(m_combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

// --- Layout ----------------------------------------------------------------------------------------

void Edit::layout()
{
    m_lines.clear();
    // A single-line edit has exactly one line over the whole text, even if the text holds line
    // breaks. Both branches leave at least one line, also for empty text, and the code that
    // indexes m_lines relies on that.
    if (!multiline()) {
        m_lines.push_back({ 0, m_text.size(), m_text.size() });
        return;
    }
    FontRef f = font();
    int width = std::max(1, text_rect().width());
    size_t pos = 0;
    const size_t n = m_text.size();
    // A line holds start, end (where its visible text stops) and next (where the following line
    // starts). In "ab\r\ncd" the lines are {0, 2, 4} and {4, 6, 6}. Text ending in a break gets an
    // empty last line, so the caret has a place to go after Enter.
    while (true) {
        // One paragraph: up to the next line break.
        size_t end = pos;
        // A lone carriage return does not end a paragraph; only a line feed, or the pair of both,
        // does.
        while (end < n && m_text[end] != U'\n' && !(m_text[end] == U'\r' && end + 1 < n && m_text[end + 1] == U'\n'))
            ++end;
        size_t brk = end < n ? (m_text[end] == U'\r' ? end + 2 : end + 1) : n;
        // Wrap it at the width: at the last place a line may end (after blanks, between Chinese
        // characters), or inside a word too long for the line. Blanks at a line's end stay on it.
        size_t start = pos;
        while (true) {
            int x = 0;
            size_t i = start;
            size_t last_break = start;
            const std::u32string_view line(m_text.data() + start, end - start);
            while (i < end) {
                if (i > start && can_break_line_at(line, i - start))
                    last_break = i;
                int a = f->advance(m_text[i]);
                // The i > start test puts at least one character on each line, however narrow the
                // control, so the loop always advances. Blanks may run past the width. With a
                // width of 50 and 10 pixels a character, "hello world" keeps the space on the
                // first line and breaks at 6.
                if (x + a > width && i > start && !is_edit_blank(m_text[i]))
                    break;
                x += a;
                ++i;
            }
            if (i >= end) {
                // Only the paragraph's last piece takes brk as its next; wrapped pieces have next
                // equal to end, which is how paint tells a real line break from a wrap.
                m_lines.push_back({ start, end, brk });
                break;
            }
            size_t cut = last_break > start ? last_break : i;
            m_lines.push_back({ start, cut, cut });
            start = cut;
        }
        if (end >= n)
            break;
        pos = brk;
    }
}

size_t Edit::line_of(size_t pos) const
{
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line& l = m_lines[i];
        if (pos < l.next || i + 1 == m_lines.size())
            return pos >= l.start ? i : (i ? i - 1 : 0);
        // A wrapped line's end equals the next line's start: the caret belongs to the next line.
    }
    return 0;
}

// Measures from the line's own start, without alignment or scrolling, which callers add. A
// password is measured as asterisks, as it is drawn; a position inside the line break gives the x
// of the line's end.
int Edit::x_in_line(const Line& line, size_t pos) const
{
    FontRef f = font();
    int x = 0;
    for (size_t i = line.start; i < std::min(pos, line.end); ++i)
        x += f->advance((get_style(hwnd()) & ES_PASSWORD) ? U'*' : m_text[i]);
    return x;
}

size_t Edit::pos_in_line(const Line& line, int x) const
{
    FontRef f = font();
    int cx = 0;
    for (size_t i = line.start; i < line.end; ++i) {
        int a = f->advance((get_style(hwnd()) & ES_PASSWORD) ? U'*' : m_text[i]);
        // Picks the nearer side of the character, with the odd pixel going to the left half: at an
        // advance of 7, x from 0 to 3 puts the caret before it and 4 to 6 after it.
        if (x < cx + a / 2 + (a % 2))
            return i;
        cx += a;
    }
    return line.end;
}

int Edit::line_offset(const Line& line) const
{
    uint32_t align = get_style(hwnd()) & (ES_CENTER | ES_RIGHT);
    if (!align)
        return 0;
    int free = text_rect().width() - x_in_line(line, line.end);
    // Text wider than the control starts at the left edge whatever its alignment; a negative
    // offset would put its beginning out of reach of scrolling.
    if (free <= 0)
        return 0;
    return align == ES_CENTER ? free / 2 : free;
}

// The inverse of caret_point: it takes away the same scroll and alignment offsets that caret_point
// adds, so the two must change together.
size_t Edit::hit(Point p) const
{
    Rect tr = text_rect();
    if (m_lines.empty())
        return 0;
    size_t li = 0;
    if (multiline()) {
        int row = (p.y - tr.top) / line_height();
        // Integer division rounds towards zero, so a point slightly above the text would give row
        // 0. Row -1 names the line before the first visible one, and dragging above the control
        // thereby scrolls up line by line.
        if (p.y < tr.top)
            row = -1;
        long idx = long(m_first_line) + row;
        li = size_t(std::clamp<long>(idx, 0, long(m_lines.size()) - 1));
    }
    const Line& line = m_lines[li];
    int x = p.x - tr.left + (multiline() ? 0 : m_scroll_x) - line_offset(line);
    return pos_in_line(line, x);
}

Point Edit::caret_point() const
{
    if (m_lines.empty())
        return {};
    Rect tr = text_rect();
    size_t li = line_of(m_caret);
    const Line& line = m_lines[li];
    int x = tr.left + line_offset(line) + x_in_line(line, m_caret) - (multiline() ? 0 : m_scroll_x);
    int y = tr.top + (int(li) - m_first_line) * line_height();
    return { x, y };
}

void Edit::scroll_to_caret()
{
    if (m_lines.empty())
        return;
    Rect tr = text_rect();
    if (multiline()) {
        int li = int(line_of(m_caret));
        int visible = std::max(1, tr.height() / line_height());
        if (li < m_first_line)
            m_first_line = li;
        else if (li >= m_first_line + visible)
            m_first_line = li - visible + 1;
        m_first_line = std::clamp(m_first_line, 0, std::max(0, int(m_lines.size()) - 1));
        return;
    }
    const Line& line = m_lines[0];
    int cx = x_in_line(line, m_caret);
    int total = x_in_line(line, line.end);
    // One pixel is held back so that the caret still fits after the last character.
    int w = std::max(1, tr.width() - 1);
    if (cx - m_scroll_x < 0)
        m_scroll_x = cx;
    else if (cx - m_scroll_x > w)
        m_scroll_x = cx - w;
    // Never leave blank space on the right while text is hidden on the left.
    m_scroll_x = std::clamp(m_scroll_x, 0, std::max(0, total - w));
    if (cx - m_scroll_x > w)
        m_scroll_x = cx - w;
}

// --- Caret movement ---------------------------------------------------------------------------------

size_t Edit::prev_pos(size_t pos) const
{
    if (pos == 0)
        return 0;
    // A multiline edit steps over a CR LF pair as one character, so neither the arrow keys nor
    // Backspace can leave the caret between the two halves.
    if (pos >= 2 && m_text[pos - 1] == U'\n' && m_text[pos - 2] == U'\r' && multiline())
        return pos - 2;
    return pos - 1;
}

size_t Edit::next_pos(size_t pos) const
{
    if (pos >= m_text.size())
        return m_text.size();
    if (m_text[pos] == U'\r' && pos + 1 < m_text.size() && m_text[pos + 1] == U'\n' && multiline())
        return pos + 2;
    return pos + 1;
}

// Skips blanks, then one run of a single class. In "foo, bar" the stops from the end are 5, 3 and
// 0. Line breaks count as blanks, so the movement crosses lines.
size_t Edit::word_left(size_t pos) const
{
    while (pos > 0 && is_edit_blank(m_text[pos - 1]))
        --pos;
    if (pos == 0)
        return 0;
    int cls = char_class(m_text[pos - 1]);
    while (pos > 0 && char_class(m_text[pos - 1]) == cls)
        --pos;
    return pos;
}

// Skips the rest of the current run and then the blanks after it, landing on the start of the next
// run: in "foo, bar" from 0 the stops are 3, 5 and 8.
size_t Edit::word_right(size_t pos) const
{
    size_t n = m_text.size();
    if (pos < n && !is_edit_blank(m_text[pos])) {
        int cls = char_class(m_text[pos]);
        while (pos < n && char_class(m_text[pos]) == cls)
            ++pos;
    }
    while (pos < n && is_edit_blank(m_text[pos]))
        ++pos;
    return pos;
}

// With extend the anchor stays and the selection stretches to the caret; without it the anchor
// follows and the selection is gone. The caret is switched on so that it stays visible while it
// moves. m_want_x is left alone, so callers that move sideways reset it themselves.
void Edit::set_caret(size_t pos, bool extend)
{
    m_caret = std::min(pos, m_text.size());
    if (!extend)
        m_anchor = m_caret;
    scroll_to_caret();
    m_caret_on = true;
    redraw();
}

// --- Changes ------------------------------------------------------------------------------------------

void Edit::notify(uint32_t code)
{
    // The message is sent, not posted: the parent's handler runs before this returns and may
    // change or destroy the control.
    Hwnd self = hwnd();
    if (Hwnd parent = get_parent(self))
        send_message(parent, WM_COMMAND, make_long(uint32_t(get_dlg_ctrl_id(self)), code), intptr_t(self));
}

void Edit::changed(bool notify_change)
{
    Hwnd self = hwnd();
    m_modified = true;
    // The window text is stored before the parent is notified, so a handler that reads it gets the
    // new text. Layout must come before scroll_to_caret, which reads the lines.
    store_window_text(self, u32_to_utf8(m_text));
    layout();
    scroll_to_caret();
    m_caret_on = true;
    redraw();
    if (!notify_change)
        return;
    notify(EN_UPDATE);
    // The handler of EN_UPDATE may have destroyed the window, so it is checked before the second
    // notification.
    if (is_window(self))
        notify(EN_CHANGE);
}

void Edit::replace_selection(std::u32string_view insert, bool notify_change)
{
    size_t a = sel_start(), b = sel_end();
    // Room counts the selection as already removed: with a limit of 10, 8 characters and 3 of them
    // selected, 5 remain and 5 may be inserted. The comparison comes first because the subtraction
    // is unsigned and would wrap when the text is already over the limit.
    size_t room = m_limit > m_text.size() - (b - a) ? m_limit - (m_text.size() - (b - a)) : 0;
    std::u32string ins(insert.substr(0, std::min(insert.size(), room)));
    if (ins.size() < insert.size())
        notify(EN_MAXTEXT);
    // Nothing to insert and nothing selected means no change, so the modified flag stays as it was
    // and no EN_CHANGE goes out. An empty insert with a selection is how deletion works.
    if (ins.empty() && a == b)
        return;
    m_text.replace(a, b - a, ins);
    m_anchor = m_caret = a + ins.size();
    m_want_x = -1;
    changed(notify_change);
}

void Edit::set_text(std::u32string text, bool notify_change)
{
    // Only kMaxLimit applies here; the limit set by EM_LIMITTEXT restricts typing and
    // EM_REPLACESEL, not text set as a whole.
    if (text.size() > kMaxLimit)
        text.resize(kMaxLimit);
    m_text = std::move(text);
    m_anchor = m_caret = 0;
    m_scroll_x = 0;
    m_first_line = 0;
    m_want_x = -1;
    changed(notify_change);
    // Has to follow changed, which sets the flag: text set by the program does not count as the
    // user's edit.
    m_modified = false;
}

void Edit::char_typed(char32_t c)
{
    uint32_t style = get_style(hwnd());
    if (style & ES_READONLY)
        return;
    if (c == 8) {
        if (sel_start() == sel_end()) {
            if (m_caret == 0)
                return;
            // Backspace without a selection first selects the previous character, so that
            // replace_selection deletes it like any other selection.
            m_anchor = prev_pos(m_caret);
        }
        replace_selection({}, true);
        return;
    }
    if (c == U'\r' || c == U'\n') {
        // Enter arrives as a carriage return and is stored as a CR LF pair. A bare line feed is
        // dropped, as is either character in a single-line edit.
        if (multiline() && c == U'\r')
            replace_selection(U"\r\n", true);
        return;
    }
    if (c == U'\t') {
        if (multiline())
            replace_selection(U"\t", true);
        return;
    }
    if (c < 0x20 || c == 0x7F)
        return;
    if ((style & ES_NUMBER) && !(c >= U'0' && c <= U'9'))
        return;
    // Case is changed for ASCII letters only, whose two cases lie 32 apart; other letters stay as
    // typed.
    if ((style & ES_UPPERCASE) && c >= U'a' && c <= U'z')
        c -= 32;
    else if ((style & ES_LOWERCASE) && c >= U'A' && c <= U'Z')
        c += 32;
    char32_t one[1] = { c };
    replace_selection(std::u32string_view(one, 1), true);
}

// Returns true when the key was used up, even if nothing moved; false hands it to the default
// window procedure.
bool Edit::key_down(uint32_t vk)
{
    bool shift = get_key_state(VK_SHIFT) < 0;
    bool ctrl = get_key_state(VK_CONTROL) < 0;
    bool ml = multiline();
    bool has_sel = sel_start() != sel_end();
    switch (vk) {
    case VK_LEFT:
        m_want_x = -1;
        // A plain arrow key with a selection only collapses it to the side of the arrow; the caret
        // does not move one further.
        if (has_sel && !shift)
            set_caret(sel_start(), false);
        else
            set_caret(ctrl ? word_left(m_caret) : prev_pos(m_caret), shift);
        return true;
    case VK_RIGHT:
        m_want_x = -1;
        if (has_sel && !shift)
            set_caret(sel_end(), false);
        else
            set_caret(ctrl ? word_right(m_caret) : next_pos(m_caret), shift);
        return true;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
        if (!ml) {
            // A single-line edit treats Up and Down as Left and Right.
            if (vk == VK_UP || vk == VK_DOWN)
                return key_down(vk == VK_UP ? VK_LEFT : VK_RIGHT);
            return false;
        }
        size_t li = line_of(m_caret);
        int page = std::max(1, text_rect().height() / line_height());
        int step = (vk == VK_UP || vk == VK_DOWN) ? 1 : page;
        long target = long(li) + ((vk == VK_UP || vk == VK_PRIOR) ? -step : step);
        target = std::clamp<long>(target, 0, long(m_lines.size()) - 1);
        // The wanted x is taken at the first vertical move and kept for the following ones. From x
        // 80 through a line only 30 wide, the caret stops at that line's end and returns to about
        // 80 on the next long line. Horizontal moves and edits set it to -1, so it is measured
        // anew.
        if (m_want_x < 0)
            m_want_x = x_in_line(m_lines[li], m_caret);
        int want = m_want_x;
        set_caret(pos_in_line(m_lines[size_t(target)], want), shift);
        m_want_x = want;
        return true;
    }
    case VK_HOME:
        m_want_x = -1;
        set_caret(ml && !ctrl ? m_lines[line_of(m_caret)].start : 0, shift);
        return true;
    case VK_END:
        m_want_x = -1;
        set_caret(ml && !ctrl ? m_lines[line_of(m_caret)].end : m_text.size(), shift);
        return true;
    case VK_DELETE:
        // The key counts as handled in a read-only edit, though nothing is deleted.
        if (get_style(hwnd()) & ES_READONLY)
            return true;
        if (!has_sel) {
            if (m_caret >= m_text.size())
                return true;
            m_anchor = next_pos(m_caret);
        }
        replace_selection({}, true);
        return true;
    default:
        return false;
    }
}

// --- Painting ------------------------------------------------------------------------------------------

void Edit::redraw()
{
    // No erase is asked for, because paint fills the whole background itself.
    invalidate_rect(hwnd(), nullptr, false);
}

void Edit::paint(DC& dc)
{
    Hwnd self = hwnd();
    uint32_t style = get_style(self);
    bool enabled = is_window_enabled(self);
    bool focused = get_focus() == self;
    Rect rc = get_client_rect(self);
    // A read-only or disabled edit uses the colours of a static control. The ink is read from the
    // DC after this call, so a text colour the call leaves there is the one used.
    paint_control_background(self, (style & ES_READONLY) || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, dc, rc);
    ColorRef ink = enabled ? dc.text_color() : kColorGrayText;
    if (style & WS_BORDER)
        dc.frame_rect(rc, kColorWindowText);
    dc.set_font(font());
    dc.set_bk_mode(BkMode::Transparent);

    Rect tr = text_rect();
    // The clip takes in the side margins but not the frame, so scrolled text cannot draw over the
    // border.
    dc.intersect_clip(Rect { tr.left - kEditMargin, tr.top, tr.right + kEditMargin, tr.bottom });
    int lh = line_height();
    bool show_sel = focused || (style & ES_NOHIDESEL);
    size_t s0 = sel_start(), s1 = sel_end();
    bool password = style & ES_PASSWORD;
    for (size_t li = size_t(multiline() ? m_first_line : 0); li < m_lines.size(); ++li) {
        int y = tr.top + (int(li) - m_first_line) * lh;
        if (y >= tr.bottom)
            break;
        const Line& line = m_lines[li];
        int x0 = tr.left + line_offset(line) - (multiline() ? 0 : m_scroll_x);
        // Draw in up to three runs: before, inside and after the selection.
        size_t cuts[4] = { line.start, std::clamp(s0, line.start, line.end), std::clamp(s1, line.start, line.end), line.end };
        // For a line from 0 to 10 with 3 to 6 selected the cuts are 0, 3, 6, 10. A selection
        // wholly after the line clamps to 0, 10, 10, 10 and one wholly before it to 0, 0, 0, 10,
        // so the line is drawn in one plain run.
        for (int k = 0; k < 3; ++k) {
            size_t a = cuts[k], b = cuts[k + 1];
            if (a >= b)
                continue;
            std::u32string run = password ? std::u32string(b - a, U'*') : m_text.substr(a, b - a);
            // Each run starts at a position measured by x_in_line, as the caret and hit testing
            // do, so the drawn text and the caret agree.
            int xa = x0 + x_in_line(line, a);
            int xb = x0 + x_in_line(line, b);
            bool selected = k == 1 && show_sel;
            if (selected)
                dc.fill_rect({ xa, y, xb, y + lh }, kColorHighlight);
            dc.set_text_color(selected ? kColorHighlightText : ink);
            dc.text_out({ xa, y }, u32_to_utf8(run));
        }
        // A selected line break shows as a small highlighted block.
        if (show_sel && line.next > line.end && s0 <= line.end && s1 >= line.next)
            dc.fill_rect(Rect::from_xywh(x0 + x_in_line(line, line.end), y, 4, lh), kColorHighlight);
    }
    if (focused && m_caret_on && enabled) {
        Point c = caret_point();
        dc.fill_rect({ c.x, c.y, c.x + 1, c.y + lh }, ink);
    }
}

// --- Messages ------------------------------------------------------------------------------------------

intptr_t Edit::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    Hwnd self = hwnd();
    if (auto done = paint_whole(self, msg, [this](DC& dc) { paint(dc); }))
        return *done;
    switch (msg) {
    case WM_CREATE: {
        uint32_t style = get_style(self);
        if (style & ES_MULTILINE)
            m_limit = kMaxLimit;
        // The text given at creation is taken over without a notification to the parent.
        m_text = utf8_to_u32(get_window_text(self));
        if (m_text.size() > kMaxLimit)
            m_text.resize(kMaxLimit);
        layout();
        return Window::window_proc(msg, wp, lp);
    }
    case WM_SIZE:
    case WM_SETFONT: {
        // The base handler goes first, so that layout measures with the font or size it leaves in
        // place.
        intptr_t r = Window::window_proc(msg, wp, lp);
        layout();
        scroll_to_caret();
        redraw();
        return r;
    }
    case WM_SETTEXT:
        // The parent hears of a new text only from a single-line edit. A null pointer counts as
        // empty text.
        set_text(utf8_to_u32(lp ? reinterpret_cast<const char*>(lp) : ""), !multiline());
        return 1;
    case WM_GETDLGCODE: {
        intptr_t code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        // With the list open, Enter and Esc must reach this control, which passes them to the
        // combo box; dialog navigation would otherwise press the default button or cancel the
        // dialog.
        if (combo_dropped())
            return code | DLGC_WANTALLKEYS;
        if (multiline()) {
            code |= DLGC_WANTALLKEYS;
            if (auto* m = reinterpret_cast<const Message*>(lp); m && m->message == WM_KEYDOWN) {
                bool keep_enter = get_style(self) & ES_WANTRETURN;
                // A multiline edit still leaves Esc and Tab to the dialog, and Enter too unless it
                // has ES_WANTRETURN. When no message comes with the query, all keys are claimed.
                if (m->wparam == VK_ESCAPE || m->wparam == VK_TAB || (m->wparam == VK_RETURN && !keep_enter))
                    code &= ~DLGC_WANTALLKEYS;
            }
        }
        return code;
    }
    case WM_SETFOCUS:
        m_caret_on = true;
        // Without a live backend no timer runs, and the caret stays on steadily while focused.
        if (backend_is_live())
            set_timer(self, kBlinkTimer, kBlinkMs);
        redraw();
        notify(EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        kill_timer(self, kBlinkTimer);
        m_tracking = false;
        redraw();
        notify(EN_KILLFOCUS);
        return 0;
    case WM_TIMER:
        if (wp == kBlinkTimer) {
            m_caret_on = !m_caret_on;
            redraw();
            return 0;
        }
        break;
    case WM_LBUTTONDOWN: {
        if (get_focus() != self)
            set_focus(self);
        // Taking the focus notifies the parent, whose handler may destroy this window; nothing may
        // be touched after that.
        if (!is_window(self))
            return 0;
        size_t pos = hit({ get_x_lparam(lp), get_y_lparam(lp) });
        m_want_x = -1;
        set_caret(pos, (wp & MK_SHIFT) != 0);
        m_tracking = true;
        set_capture(self);
        return 0;
    }
    case WM_MOUSEMOVE:
        // The caret follows the mouse while the anchor stays where the button went down, which
        // makes the dragged selection.
        if (m_tracking && get_capture() == self)
            set_caret(hit({ get_x_lparam(lp), get_y_lparam(lp) }), true);
        return 0;
    case WM_LBUTTONUP:
        if (m_tracking) {
            m_tracking = false;
            if (get_capture() == self)
                release_capture();
        }
        return 0;
    // Ends the drag when the capture goes elsewhere, so later mouse moves do not go on selecting.
    case WM_CAPTURECHANGED:
        m_tracking = false;
        return 0;
    case WM_LBUTTONDBLCLK: {
        if (get_focus() != self)
            set_focus(self);
        size_t pos = hit({ get_x_lparam(lp), get_y_lparam(lp) });
        if (m_text.empty())
            return 0;
        // A click past the end gives a position equal to the text's size, so it is moved back to
        // the last character before indexing.
        size_t at = std::min(pos, m_text.size() - 1);
        int cls = char_class(m_text[at]);
        size_t a = at, b = at;
        // Line breaks share the class of blanks, so they are tested apart; otherwise a double
        // click on blanks at a line's end would select on into the next line.
        while (a > 0 && char_class(m_text[a - 1]) == cls && m_text[a - 1] != U'\n')
            --a;
        while (b < m_text.size() && char_class(m_text[b]) == cls && m_text[b] != U'\r' && m_text[b] != U'\n')
            ++b;
        m_anchor = a;
        set_caret(b, true);
        return 0;
    }
    case WM_KEYDOWN:
        if (m_combo) {
            bool dropped = combo_dropped();
            // VK_F1 + 3 is F4. It and the vertical arrows always go to the combo box; Enter, Esc
            // and the page keys only while its list is open, so the edit keeps them otherwise.
            bool to_combo = wp == VK_UP || wp == VK_DOWN || wp == VK_F1 + 3
                || (dropped && (wp == VK_RETURN || wp == VK_ESCAPE || wp == VK_PRIOR || wp == VK_NEXT));
            if (to_combo) {
                send_message(m_combo, WM_KEYDOWN, wp, lp);
                return 0;
            }
        }
        if (key_down(uint32_t(wp)))
            return 0;
        break;
    case WM_SYSKEYDOWN:
        // Alt+Down and Alt+Up open and close a combo box's list.
        if (m_combo && (wp == VK_DOWN || wp == VK_UP)) {
            send_message(m_combo, WM_SYSKEYDOWN, wp, lp);
            return 0;
        }
        break;
    case WM_CHAR:
        char_typed(char32_t(wp));
        return 0;
    // Positions count UTF-32 characters, not bytes of the UTF-8 window text: a Chinese character
    // counts as 1. The return value packs both into 16-bit halves, so longer texts need the two
    // pointers.
    case EM_GETSEL: {
        uint32_t a = uint32_t(sel_start()), b = uint32_t(sel_end());
        if (wp)
            *reinterpret_cast<uint32_t*>(wp) = a;
        if (lp)
            *reinterpret_cast<uint32_t*>(lp) = b;
        return intptr_t(make_long(a, b));
    }
    case EM_SETSEL: {
        long start = long(intptr_t(wp));
        long end = long(lp);
        size_t n = m_text.size();
        // A negative start drops the selection at the caret; a negative end means the end of the
        // text, so 0 and -1 select everything.
        if (start < 0) {
            m_anchor = m_caret;
        } else {
            m_anchor = std::min(size_t(start), n);
            m_caret = end < 0 ? n : std::min(size_t(end), n);
        }
        m_want_x = -1;
        // A multiline edit does not scroll here; the sender follows with EM_SCROLLCARET to bring
        // the caret into view.
        if (!multiline())
            scroll_to_caret();
        redraw();
        return 0;
    }
    case EM_SCROLLCARET:
        scroll_to_caret();
        redraw();
        return 1;
    case EM_REPLACESEL:
        // Bypasses char_typed, so read-only state, digit filter and case conversion do not apply,
        // while the length limit does.
        replace_selection(utf8_to_u32(lp ? reinterpret_cast<const char*>(lp) : ""), true);
        return 0;
    case EM_LIMITTEXT:
        // Zero means the largest limit. Text already longer is not cut; it only leaves no room for
        // more.
        m_limit = wp == 0 ? kMaxLimit : std::min<size_t>(wp, kMaxLimit);
        return 0;
    case EM_GETLIMITTEXT:
        return intptr_t(m_limit);
    case EM_GETMODIFY:
        return m_modified ? 1 : 0;
    case EM_SETMODIFY:
        m_modified = wp != 0;
        return 0;
    case EM_GETLINECOUNT:
        return intptr_t(std::max<size_t>(1, m_lines.size()));
    case EM_GETFIRSTVISIBLELINE:
        return multiline() ? m_first_line : 0;
    case EM_SETREADONLY:
        set_style(self, wp ? (get_style(self) | ES_READONLY) : (get_style(self) & ~ES_READONLY));
        redraw();
        return 1;
    case WM_ENABLE:
        redraw();
        return 0;
    default:
        break;
    }
    return Window::window_proc(msg, wp, lp);
}

} // namespace plat
