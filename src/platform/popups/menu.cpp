/*
 * Keeps menu templates by id and runs popup menus in a modal loop. track_popup_menu publishes a
 * Tracker through g_tracker, which also bars a second menu at the same time. The tracker takes
 * mouse and key messages, sending mouse input to the level under the pointer and keys to the
 * deepest one, while popups report highlight changes back to it. Choosing or dismissing merely
 * sets flags; the loop then ends, the windows close and the owner hears the outcome. Popups refer
 * to the menu data without copying it, so it must outlive the tracking.
 */
#include "platform/popups/menu.h"

#include "platform/base/codepage.h"
#include "platform/base/window_kinds.h"
#include "platform/controls/control_class.h"
#include "platform/controls/control_draw.h"
#include "platform/draw/dc.h"
#include "platform/draw/font.h"
#include "platform/runtime/runtime.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace plat {

// --- Menu data --------------------------------------------------------------------------------------

MenuRef Menu::sub_menu(size_t pos) const
{
    return pos < m_items.size() ? m_items[pos].submenu : nullptr;
}

// Walks the whole tree and changes every matching item, not just the first. Items that open a
// submenu are not matched by id, but their submenus are searched.
bool Menu::enable_item(uint32_t id, bool enable)
{
    bool found = false;
    for (MenuItem& it : m_items) {
        if (!it.separator() && !it.submenu && it.id == id) {
            // Enabling clears both flags, since either may have been set; disabling sets MF_GRAYED
            // alone.
            it.flags = enable ? (it.flags & ~(MF_GRAYED | MF_DISABLED)) : (it.flags | MF_GRAYED);
            found = true;
        }
        if (it.submenu)
            found |= it.submenu->enable_item(id, enable);
    }
    return found;
}

// Same walk as enable_item: duplicates of an id change together, and the answer tells whether one
// was found.
bool Menu::check_item(uint32_t id, bool check)
{
    bool found = false;
    for (MenuItem& it : m_items) {
        if (!it.separator() && !it.submenu && it.id == id) {
            it.flags = check ? (it.flags | MF_CHECKED) : (it.flags & ~MF_CHECKED);
            found = true;
        }
        if (it.submenu)
            found |= it.submenu->check_item(id, check);
    }
    return found;
}

Menu Menu::clone() const
{
    Menu out;
    for (const MenuItem& it : m_items) {
        MenuItem copy = it;
        // Copying an item copies the pointer to its submenu. Without this deep copy, checking or
        // greying an item in the clone would also change the original.
        if (it.submenu)
            copy.submenu = std::make_shared<Menu>(it.submenu->clone());
        out.m_items.push_back(std::move(copy));
    }
    return out;
}

namespace {
struct MenuTable {
    std::mutex mutex;
    std::map<int, Menu> menus;
};
MenuTable& menu_table()
{
    // Built on first use, so menus can be registered during static initialisation in other source
    // files.
    static MenuTable t;
    return t;
}
}

void register_menu_resource(int id, Menu menu)
{
    MenuTable& t = menu_table();
    std::lock_guard lock(t.mutex);
    // A menu already registered under this id is replaced.
    t.menus[id] = std::move(menu);
}

MenuRef load_menu(int id)
{
    MenuTable& t = menu_table();
    std::lock_guard lock(t.mutex);
    auto it = t.menus.find(id);
    if (it == t.menus.end())
        return nullptr;
    // The caller gets its own copy, made under the lock, and can change it without touching the
    // template.
    return std::make_shared<Menu>(it->second.clone());
}

void clear_menu_resources()
{
    MenuTable& t = menu_table();
    std::lock_guard lock(t.mutex);
    t.menus.clear();
}

// --- Tracking ---------------------------------------------------------------------------------------

namespace {

constexpr const char* kPopupClass = "PopupMenu";
// Also the number of pixels by which a submenu overlaps its parent.
constexpr int kBorder = 3;
// Kept free on both sides of the text: the left one holds the check mark, the right one the
// submenu arrow.
constexpr int kGutter = 20;
constexpr int kSeparatorHeight = 9;
constexpr uintptr_t kSubmenuTimer = 1;
constexpr uint32_t kSubmenuDelayMs = 400;
// Bounds the nesting, so a menu that contains itself cannot open levels without end.
constexpr int kMaxLevels = 16;

class Tracker;

// One open level: the window of a menu or submenu.
class MenuPopup : public Window {
public:
    // Holds references to the tracker and the menu; both must outlive the popup.
    MenuPopup(Tracker& tracker, const Menu& menu, int level) : m_tracker(tracker), m_menu(menu), m_level(level) { }
    intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override;

    const Menu& menu() const { return m_menu; }
    int level() const { return m_level; }
    int hot() const { return m_hot; }
    void set_hot(int index);
    // Item rectangles in client coordinates.
    const std::vector<Rect>& item_rects() const { return m_rects; }
    // Must run before item_at or painting can find anything, because it fills m_rects.
    Size measure();
    int item_at(Point screen) const;
    // Disabled items count as selectable: they can be highlighted, and the code that chooses an
    // item checks enabled() separately.
    bool selectable(int index) const { return index >= 0 && index < int(m_menu.size()) && !m_menu.items()[size_t(index)].separator(); }

private:
    void paint(DC& dc);

    Tracker& m_tracker;
    const Menu& m_menu;
    int m_level { 0 };
    // -1 means that no item is highlighted.
    int m_hot { -1 };
    std::vector<Rect> m_rects;
};

// One run of a popup menu. m_levels[i] is the popup of level i, because open appends and
// close_from removes from the end.
class Tracker {
public:
    Tracker(uint32_t flags, Hwnd owner) : m_flags(flags), m_owner(owner) { }
    ~Tracker() { close_from(0); }

    bool open(const Menu& menu, Point at, int level, Rect avoid);
    void close_from(size_t level);
    bool filter(Message& m);
    // Only records the choice; the windows stay until the loop sees done(). An id of 0 looks the
    // same as a dismissal to the caller.
    void choose(uint32_t id)
    {
        m_result = id;
        m_done = true;
    }
    void dismiss()
    {
        m_result = 0;
        m_done = true;
    }
    bool done() const { return m_done; }
    uint32_t result() const { return m_result; }
    void open_submenu_of(int level, bool select_first);
    void hot_changed(int level, int index);
    std::vector<OpenMenu> snapshot() const;
    bool notify() const { return !(m_flags & TPM_NONOTIFY); }
    Hwnd owner() const { return m_owner; }
    // The root popup holds the mouse capture for all levels, and the loop also ends when this
    // window is gone.
    Hwnd capture_window() const { return m_levels.empty() ? kNoWindow : m_levels.front()->hwnd(); }
    bool closing() const { return m_closing; }

private:
    std::pair<int, int> hit(Point screen) const; // level, item
    void key(uint32_t vk);
    void mouse(Message& m);

    uint32_t m_flags { 0 };
    Hwnd m_owner { 0 };
    std::vector<std::unique_ptr<MenuPopup>> m_levels;
    bool m_done { false };
    // Set while close_from destroys windows, so the loss of capture this causes is not taken for a
    // dismissal.
    bool m_closing { false };
    uint32_t m_result { 0 };
};

// Set only while track_popup_menu runs; it points to a local object there.
Tracker* g_tracker = nullptr;

FontRef menu_font() { return default_gui_font(); }

int item_height() { return std::max(17, menu_font()->height() + 7); }

// "Copy\tCtrl+C" splits into "Copy" and "Ctrl+C". Without a tab the whole text goes left and the
// right part is empty.
void split_text(const std::string& text, std::string& left, std::string& right)
{
    size_t tab = text.find('\t');
    left = text.substr(0, tab);
    right = tab == std::string::npos ? std::string {} : text.substr(tab + 1);
}

} // namespace

PopupLayout layout_popup_menu(const Menu& menu)
{
    DC probe = DC::memory(1, 1);
    probe.set_font(menu_font());
    int ih = item_height();
    int text_w = 0, accel_w = 0, y = kBorder;
    PopupLayout layout;
    for (const MenuItem& it : menu.items()) {
        int h = it.separator() ? kSeparatorHeight : ih;
        // The right edge stays 0 until every text has been measured; the last loop fills it in.
        layout.items.push_back({ kBorder, y, 0, y + h });
        y += h;
        if (!it.separator()) {
            std::string left, right;
            split_text(it.text, left, right);
            text_w = std::max(text_w, probe.calc_text_rect(left, { 0, 0, 4096, 100 }, DT_SINGLELINE).width());
            if (!right.empty())
                accel_w = std::max(accel_w, probe.calc_text_rect(right, { 0, 0, 4096, 100 }, DT_SINGLELINE).width());
        }
    }
    // Text 50 wide and shortcut 40 wide give 3 + 20 + 50 + 52 + 20 + 3 = 148, so items end at 145.
    // Without shortcuts their column and its 12-pixel gap vanish.
    int width = kBorder + kGutter + text_w + (accel_w ? accel_w + 12 : 0) + kGutter + kBorder;
    width = std::max(width, 60);
    for (Rect& r : layout.items)
        r.right = width - kBorder;
    // Two 17-pixel items around a separator bring y to 3 + 17 + 9 + 17 = 46, and the lower border
    // makes the height 49.
    layout.size = { width, y + kBorder };
    return layout;
}

namespace {

Size MenuPopup::measure()
{
    PopupLayout layout = layout_popup_menu(m_menu);
    m_rects = std::move(layout.items);
    return layout.size;
}

// Gives the index of a separator too, so callers test selectable(); -1 means the border or a point
// outside.
int MenuPopup::item_at(Point screen) const
{
    Point c = screen_to_client(hwnd(), screen);
    for (size_t i = 0; i < m_rects.size(); ++i)
        if (m_rects[i].contains(c))
            return int(i);
    return -1;
}

void MenuPopup::set_hot(int index)
{
    // Without this test each mouse move over the same item would repaint the popup and send the
    // owner another WM_MENUSELECT.
    if (index == m_hot)
        return;
    m_hot = index;
    invalidate_rect(hwnd(), nullptr, false);
    m_tracker.hot_changed(m_level, index);
}

void MenuPopup::paint(DC& dc)
{
    Rect rc = get_client_rect(hwnd());
    dc.fill_rect(rc, kColor3DFace);
    draw_raised_edge(dc, rc);
    dc.set_font(menu_font());
    dc.set_bk_mode(BkMode::Transparent);
    // The rectangles date from measure(), so the loop also stops at the menu's present size.
    for (size_t i = 0; i < m_rects.size() && i < m_menu.size(); ++i) {
        const MenuItem& it = m_menu.items()[i];
        Rect r = m_rects[i];
        if (it.separator()) {
            // In a 9-pixel row mid is top + 3: a dark line on row 3 and a light one on row 4 look
            // like a groove.
            int mid = r.top + r.height() / 2 - 1;
            dc.fill_rect({ r.left + 1, mid, r.right - 1, mid + 1 }, kColor3DShadow);
            dc.fill_rect({ r.left + 1, mid + 1, r.right - 1, mid + 2 }, kColor3DHighlight);
            continue;
        }
        bool hot = int(i) == m_hot;
        if (hot)
            dc.fill_rect(r, kColorHighlight);
        std::string left, right;
        split_text(it.text, left, right);
        Rect text_r { r.left + kGutter, r.top, r.right - kGutter, r.bottom };
        auto draw = [&](ColorRef c, int d) {
            dc.set_text_color(c);
            dc.draw_text(left, text_r.offset(d, d), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            if (!right.empty())
                dc.draw_text(right, text_r.offset(d, d), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        };
        ColorRef ink = hot ? kColorHighlightText : kColorWindowText;
        // Disabled text is drawn light, one pixel down and right, then dark on top, which looks
        // engraved. The light copy is left out on the highlighted row.
        if (!it.enabled()) {
            if (!hot)
                draw(kColor3DHighlight, 1);
            draw(kColor3DShadow, 0);
        } else {
            draw(ink, 0);
        }
        if (it.flags & MF_CHECKED) {
            // The check mark is seven columns, each 3 pixels high, and these are their distances
            // from the top: it falls to 4 in the third column, then climbs to 0. In a 17-pixel row
            // the third column starts at 5 + 4 = 9.
            static const int rise[7] = { 2, 3, 4, 3, 2, 1, 0 };
            for (int k = 0; k < 7; ++k) {
                int x = r.left + 6 + k;
                int y = r.top + (r.height() - 7) / 2 + rise[k];
                dc.fill_rect({ x, y, x + 1, y + 3 }, it.enabled() ? ink : kColor3DShadow);
            }
        }
        if (it.submenu)
            draw_arrow(dc, { r.right - 14, r.top, r.right - 4, r.bottom }, ArrowDir::Right, it.enabled() ? ink : kColor3DShadow);
    }
}

intptr_t MenuPopup::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    if (auto done = paint_whole(hwnd(), msg, [this](DC& dc) { paint(dc); }))
        return *done;
    switch (msg) {
    case WM_TIMER:
        if (wp == kSubmenuTimer) {
            // Stopped first, so the timer fires once. The submenu opened is that of the item
            // highlighted now, which need not be the one that started the timer.
            kill_timer(hwnd(), kSubmenuTimer);
            m_tracker.open_submenu_of(m_level, false);
            return 0;
        }
        break;
    // Capture lost while the tracker closes its windows or after a choice is ignored; dismiss()
    // would reset the chosen result to 0.
    case WM_CAPTURECHANGED:
        // Someone took the mouse away from the menu: it closes, as the window system's does.
        if (!m_tracker.closing() && !m_tracker.done())
            m_tracker.dismiss();
        return 0;
    case WM_MOUSEACTIVATE:
        return 3;
    default:
        break;
    }
    return Window::window_proc(msg, wp, lp);
}

// Places a menu of `size` with its corner at `at`: the alignment flags choose the corner; a menu that
// would leave the screen goes to the other side of the point, or against the screen's edge.
Rect place_menu(Size size, Point at, uint32_t flags, Rect avoid, Size s)
{
    int x = at.x, y = at.y;
    if (flags & TPM_RIGHTALIGN)
        x -= size.cx;
    else if (flags & TPM_CENTERALIGN)
        x -= size.cx / 2;
    if (flags & TPM_BOTTOMALIGN)
        y -= size.cy;
    else if (flags & TPM_VCENTERALIGN)
        y -= size.cy / 2;
    // Only x is replaced; y still follows `at`. With an avoid span of 100 to 200, a width of 80
    // and a screen of 250, x is first 197, but 277 is too far, so it becomes 100 - 80 + 3 = 23.
    if (!avoid.empty()) {
        // A submenu opens beside its item: to the right, or to the left when there is no room.
        x = avoid.right - kBorder;
        if (x + size.cx > s.cx)
            x = avoid.left - size.cx + kBorder;
    }
    // A 100-pixel menu at x 300 on a 350-pixel screen flips to 200. If the flip would pass the
    // left edge, or there is an area to avoid, it sits against the right edge instead.
    if (x + size.cx > s.cx)
        x = (avoid.empty() && at.x - size.cx >= 0) ? at.x - size.cx : s.cx - size.cx;
    // A menu right-aligned at 30 and 100 wide would start at -70, so it opens rightwards from 30
    // if that fits.
    if (x < 0)
        x = (avoid.empty() && at.x + size.cx <= s.cx) ? at.x : 0;
    if (y + size.cy > s.cy)
        y = (at.y - size.cy >= 0) ? at.y - size.cy : s.cy - size.cy;
    // This also catches a menu taller than the screen: s.cy - size.cy is negative, so y ends at 0
    // and the first items stay in view.
    if (y < 0)
        y = (at.y + size.cy <= s.cy) ? at.y : 0;
    return Rect::from_xywh(std::max(0, x), std::max(0, y), size.cx, size.cy);
}

bool Tracker::open(const Menu& menu, Point at, int level, Rect avoid)
{
    if (menu.empty() || level >= kMaxLevels)
        return false;
    if (!find_class(kPopupClass))
        register_class({ kPopupClass, CS_SAVEBITS | CS_DBLCLKS, Cursor::Arrow, {}, false });
    auto popup = std::make_unique<MenuPopup>(*this, menu, level);
    Size size = popup->measure();
    // Alignment flags apply to the root menu alone; submenus are placed by `avoid`.
    Rect r = place_menu(size, at, level == 0 ? m_flags : 0, avoid, screen_size());
    if (notify() && m_owner && is_window(m_owner))
        send_message(m_owner, WM_INITMENUPOPUP, uintptr_t(&menu), intptr_t(make_long(0, 0)));
    CreateParams p(window_kind::kPopupMenu);
    p.class_name = kPopupClass;
    p.handler = popup.get();
    p.parent = m_owner && is_window(m_owner) ? m_owner : kNoWindow;
    p.style = WS_POPUP;
    p.ex_style = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    p.role = WindowRole::Popup;
    p.rect = r;
    // On failure the local pointer frees the popup, and m_levels has not changed yet.
    if (!create_window(p))
        return false;
    show_window(popup->hwnd(), SW_SHOWNOACTIVATE);
    m_levels.push_back(std::move(popup));
    return true;
}

void Tracker::close_from(size_t level)
{
    // The earlier value is restored instead of false, so a nested call does not clear the flag
    // while an outer one is still closing windows.
    bool was = m_closing;
    m_closing = true;
    while (m_levels.size() > level) {
        // Deepest first, so a submenu never outlives the level it hangs from.
        m_levels.back()->destroy_window();
        m_levels.pop_back();
    }
    m_closing = was;
}

void Tracker::hot_changed(int level, int index)
{
    if (notify() && m_owner && is_window(m_owner) && size_t(level) < m_levels.size()) {
        const Menu& menu = m_levels[size_t(level)]->menu();
        uint32_t id = 0, fl = 0;
        if (index >= 0 && index < int(menu.size())) {
            const MenuItem& it = menu.items()[size_t(index)];
            // An item with a submenu is reported by its position and MF_POPUP, others by their id.
            id = it.submenu ? uint32_t(index) : it.id;
            fl = it.flags | (it.submenu ? MF_POPUP : 0);
        }
        // 0xFFFF in the high word tells the owner that nothing is highlighted.
        send_message(m_owner, WM_MENUSELECT, make_long(id, index < 0 ? 0xFFFF : fl), intptr_t(&menu));
    }
}

void Tracker::open_submenu_of(int level, bool select_first)
{
    if (size_t(level) >= m_levels.size())
        return;
    MenuPopup& p = *m_levels[size_t(level)];
    int hot = p.hot();
    if (hot < 0 || hot >= int(p.menu().size()))
        return;
    const MenuItem& it = p.menu().items()[size_t(hot)];
    // Deeper levels close even when the highlighted item has no submenu to open. `p` stays valid,
    // since its own level is kept.
    close_from(size_t(level) + 1);
    if (!it.submenu || !it.enabled())
        return;
    Rect item = p.item_rects()[size_t(hot)].offset(get_window_rect(p.hwnd()).top_left());
    Rect parent = get_window_rect(p.hwnd());
    // An item at screen y 100 puts the popup at 97, and its first row starts kBorder lower, at 100
    // again. The avoided area spans the parent's full width, so the submenu opens beside the whole
    // menu.
    if (!open(*it.submenu, { item.left, item.top - kBorder }, level + 1, { parent.left, item.top, parent.right, item.bottom }))
        return;
    // Line the submenu's first item up with the item that opened it.
    if (select_first) {
        MenuPopup& sub = *m_levels.back();
        for (int i = 0; i < int(sub.menu().size()); ++i)
            if (sub.selectable(i)) {
                sub.set_hot(i);
                break;
            }
    }
}

std::pair<int, int> Tracker::hit(Point screen) const
{
    // Deepest level first, because submenus overlap their parents. A point on a popup's border
    // gives its level with item -1.
    for (int l = int(m_levels.size()) - 1; l >= 0; --l) {
        const MenuPopup& p = *m_levels[size_t(l)];
        if (get_window_rect(p.hwnd()).contains(screen))
            return { l, p.item_at(screen) };
    }
    return { -1, -1 };
}

void Tracker::mouse(Message& m)
{
    auto [level, index] = hit(m.pt);
    switch (m.message) {
    case WM_MOUSEMOVE: {
        if (level < 0) {
            // Off every menu: the deepest level loses its highlight unless a submenu hangs from it.
            MenuPopup& last = *m_levels.back();
            // The levels above keep theirs, so the path to an open submenu stays marked.
            last.set_hot(-1);
            return;
        }
        MenuPopup& p = *m_levels[size_t(level)];
        int target = p.selectable(index) ? index : -1;
        if (target != p.hot()) {
            // Submenus of the old item close before the highlight moves. A separator or border
            // counts as no target, so moving there closes them as well.
            close_from(size_t(level) + 1);
            p.set_hot(target);
            // The delay lets the pointer pass over items without opening each submenu. Moving on
            // to a plain item within 400 ms stops the timer, and nothing opens.
            if (target >= 0 && p.menu().items()[size_t(target)].submenu)
                set_timer(p.hwnd(), kSubmenuTimer, kSubmenuDelayMs);
            else
                kill_timer(p.hwnd(), kSubmenuTimer);
        } else if (size_t(level) + 1 < m_levels.size() && target >= 0 && !p.menu().items()[size_t(target)].submenu) {
            close_from(size_t(level) + 1);
        }
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: {
        if (level < 0) {
            dismiss(); // and the press goes no further
            return;
        }
        MenuPopup& p = *m_levels[size_t(level)];
        if (!p.selectable(index))
            return;
        if (index != p.hot()) {
            close_from(size_t(level) + 1);
            p.set_hot(index);
        }
        // Opens only if this is the deepest level, so pressing an item whose submenu is already
        // showing leaves it alone. The pending timer is stopped, or it would close and reopen the
        // submenu.
        if (p.menu().items()[size_t(index)].submenu && size_t(level) + 1 == m_levels.size()) {
            kill_timer(p.hwnd(), kSubmenuTimer);
            open_submenu_of(level, false);
        }
        return;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        if (m.message == WM_RBUTTONUP && !(m_flags & TPM_RIGHTBUTTON))
            return;
        // A release off the items is ignored, so letting go of the button that brought up the menu
        // elsewhere does not dismiss it.
        if (level < 0 || index < 0)
            return;
        const MenuPopup& p = *m_levels[size_t(level)];
        if (!p.selectable(index))
            return;
        const MenuItem& it = p.menu().items()[size_t(index)];
        // Releasing over a disabled item or one with a submenu leaves the menu open.
        if (!it.submenu && it.enabled())
            choose(it.id);
        return;
    }
    default:
        return;
    }
}

void Tracker::key(uint32_t vk)
{
    // Keys act on the deepest level; filter() makes sure that there is one.
    MenuPopup& p = *m_levels.back();
    int n = int(p.menu().size());
    switch (vk) {
    case VK_ESCAPE:
        // Escape goes back one level at a time and ends the menu only at the root.
        if (m_levels.size() > 1)
            close_from(m_levels.size() - 1);
        else
            dismiss();
        return;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
    case VK_F10:
        dismiss();
        return;
    case VK_UP:
    case VK_DOWN: {
        if (n == 0)
            return;
        int dir = vk == VK_DOWN ? 1 : -1;
        // With nothing highlighted, Down starts at -1 and reaches item 0, while Up starts at n and
        // reaches n - 1.
        int start = p.hot() >= 0 ? p.hot() : (dir > 0 ? -1 : n);
        for (int k = 1; k <= n; ++k) {
            // The second modulo keeps the index from going negative: Up from 0 among 5 items gives
            // -1, then 4. Separators are passed over, and n steps cover the full circle.
            int i = ((start + dir * k) % n + n) % n;
            if (p.selectable(i)) {
                p.set_hot(i);
                return;
            }
        }
        return;
    }
    case VK_RIGHT:
        if (p.hot() >= 0 && p.menu().items()[size_t(p.hot())].submenu)
            open_submenu_of(p.level(), true);
        return;
    case VK_LEFT:
        if (m_levels.size() > 1)
            close_from(m_levels.size() - 1);
        return;
    case VK_RETURN: {
        if (p.hot() < 0)
            return;
        const MenuItem& it = p.menu().items()[size_t(p.hot())];
        // A disabled submenu item is refused inside open_submenu_of, and a disabled plain item
        // does nothing, so the menu stays open in both cases.
        if (it.submenu)
            open_submenu_of(p.level(), true);
        else if (it.enabled())
            choose(it.id);
        return;
    }
    default: {
        // A mnemonic ("&X") chooses its item.
        char32_t c = key_to_char(vk, false);
        // The comparison below is byte by byte, so only ASCII characters can match.
        if (!c || c > 0x7F)
            return;
        for (int i = 0; i < n; ++i) {
            const std::string& t = p.menu().items()[size_t(i)].text;
            size_t amp = t.find('&');
            // Only the first ampersand counts: "Save &As" answers to A, while a doubled or
            // trailing one gives no mnemonic.
            if (amp == std::string::npos || amp + 1 >= t.size() || t[amp + 1] == '&')
                continue;
            // The cast matters because std::tolower is undefined for negative char values other
            // than EOF.
            if (std::tolower(static_cast<unsigned char>(t[amp + 1])) != std::tolower(int(c)))
                continue;
            p.set_hot(i);
            // Reusing the Return path means that a mnemonic opens a submenu, chooses an enabled
            // item, or just highlights a disabled one.
            key(VK_RETURN);
            return;
        }
        return;
    }
    }
}

// True means the message is consumed. Mouse and key input is swallowed even when it has no effect;
// the rest, such as the popups' paint and timer messages, passes through.
bool Tracker::filter(Message& m)
{
    if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) {
        if (!m_levels.empty())
            mouse(m);
        return true;
    }
    switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (!m_levels.empty())
            key(uint32_t(m.wparam));
        return true;
    // Swallowed so that the owner does not receive the tail of a keystroke meant for the menu.
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_DEADCHAR:
        return true;
    default:
        return false;
    }
}

std::vector<OpenMenu> Tracker::snapshot() const
{
    std::vector<OpenMenu> out;
    for (const auto& lv : m_levels) {
        OpenMenu om;
        om.hwnd = lv->hwnd();
        om.rect = get_window_rect(lv->hwnd());
        om.highlighted = lv->hot();
        for (size_t i = 0; i < lv->menu().size() && i < lv->item_rects().size(); ++i) {
            const MenuItem& it = lv->menu().items()[i];
            // Item rectangles are moved from client to screen coordinates, matching om.rect.
            om.items.push_back({ it.id, it.text, lv->item_rects()[i].offset(om.rect.top_left()), it.separator(), it.enabled(), it.submenu != nullptr });
        }
        out.push_back(std::move(om));
    }
    return out;
}

} // namespace

Rect place_popup_menu(Size size, Point at, uint32_t flags, Size screen)
{
    return place_menu(size, at, flags, {}, screen);
}

uint32_t track_popup_menu(const Menu& menu, uint32_t flags, int x, int y, Hwnd owner)
{
    // Refused off the UI thread, while another menu is open, or with nothing to show; 0 is also
    // what a dismissed menu returns.
    if (!is_ui_thread() || g_tracker || menu.empty())
        return 0;
    Tracker tracker(flags, owner);
    g_tracker = &tracker;
    Hwnd old_capture = get_capture();
    // Clears g_tracker on every way out, including the early return below. Being declared after
    // the tracker, it runs before the tracker is destroyed.
    struct Done {
        Tracker& t;
        ~Done()
        {
            t.close_from(0);
            g_tracker = nullptr;
        }
    } done { tracker };

    if (tracker.notify() && owner && is_window(owner))
        send_message(owner, WM_ENTERMENULOOP, 1, 0);
    if (!tracker.open(menu, { x, y }, 0, {}))
        return 0;
    if (old_capture)
        release_capture();
    set_capture(tracker.capture_window());
    // The second condition ends the loop if the root popup is destroyed from outside; done() is
    // then false and the result is 0.
    run_loop([&] { return tracker.done() || !is_window(tracker.capture_window()); },
        [&](Message& m) { return tracker.filter(m); }, false);
    uint32_t result = tracker.done() ? tracker.result() : 0;
    tracker.close_from(0);
    // The owner is checked again, because messages handled during the loop may have destroyed it.
    if (tracker.notify() && owner && is_window(owner)) {
        send_message(owner, WM_MENUSELECT, make_long(0, 0xFFFF), 0);
        send_message(owner, WM_EXITMENULOOP, 1, 0);
    }
    // With TPM_RETURNCMD the chosen id is the return value and no WM_COMMAND is posted.
    if (flags & TPM_RETURNCMD)
        return result;
    // Posted, not sent, so the command is handled after this function has returned and its tracker
    // is gone.
    if (result && tracker.notify() && owner && is_window(owner))
        post_message(owner, WM_COMMAND, make_long(result, 0), 0);
    return result ? 1 : 0;
}

void end_menu()
{
    // Only sets the flags; track_popup_menu closes the windows when its loop next tests them.
    // Without an open menu this does nothing.
    if (g_tracker)
        g_tracker->dismiss();
}

std::vector<OpenMenu> open_popup_menus()
{
    return g_tracker ? g_tracker->snapshot() : std::vector<OpenMenu> {};
}

} // namespace plat
