/*
 * Implements an editable combo box out of three windows: the box, an edit control inside it and a
 * popup list. The box owns all the state, namely the items, the selection m_cur, the highlight
 * m_hot and the first visible row m_top, and the list window merely paints it. While m_dropped is
 * set the box holds the mouse capture; mouse and key turn input into choose, move_selection or
 * close_up. Edit notifications come back through WM_COMMAND and go on to the parent as CBN_ codes.
 * Since the parent's handlers run inside notify and may destroy the box, methods check is_window
 * before they go on.
 */
#include "platform/controls/combo.h"

#include "platform/base/codepage.h"
#include "platform/base/control_codes.h"
#include "platform/base/window_kinds.h"
#include "platform/controls/control_class.h"
#include "platform/controls/control_draw.h"
#include "platform/draw/dc.h"
#include "platform/draw/font.h"
#include "platform/runtime/runtime.h"

#include <algorithm>

namespace plat {

namespace {
constexpr int kButtonWidth = 16;
constexpr int kListScrollWidth = 16;
// Adding beyond this many items fails with CB_ERRSPACE.
constexpr size_t kMaxItems = 100000;

// Ignores case for ASCII letters only. An empty prefix matches every text, which callers must rule
// out if they do not want the first item.
bool starts_with_nocase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && iequals_ascii(text.substr(0, prefix.size()), prefix);
}
}

// The dropped list: a popup window that only paints; the combo box holds the mouse while it is open.
class ComboBox::List : public Window {
public:
    // Keeps a reference, so the combo box must outlive the list; it does, because it owns it.
    explicit List(ComboBox& combo) : m_combo(combo) { }
    intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
    {
        if (auto done = paint_whole(hwnd(), msg, [this](DC& dc) { m_combo.paint_list(dc); }))
            return *done;
        switch (msg) {
        case WM_MOUSEACTIVATE:
            // The focus has to stay in the edit: losing it would send EN_KILLFOCUS, which closes
            // the list.
            return 3; // no activation
        default:
            return Window::window_proc(msg, wp, lp);
        }
    }

private:
    ComboBox& m_combo;
};

ComboBox::ComboBox()
    : m_list(std::make_unique<List>(*this))
{
}

// In this destructor a virtual call still reaches ComboBox::window_proc, so WM_DESTROY is handled
// with the edit, the list and the items intact. In the base class's destructor it would be too
// late.
ComboBox::~ComboBox()
{
    // Our parts are members: take the windows down while they are all still here.
    destroy_window();
    if (m_list)
        m_list->destroy_window();
}

void ComboBox::register_class()
{
    register_control_class(kClassName, CS_DBLCLKS);
    register_control_class(kListClassName, CS_DBLCLKS | CS_SAVEBITS);
    // WM_CREATE makes an edit control, so its class has to exist before the box is created.
    Edit::register_class();
}

// The height of rect covers the field and the open list together; WM_CREATE splits it, and the
// window then shrinks to the field.
Hwnd ComboBox::create(Hwnd parent, Rect rect, uint32_t style, int id, uint32_t ex_style)
{
    register_class();
    return create_child_control(this, kClassName, parent, rect, style, id, {}, ex_style);
}

Hwnd ComboBox::list_hwnd() const { return m_list ? m_list->hwnd() : kNoWindow; }

// The row height, used for sizing, painting and hit testing alike: the font's height plus 4, so 20
// for a font 16 high.
int ComboBox::item_height() const
{
    FontRef f = get_font(hwnd());
    return (f ? f->height() : default_gui_font()->height()) + 4;
}

// The font's height plus 8: 24 for a font 16 high, which leaves the edit 18 inside its 3-pixel
// margins.
int ComboBox::field_height() const
{
    FontRef f = get_font(hwnd());
    return (f ? f->height() : default_gui_font()->height()) + 8;
}

Rect ComboBox::button_rect() const
{
    Rect rc = get_client_rect(hwnd());
    // In client coordinates, two pixels inside the border: a client width of 100 gives 82 to 98.
    // In a very narrow box the left edge stops at the border instead of passing it.
    return { std::max(rc.left + 2, rc.right - 2 - kButtonWidth), rc.top + 2, rc.right - 2, rc.bottom - 2 };
}

// Keeps the field's height for the box and places the edit inside its border, left of the button.
void ComboBox::layout_parts()
{
    Hwnd self = hwnd();
    Rect wr = get_window_rect(self);
    int fh = field_height();
    if (wr.height() != fh)
        set_window_pos(self, 0, 0, 0, wr.width(), fh, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_edit.hwnd()) {
        Rect b = button_rect();
        // One pixel stays free before the button: with the button at 82 the edit is 78 wide and
        // covers 3 to 81. Sizes are held at 0 for a box too small for its parts.
        move_window(m_edit.hwnd(), 3, 3, std::max(0, b.left - 1 - 3), std::max(0, fh - 6), true);
    }
    invalidate_rect(self, nullptr, true);
}

// The parent handles the message before this returns and may destroy the box or send it CB_
// messages, so callers keep the handle and test it afterwards.
void ComboBox::notify(uint32_t code)
{
    Hwnd self = hwnd();
    if (Hwnd parent = get_parent(self))
        send_message(parent, WM_COMMAND, make_long(uint32_t(get_dlg_ctrl_id(self)), code), intptr_t(self));
}

std::string ComboBox::item_text(int index) const
{
    // An index out of range, including -1 for no selection, gives an empty text, which clears the
    // edit when shown there.
    return index >= 0 && index < count() ? m_items[size_t(index)].text : std::string {};
}

void ComboBox::set_edit_text(const std::string& text)
{
    // Changing the edit's text brings EN_UPDATE and EN_CHANGE back to the box. The flag keeps them
    // from reaching the parent as CBN_EDITUPDATE and CBN_EDITCHANGE, which report typing only.
    m_setting_text = true;
    set_window_text(m_edit.hwnd(), text);
    m_setting_text = false;
    // The box's own window text mirrors the edit, so reading the text of either gives the same.
    store_window_text(hwnd(), text);
}

void ComboBox::show_selection_in_edit()
{
    set_edit_text(item_text(m_cur));
    // Selects the whole text, so the next character typed replaces it.
    send_message(m_edit.hwnd(), EM_SETSEL, 0, -1);
}

int ComboBox::find(std::string_view text, int start, bool exact) const
{
    int n = count();
    if (n == 0)
        return int(CB_ERR);
    // start is the item before the first one tried, and the search wraps round to include it last:
    // with 5 items and start 3 the order is 4, 0, 1, 2, 3. A start of -1 or out of range begins at
    // item 0.
    int from = (start < -1 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        int i = (from + k) % n;
        const std::string& t = m_items[size_t(i)].text;
        if (exact ? iequals_ascii(t, text) : starts_with_nocase(t, text))
            return i;
    }
    return int(CB_ERR);
}

// --- The open list --------------------------------------------------------------------------------

int ComboBox::visible_items() const
{
    Rect lr = get_window_rect(list_hwnd());
    // An open list may have been made shorter than m_drop_height to fit its items, so its real
    // height counts. Two pixels are the border: a height of 102 with rows of 20 shows 5.
    int h = m_dropped ? lr.height() : m_drop_height;
    return std::max(1, (h - 2) / item_height());
}

bool ComboBox::list_needs_scroll() const { return count() > visible_items(); }

// Scrolls as little as needed: with 5 rows from 0, index 7 moves m_top to 3, so rows 3 to 7 show.
// A negative index only brings m_top back into range, which callers use after changing it freely.
void ComboBox::ensure_visible(int index)
{
    int vis = visible_items();
    if (index >= 0) {
        if (index < m_top)
            m_top = index;
        else if (index >= m_top + vis)
            m_top = index - vis + 1;
    }
    m_top = std::clamp(m_top, 0, std::max(0, count() - vis));
}

Rect ComboBox::list_rect() const
{
    return m_dropped ? get_window_rect(list_hwnd()) : Rect {};
}

Rect ComboBox::item_rect(int index) const
{
    // Items scrolled out of view, or any item while the list is closed, have an empty rectangle.
    // The result is in screen coordinates.
    if (!m_dropped || index < m_top || index >= std::min(count(), m_top + visible_items()))
        return {};
    Rect lr = list_rect();
    int ih = item_height();
    int right = lr.right - 1 - (list_needs_scroll() ? kListScrollWidth : 0);
    int top = lr.top + 1 + (index - m_top) * ih;
    return { lr.left + 1, top, right, top + ih };
}

int ComboBox::item_at(Point screen) const
{
    // Only visible rows are tried. The border, the scroll bar and the space below the last item
    // belong to no row and give -1.
    for (int i = m_top; i < std::min(count(), m_top + visible_items()); ++i)
        if (item_rect(i).contains(screen))
            return i;
    return -1;
}

void ComboBox::set_hot(int index)
{
    if (index == m_hot)
        return;
    m_hot = index;
    // Remembers that the highlight was moved during this opening, so that choose reports
    // CBN_SELCHANGE even if the pointer ends on the item selected before. m_cur does not change
    // until then.
    m_sel_moved = true;
    invalidate_rect(list_hwnd(), nullptr, false);
}

void ComboBox::drop()
{
    Hwnd self = hwnd();
    if (m_dropped || !m_list->hwnd())
        return;
    // Sent before anything is measured, so that the parent can fill the list in its handler. That
    // handler may also destroy the box or open the list itself, which the next test catches.
    notify(CBN_DROPDOWN);
    if (!is_window(self) || m_dropped)
        return;
    // Typed text that equals an item highlights that item; otherwise the highlight starts at the
    // selection.
    int match = find(get_window_text(m_edit.hwnd()), -1, true);
    m_hot = match >= 0 ? match : m_cur;
    m_sel_moved = false;

    // Below the box, or above it when the screen ends first; as wide as the box.
    int ih = item_height();
    int h = m_drop_height;
    if (!(get_style(self) & CBS_NOINTEGRALHEIGHT)) {
        int fit = std::max(1, (m_drop_height - 2) / ih);
        // Whole rows only, and no more than there are items: a drop height of 102 with rows of 20
        // fits 5, so 3 items give 62 and an empty list gives one row, 22.
        h = std::min(std::max(count(), 1), fit) * ih + 2;
    }
    Rect wr = get_window_rect(self);
    Size screen = screen_size();
    int y = wr.bottom;
    // Moves above the box only if the list fits there completely; otherwise it stays below.
    if (y + h > screen.cy && wr.top - h >= 0)
        y = wr.top - h;
    int x = std::clamp(wr.left, 0, std::max(0, screen.cx - wr.width()));
    // Set before ensure_visible, which through visible_items measures the list window only when
    // m_dropped is set; the window therefore gets its new size first as well.
    m_dropped = true;
    set_window_pos(m_list->hwnd(), HWND_TOPMOST, x, y, wr.width(), h, SWP_NOACTIVATE);
    m_top = 0;
    ensure_visible(m_hot);
    show_window(m_list->hwnd(), SW_SHOWNOACTIVATE);
    invalidate_rect(m_list->hwnd(), nullptr, true);
    // With the capture, a press outside the list reaches the box too and can close it.
    set_capture(self);
    invalidate_rect(self, nullptr, false);
}

// Hides the list and lets go of the mouse; the caller sends the notifications.
void ComboBox::close_up(bool ok)
{
    Hwnd self = hwnd();
    if (!m_dropped)
        return;
    // Sent while the list still counts as open, so CB_GETDROPPEDSTATE answers 1 in the parent's
    // handler.
    notify(ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (!is_window(self))
        return;
    // Must be cleared before the capture is released: WM_CAPTURECHANGED would otherwise call
    // close_up again and report a cancel after the choice.
    m_dropped = false;
    m_button_down = false;
    show_window(m_list->hwnd(), SW_HIDE);
    if (get_capture() == self)
        release_capture();
    invalidate_rect(self, nullptr, false);
    notify(CBN_CLOSEUP);
}

void ComboBox::choose(int index)
{
    Hwnd self = hwnd();
    int old = m_cur;
    bool moved = m_sel_moved;
    // The new selection is in place before close_up notifies, so CB_GETCURSEL already gives it
    // during CBN_SELENDOK. The parent hears CBN_SELENDOK, CBN_CLOSEUP and then CBN_SELCHANGE.
    m_cur = index;
    close_up(true);
    if (!is_window(self))
        return;
    if (index != old || moved)
        notify(CBN_SELCHANGE);
    // The edit follows after CBN_SELCHANGE, so a handler that reads the text still gets the old
    // one. It shows m_cur, which the handler may have changed.
    if (is_window(self))
        show_selection_in_edit();
}

void ComboBox::move_selection(int delta, bool page)
{
    Hwnd self = hwnd();
    int n = count();
    if (n == 0)
        return;
    // An open list moves from the highlight, a closed one from the selection.
    int base = m_dropped && m_hot >= 0 ? m_hot : m_cur;
    // A page is one row less than is visible, so one row stays in sight as a link.
    int step = page ? std::max(1, visible_items() - 1) : 1;
    // Without a starting point either direction goes to item 0. The ends hold: item 8 of 10 plus a
    // page of 4 gives 9. A move that leads nowhere sends no notification.
    int next = base < 0 ? 0 : std::clamp(base + delta * step, 0, n - 1);
    if (next == base)
        return;
    // The selection changes at once even while the list is open, and close_up does not restore it.
    m_cur = next;
    if (m_dropped) {
        m_hot = next;
        ensure_visible(next);
        invalidate_rect(m_list->hwnd(), nullptr, false);
    } else {
        // With a closed list each step is a finished choice; an open list sends this code when it
        // closes.
        notify(CBN_SELENDOK);
        if (!is_window(self))
            return;
    }
    notify(CBN_SELCHANGE);
    if (is_window(self))
        show_selection_in_edit();
}

// Mouse input while the list is open: the box holds the capture, so every press comes here.
void ComboBox::mouse(uint32_t msg, Point screen)
{
    Rect lr = list_rect();
    bool in_list = lr.contains(screen);
    // The scroll bar is painted by the list rather than being a window, so presses on it are
    // recognised by position.
    bool on_scroll = in_list && list_needs_scroll() && screen.x >= lr.right - 1 - kListScrollWidth;
    switch (msg) {
    case WM_MOUSEMOVE:
        if (!on_scroll)
            if (int i = item_at(screen); i >= 0)
                set_hot(i);
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
        if (on_scroll) {
            // The arrows are squares as high as the bar is wide.
            int ih = kListScrollWidth;
            int vis = visible_items();
            if (screen.y < lr.top + 1 + ih)
                m_top -= 1;
            else if (screen.y >= lr.bottom - 1 - ih)
                m_top += 1;
            else
                m_top += screen.y < lr.top + lr.height() / 2 ? -vis : vis;
            // The steps above may have left m_top outside its range; this clamps it.
            ensure_visible(-1);
            invalidate_rect(m_list->hwnd(), nullptr, false);
            return;
        }
        if (in_list) {
            // A press only highlights; the release chooses.
            if (int i = item_at(screen); i >= 0)
                set_hot(i);
            return;
        }
        // A press anywhere else closes the list and is not passed on.
        close_up(false);
        return;
    case WM_LBUTTONUP: {
        bool opening_press = m_button_down;
        m_button_down = false;
        invalidate_rect(hwnd(), nullptr, false);
        if (on_scroll)
            return;
        (void)opening_press; // the release of the opening press chooses too, when dragged onto an entry
        // A release off the rows chooses nothing, so after a simple click on the box the list
        // stays open.
        if (int i = item_at(screen); i >= 0)
            choose(i);
        return;
    }
    default:
        return;
    }
}

void ComboBox::key(uint32_t vk, bool alt)
{
    // VK_F1 + 3 is F4. F4, or Alt with Up or Down, opens the list or accepts and closes it.
    bool toggle = vk == VK_F1 + 3 || (alt && (vk == VK_DOWN || vk == VK_UP));
    if (toggle) {
        if (!m_dropped)
            drop();
        else if (m_hot >= 0 && m_hot != m_cur)
            choose(m_hot);
        else
            close_up(true);
        return;
    }
    switch (vk) {
    case VK_UP:
        move_selection(-1, false);
        break;
    case VK_DOWN:
        move_selection(1, false);
        break;
    case VK_PRIOR:
        if (m_dropped)
            move_selection(-1, true);
        break;
    case VK_NEXT:
        if (m_dropped)
            move_selection(1, true);
        break;
    case VK_RETURN:
        if (m_dropped) {
            if (m_hot >= 0 && m_hot != m_cur)
                choose(m_hot);
            else
                close_up(true);
        }
        break;
    case VK_ESCAPE:
        if (m_dropped)
            close_up(false);
        break;
    default:
        break;
    }
}

// --- Painting -----------------------------------------------------------------------------------------

void ComboBox::paint(DC& dc)
{
    Hwnd self = hwnd();
    Rect rc = get_client_rect(self);
    Brush bg = request_control_colors(self, WM_CTLCOLOREDIT, dc);
    // Fills the whole client area; a null brush from the parent means the standard window colour.
    dc.fill_rect(rc, bg.null ? kColorWindow : bg.color);
    draw_sunken_edge(dc, rc);
    draw_arrow_button(dc, button_rect(), ArrowDir::Down, m_button_down, is_window_enabled(self));
}

// Works in the list's client coordinates with the same row layout that item_rect gives in screen
// coordinates. Change both together, or the row under the pointer will not be the one highlighted.
void ComboBox::paint_list(DC& dc)
{
    Hwnd lh = list_hwnd();
    Rect rc = get_client_rect(lh);
    dc.fill_rect(rc, kColorWindow);
    dc.frame_rect(rc, kColorWindowText);
    bool scroll = list_needs_scroll();
    int ih = item_height();
    int right = rc.right - 1 - (scroll ? kListScrollWidth : 0);
    dc.set_bk_mode(BkMode::Transparent);
    int vis = visible_items();
    for (int i = m_top; i < std::min(count(), m_top + vis); ++i) {
        Rect ir { rc.left + 1, rc.top + 1 + (i - m_top) * ih, right, rc.top + 1 + (i - m_top + 1) * ih };
        bool hot = i == m_hot;
        if (hot)
            dc.fill_rect(ir, kColorHighlight);
        dc.set_text_color(hot ? kColorHighlightText : kColorWindowText);
        // DT_NOPREFIX draws an ampersand in an item as it is instead of underlining the next
        // letter.
        dc.draw_text(m_items[size_t(i)].text, { ir.left + 2, ir.top, ir.right - 1, ir.bottom }, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (scroll) {
        Rect sb { right, rc.top + 1, rc.right - 1, rc.bottom - 1 };
        int bw = kListScrollWidth;
        Rect up { sb.left, sb.top, sb.right, sb.top + bw };
        Rect down { sb.left, sb.bottom - bw, sb.right, sb.bottom };
        Rect trough { sb.left, up.bottom, sb.right, down.top };
        dc.fill_rect(trough, rgb(236, 233, 216));
        draw_arrow_button(dc, up, ArrowDir::Up, false, true);
        draw_arrow_button(dc, down, ArrowDir::Down, false, true);
        int n = count();
        int span = std::max(0, trough.height());
        // The thumb's share of the trough is the visible share of the items: a trough of 68 with 5
        // of 20 visible gives 17. It then travels 51 pixels over 15 positions of m_top, so m_top 5
        // puts it 17 down and m_top 15 at the end. It is at least 8 high unless the trough is
        // shorter.
        int thumb = std::max(8, span * vis / std::max(1, n));
        int travel = std::max(0, span - thumb);
        int range = std::max(1, n - vis);
        int ty = trough.top + travel * m_top / range;
        Rect tr { trough.left, ty, trough.right, ty + std::min(thumb, span) };
        dc.fill_rect(tr, kColor3DFace);
        draw_raised_edge(dc, tr);
    }
}

// --- Messages -----------------------------------------------------------------------------------------

intptr_t ComboBox::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    Hwnd self = hwnd();
    if (auto done = paint_whole(self, msg, [this](DC& dc) { paint(dc); }))
        return *done;
    switch (msg) {
    case WM_CREATE: {
        Rect wr = get_window_rect(self);
        // Read before layout_parts shrinks the window: a height of 124 with a field of 24 leaves
        // 100 for the list. At least one row and the border are kept.
        m_drop_height = std::max(item_height() + 2, wr.height() - field_height());
        m_edit.set_combo(self);
        m_edit.create(self, { 3, 3, 10, 10 }, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, kEditId);
        CreateParams p(window_kind::kDropList);
        p.class_name = kListClassName;
        p.handler = m_list.get();
        p.parent = self;
        // Created without WS_VISIBLE; drop places and shows it, and close_up hides it, so one
        // window serves each opening.
        p.style = WS_POPUP | WS_BORDER;
        p.ex_style = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
        p.role = WindowRole::Popup;
        p.rect = { 0, 0, wr.width(), m_drop_height };
        create_window(p);
        layout_parts();
        return Window::window_proc(msg, wp, lp);
    }
    case WM_DESTROY:
        if (m_list)
            m_list->destroy_window();
        break;
    case WM_SETFONT: {
        // The base class goes first, because get_font and the heights derived from it read the
        // font it stores. The new font may change the field's height, hence the new layout.
        intptr_t r = Window::window_proc(msg, wp, lp);
        FontRef f = get_font(self);
        if (m_edit.hwnd())
            set_font(m_edit.hwnd(), f, lp != 0);
        if (list_hwnd())
            set_font(list_hwnd(), f, lp != 0);
        layout_parts();
        return r;
    }
    case WM_SIZE:
        if (m_edit.hwnd()) {
            Rect b = button_rect();
            Rect rc = get_client_rect(self);
            // Uses the actual client height here, where layout_parts uses the height derived from
            // the font.
            move_window(m_edit.hwnd(), 3, 3, std::max(0, b.left - 1 - 3), std::max(0, rc.height() - 6), true);
        }
        break;
    case WM_SETTEXT:
        // A null text counts as empty. The base class is not called, since set_edit_text stores
        // the box's text itself; the selection stays as it is.
        set_edit_text(lp ? reinterpret_cast<const char*>(lp) : "");
        return 1;
    case WM_SETFOCUS:
        // The box does not keep the focus. The parent hears CBN_SETFOCUS once the edit reports
        // EN_SETFOCUS.
        if (m_edit.hwnd())
            set_focus(m_edit.hwnd());
        return 0;
    case WM_GETDLGCODE:
        return m_edit.hwnd() ? send_message(m_edit.hwnd(), WM_GETDLGCODE, wp, lp) : DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ENABLE:
        if (m_edit.hwnd())
            enable_window(m_edit.hwnd(), wp != 0);
        if (!wp && m_dropped)
            close_up(false);
        invalidate_rect(self, nullptr, false);
        return 0;
    case WM_COMMAND:
        // Commands from menus and accelerators carry 0 in lParam; the second test keeps them from
        // being taken for the edit's.
        if (Hwnd(lp) == m_edit.hwnd() && lp) {
            switch (hi_word(wp)) {
            case EN_UPDATE:
                if (!m_setting_text)
                    notify(CBN_EDITUPDATE);
                break;
            case EN_CHANGE: {
                std::string text = get_window_text(m_edit.hwnd());
                // Stored even for changes made by set_edit_text, so the mirrored text is current
                // before the parent is told.
                store_window_text(self, text);
                if (m_setting_text)
                    break;
                notify(CBN_EDITCHANGE);
                if (is_window(self) && m_dropped) {
                    // Typing moves the highlight to the first item that begins with the text,
                    // without selecting it. Empty text is excluded because it would match item 0.
                    int i = text.empty() ? -1 : find(text, -1, false);
                    if (i >= 0) {
                        m_hot = i;
                        ensure_visible(i);
                        invalidate_rect(list_hwnd(), nullptr, false);
                    }
                }
                break;
            }
            case EN_SETFOCUS:
                notify(CBN_SETFOCUS);
                break;
            case EN_KILLFOCUS:
                // Leaving the control cancels an open list, and the parent hears of that before
                // CBN_KILLFOCUS.
                if (m_dropped)
                    close_up(false);
                if (is_window(self))
                    notify(CBN_KILLFOCUS);
                break;
            default:
                break;
            }
            return 0;
        }
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
        // The parts' colour requests go on to our parent, as the window system's combo box does.
        if (Hwnd parent = get_parent(self))
            return send_message(parent, msg, wp, lp);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (m_dropped) {
            // The capture delivers positions relative to the box, even for points over the list,
            // while the hit tests use screen coordinates.
            mouse(msg, client_to_screen(self, { get_x_lparam(lp), get_y_lparam(lp) }));
            return 0;
        }
        if (m_edit.hwnd() && get_focus() != m_edit.hwnd())
            set_focus(m_edit.hwnd());
        if (!is_window(self))
            return 0;
        drop();
        // drop may have ended without opening, for instance when the parent destroyed the box. The
        // flag draws the arrow pressed until the button is released.
        if (m_dropped) {
            m_button_down = true;
            invalidate_rect(self, nullptr, false);
        }
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
        if (m_dropped) {
            mouse(msg, client_to_screen(self, { get_x_lparam(lp), get_y_lparam(lp) }));
            return 0;
        }
        break;
    case WM_MOUSEWHEEL:
        if (m_dropped) {
            // The high word is a signed distance, 120 to a notch, and each notch scrolls three
            // rows: -240 gives -2 notches and moves m_top by 6. Parts of a notch are dropped.
            int notches = int(int16_t(hi_word(wp))) / 120;
            m_top -= notches * 3;
            ensure_visible(-1);
            invalidate_rect(list_hwnd(), nullptr, false);
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        // Another window took the mouse. When close_up itself releases it, m_dropped is already
        // false and nothing happens here.
        if (m_dropped)
            close_up(false);
        return 0;
    case WM_KEYDOWN:
        key(uint32_t(wp), false);
        return 0;
    case WM_SYSKEYDOWN:
        key(uint32_t(wp), true);
        return 0;

    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        if (m_items.size() >= kMaxItems)
            return -2; // CB_ERRSPACE
        std::string text = lp ? reinterpret_cast<const char*>(lp) : "";
        int n = count();
        int at = n;
        if (msg == CB_INSERTSTRING) {
            int want = int(intptr_t(wp));
            // An index equal to the count appends, as does a negative one; a larger one fails.
            // Insertion by index ignores CBS_SORT.
            if (want > n)
                return CB_ERR;
            at = want < 0 ? n : want;
        } else if (get_style(self) & CBS_SORT) {
            // Finds the place after equal items, ignoring ASCII case: "b" goes to 2 in "a", "B",
            // "c". The binary search relies on the items being in this order already.
            at = int(std::upper_bound(m_items.begin(), m_items.end(), text, [](const std::string& t, const Item& it) {
                return ascii_lower(t) < ascii_lower(it.text);
            }) - m_items.begin());
        }
        m_items.insert(m_items.begin() + at, Item { std::move(text), 0 });
        // Keeps the same item selected when one is put at or before it. No selection, -1, is
        // unaffected because at is not negative.
        if (m_cur >= at)
            ++m_cur;
        if (m_dropped)
            invalidate_rect(list_hwnd(), nullptr, false);
        return at;
    }
    case CB_DELETESTRING: {
        int i = int(intptr_t(wp));
        if (i < 0 || i >= count())
            return CB_ERR;
        m_items.erase(m_items.begin() + i);
        // Deleting the selected item leaves no selection, but the edit keeps its text. A selection
        // further down moves up with its item.
        if (m_cur == i)
            m_cur = -1;
        else if (m_cur > i)
            --m_cur;
        // Keeps the highlight within the list; when the last item goes it becomes -1.
        if (m_hot >= count())
            m_hot = count() - 1;
        return count();
    }
    case CB_RESETCONTENT:
        m_items.clear();
        m_cur = m_hot = -1;
        m_top = 0;
        if (m_dropped)
            invalidate_rect(list_hwnd(), nullptr, false);
        return 0;
    case CB_GETCOUNT:
        return count();
    case CB_GETCURSEL:
        return m_cur;
    case CB_SETCURSEL: {
        int i = int(intptr_t(wp));
        // Passing -1 is the way to clear the selection; it also returns CB_ERR. Neither outcome
        // sends CBN_SELCHANGE, since the program made the change itself.
        if (i < 0 || i >= count()) {
            m_cur = -1;
            set_edit_text("");
            return CB_ERR;
        }
        m_cur = i;
        if (m_dropped) {
            m_hot = i;
            ensure_visible(i);
            invalidate_rect(list_hwnd(), nullptr, false);
        }
        show_selection_in_edit();
        return i;
    }
    case CB_GETLBTEXT: {
        int i = int(intptr_t(wp));
        if (i < 0 || i >= count())
            return CB_ERR;
        // lParam points to a std::string, not to a character buffer as in the Windows API. Null
        // asks for the length alone.
        if (lp)
            *reinterpret_cast<std::string*>(lp) = m_items[size_t(i)].text;
        return intptr_t(m_items[size_t(i)].text.size());
    }
    case CB_GETLBTEXTLEN: {
        int i = int(intptr_t(wp));
        return i < 0 || i >= count() ? CB_ERR : intptr_t(m_items[size_t(i)].text.size());
    }
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        return find(lp ? reinterpret_cast<const char*>(lp) : "", int(intptr_t(wp)), msg == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
        int i = find(lp ? reinterpret_cast<const char*>(lp) : "", int(intptr_t(wp)), false);
        if (i < 0)
            return CB_ERR;
        // Goes through CB_SETCURSEL, so the edit and an open list follow, and the index is
        // returned.
        return send_message(self, CB_SETCURSEL, uintptr_t(i), 0);
    }
    case CB_GETITEMDATA: {
        int i = int(intptr_t(wp));
        // Stored data of -1 cannot be told from CB_ERR, so callers that use it must check the
        // index themselves.
        return i < 0 || i >= count() ? CB_ERR : intptr_t(m_items[size_t(i)].data);
    }
    case CB_SETITEMDATA: {
        int i = int(intptr_t(wp));
        if (i < 0 || i >= count())
            return CB_ERR;
        m_items[size_t(i)].data = uintptr_t(lp);
        return 0;
    }
    case CB_SHOWDROPDOWN:
        if (wp)
            drop();
        else
            close_up(false);
        return 1;
    case CB_GETDROPPEDSTATE:
        return m_dropped ? 1 : 0;
    case CB_GETDROPPEDCONTROLRECT:
        if (lp) {
            // Gives the box with the full drop height below it, for example 24 + 100, even if the
            // open list is shorter or lies above the box.
            Rect wr = get_window_rect(self);
            *reinterpret_cast<Rect*>(lp) = { wr.left, wr.top, wr.right, wr.top + field_height() + m_drop_height };
        }
        return 1;
    case CB_GETITEMHEIGHT:
        return item_height();
    case CB_LIMITTEXT:
        send_message(m_edit.hwnd(), EM_LIMITTEXT, wp, 0);
        return 1;
    case CB_GETEDITSEL:
        return send_message(m_edit.hwnd(), EM_GETSEL, wp, lp);
    case CB_SETEDITSEL:
        // Both ends come as signed 16-bit halves of lParam and are widened with their sign, so 0
        // and 0xFFFF become 0 and -1, which selects everything.
        send_message(m_edit.hwnd(), EM_SETSEL, uintptr_t(intptr_t(int16_t(lo_word(uintptr_t(lp))))), intptr_t(int16_t(hi_word(uintptr_t(lp)))));
        return 1;
    default:
        break;
    }
    return Window::window_proc(msg, wp, lp);
}

} // namespace plat
