/*
 * Builds dialogs from templates and runs them, modal or modeless. A template comes from the
 * constructor or from a mutex-guarded table; its font gives the base units that turn dialog units
 * into pixels, and each item becomes a window through a bound object, a registered factory or a
 * standard control. Key messages pass through the navigation functions, which move the focus or
 * send WM_COMMAND to the dialog. OK and Cancel lead to end_dialog, which records the result and
 * hides the window; in the modal case do_modal then leaves its loop and destroys it.
 */
#include "platform/controls/dialog.h"

#include "platform/base/codepage.h"
#include "platform/base/control_codes.h"
#include "platform/controls/button.h"
#include "platform/controls/combo.h"
#include "platform/controls/control_class.h"
#include "platform/controls/dialog_templates.h"
#include "platform/controls/edit.h"
#include "platform/controls/msgbox.h"
#include "platform/controls/scrollbar.h"
#include "platform/controls/static_ctl.h"
#include "platform/draw/font.h"
#include "platform/runtime/runtime.h"

#include <algorithm>
#include <mutex>

namespace plat {

// --- Template and factory tables --------------------------------------------------------------------

namespace {

// Process-wide tables; every access to the maps and to seeded happens with the mutex held.
struct Tables {
    std::mutex mutex;
    std::map<int, DialogTemplate> templates;
    std::map<std::string, ControlFactory> factories; // by lower-cased class name
    bool seeded { false };
};

// Built on first use, so registrations made during static initialisation find the tables ready.
Tables& tables()
{
    static Tables t;
    return t;
}

// Call with the mutex held. Both template functions seed before they touch the map, so a later
// register_dialog_template replaces an engine template and is not overwritten by it.
void seed(Tables& t)
{
    if (t.seeded)
        return;
    t.seeded = true;
    for (auto& [id, tpl] : engine_dialog_templates())
        t.templates.emplace(id, tpl);
}

template <class Control>
std::unique_ptr<Window> make_standard(Hwnd dlg, const DialogItem& item, Rect px)
{
    auto c = std::make_unique<Control>();
    // These two controls' create takes no text, so the item's text is dropped for them.
    if constexpr (std::is_same_v<Control, ComboBox> || std::is_same_v<Control, ScrollBar>) {
        if (!c->create(dlg, px, item.style, item.id, item.ex_style))
            return nullptr;
    } else {
        if (!c->create(dlg, px, item.style, item.id, item.text, item.ex_style))
            return nullptr;
    }
    return c;
}

// The standard controls: the class a bound object is created with, and how to make one.
struct Standard {
    const char* name;
    void (*register_class)();
    std::unique_ptr<Window> (*make)(Hwnd, const DialogItem&, Rect);
};
// Button must stay first: the search for the default push button compares against entry 0.
const Standard kStandard[] = {
    { Button::kClassName, &Button::register_class, &make_standard<Button> },
    { Edit::kClassName, &Edit::register_class, &make_standard<Edit> },
    { ComboBox::kClassName, &ComboBox::register_class, &make_standard<ComboBox> },
    { ScrollBar::kClassName, &ScrollBar::register_class, &make_standard<ScrollBar> },
    { Static::kClassName, &Static::register_class, &make_standard<Static> },
};

const Standard* standard_of(std::string_view class_name)
{
    for (const Standard& s : kStandard)
        if (iequals_ascii(s.name, class_name))
            return &s;
    return nullptr;
}

} // namespace

void register_dialog_template(int id, DialogTemplate tpl)
{
    Tables& t = tables();
    std::lock_guard lock(t.mutex);
    seed(t);
    t.templates.insert_or_assign(id, std::move(tpl));
}

// Answers a copy, so the caller can use the template after the lock is released, even if the id is
// registered anew.
std::optional<DialogTemplate> find_dialog_template(int id)
{
    Tables& t = tables();
    std::lock_guard lock(t.mutex);
    seed(t);
    auto it = t.templates.find(id);
    if (it == t.templates.end())
        return std::nullopt;
    return it->second;
}

// The name is lower-cased here and in find_factory, so lookup ignores ASCII case; a second
// registration for a class replaces the first.
void register_control_factory(std::string class_name, ControlFactory factory)
{
    Tables& t = tables();
    std::lock_guard lock(t.mutex);
    t.factories[ascii_lower(class_name)] = std::move(factory);
}

namespace {
// The factory is copied out and runs after the lock is gone. It may therefore register or look up
// templates and factories itself, which would deadlock on this non-recursive mutex otherwise. An
// empty function means none is registered.
ControlFactory find_factory(std::string_view class_name)
{
    Tables& t = tables();
    std::lock_guard lock(t.mutex);
    auto it = t.factories.find(ascii_lower(class_name));
    return it == t.factories.end() ? ControlFactory {} : it->second;
}
}

// --- Units ------------------------------------------------------------------------------------------

Size dialog_base_units(const FontRef& font)
{
    FontRef f = font ? font : default_gui_font();
    // The classic dialog face at 8 points has well-known units; its stand-in face is wider and
    // would make every such dialog a seventh larger.
    std::string face = ascii_lower(f->face());
    if ((face == "ms sans serif" || face == "microsoft sans serif" || face == "ms shell dlg") && f->height() == 13)
        return { 6, 13 };
    // The Song face's Latin letters are half an em wide, and the system rounds that half up: 6 at
    // 9 points, 7 at 10, 8 at 12. The stand-in face's small bitmaps round 6.5 down, which would make
    // every 10-point dialog a seventh narrower than its layout (buttons placed past the right edge).
    if (face == "宋体" || face == "simsun" || face == "新宋体" || face == "nsimsun")
        return { std::max(1, (f->height() + 1) / 2), std::max(1, f->height()) };
    // Dividing the width of 52 letters by 26 gives twice the average, and adding 1 before halving
    // rounds it: 338 pixels give 13, then 7.
    int avg = (f->measure("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
    return { std::max(1, avg), std::max(1, f->height()) };
}

// Horizontal units are quarters of the base width, vertical ones eighths of the base height, with
// halves rounded away from zero. With a 6 x 13 base, x = 7 is 10.5 and becomes 11, and x = -7
// becomes -11. The size is scaled on its own and then added to the position, so equal cx always
// give equal pixel widths.
Rect dialog_units_to_pixels(Size base, int x, int y, int cx, int cy)
{
    auto mul_div = [](long v, long num, long den) { return int(v >= 0 ? (v * num + den / 2) / den : -((-v * num + den / 2) / den)); };
    int px = mul_div(x, base.cx, 4);
    int py = mul_div(y, base.cy, 8);
    return { px, py, px + mul_div(cx, base.cx, 4), py + mul_div(cy, base.cy, 8) };
}

FontRef dialog_font(const DialogTemplate& tpl)
{
    if (tpl.font_face.empty() || tpl.font_points <= 0)
        return default_gui_font();
    // Points at 96 dots per inch, as a character (em) height.
    int em = (std::min(tpl.font_points, 400) * 96 + 36) / 72;
    return Font::create(tpl.font_face, -em);
}

// --- Navigation -------------------------------------------------------------------------------------

namespace {

// A control's own state counts, not its dialog's: a dialog being created is still hidden.
bool usable(Hwnd h) { return (get_style(h) & WS_VISIBLE) && is_window_enabled(h); }

// The dialog's controls in tab order; a WS_EX_CONTROLPARENT child lends its own controls instead.
void collect_controls(Hwnd parent, std::vector<Hwnd>& out, int depth = 0)
{
    // A hidden or disabled container drops out with everything in it, while an ordinary control is
    // listed whatever its state, so callers must test usable themselves. Beyond 8 levels a
    // container is listed as a control of its own.
    for (Hwnd c : get_children(parent)) {
        if ((get_ex_style(c) & WS_EX_CONTROLPARENT) && depth < 8) {
            if (usable(c))
                collect_controls(c, out, depth + 1);
            continue;
        }
        out.push_back(c);
    }
}

// The control of the dialog that holds (or is) h.
Hwnd control_of(Hwnd dlg, Hwnd h, const std::vector<Hwnd>& list)
{
    // Climbs the parents until one is in the list, so an inner window, such as a combo box's edit,
    // counts as its control. Reaching a non-child window other than dlg ends the search.
    while (h && h != dlg) {
        if (std::find(list.begin(), list.end(), h) != list.end())
            return h;
        h = get_parent(h);
        if (h && !(get_style(h) & WS_CHILD) && h != dlg)
            return kNoWindow;
    }
    return kNoWindow;
}

// The window that really has the focus is queried afterwards, because a control may hand the focus
// on to an inner window. If it accepts a selection, all its text is selected, so typing replaces
// it.
void set_dialog_focus(Hwnd control)
{
    set_focus(control);
    Hwnd f = get_focus();
    if (f && (send_message(f, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
        send_message(f, EM_SETSEL, 0, -1);
}

} // namespace

// With no current control the search starts just outside the list, at -1 or n, so the first step
// lands on the first or last entry. The double modulo wraps both ways: with 4 controls, going back
// from 0 gives (-1 % 4 + 4) % 4 = 3. The current control is tried last; if no tab stop is usable
// it is answered anyway, or kNoWindow if there is none.
Hwnd next_dlg_tab_item(Hwnd dlg, Hwnd control, bool previous)
{
    std::vector<Hwnd> list;
    collect_controls(dlg, list);
    int n = int(list.size());
    if (n == 0)
        return kNoWindow;
    Hwnd cur = control_of(dlg, control, list);
    int idx = cur ? int(std::find(list.begin(), list.end(), cur) - list.begin()) : (previous ? n : -1);
    for (int k = 1; k <= n; ++k) {
        int i = ((previous ? idx - k : idx + k) % n + n) % n;
        Hwnd h = list[size_t(i)];
        if ((get_style(h) & WS_TABSTOP) && usable(h))
            return h;
    }
    return cur;
}

// A group runs from the nearest WS_GROUP control at or before the current one up to the next
// WS_GROUP. With the style on entries 2 and 5, and 4 current, g0 is 2 and g1 is 5, so stepping
// forward wraps to 2. The current control is answered when no other in the group is usable.
Hwnd next_dlg_group_item(Hwnd dlg, Hwnd control, bool previous)
{
    std::vector<Hwnd> list;
    collect_controls(dlg, list);
    Hwnd cur = control_of(dlg, control, list);
    if (!cur)
        return kNoWindow;
    int n = int(list.size());
    int idx = int(std::find(list.begin(), list.end(), cur) - list.begin());
    int g0 = idx;
    while (g0 > 0 && !(get_style(list[size_t(g0)]) & WS_GROUP))
        --g0;
    int g1 = idx + 1;
    while (g1 < n && !(get_style(list[size_t(g1)]) & WS_GROUP))
        ++g1;
    int size = g1 - g0;
    for (int k = 1; k < size; ++k) {
        int i = g0 + (((idx - g0) + (previous ? -k : k)) % size + size) % size;
        if (usable(list[size_t(i)]))
            return list[size_t(i)];
    }
    return cur;
}

// True means the message is used up, either as navigation or by being dispatched at the end; the
// caller must not dispatch it again.
bool is_dialog_message(Hwnd dlg, Message& msg)
{
    if (!dlg || !(msg.hwnd == dlg || is_child(dlg, msg.hwnd)))
        return false;
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST)
        return false;
    // The focused control says which keys it wants for itself. A break out of the switch below
    // hands the key to it through the normal dispatch.
    intptr_t code = send_message(msg.hwnd, WM_GETDLGCODE, msg.wparam, intptr_t(&msg));
    if (msg.message == WM_KEYDOWN && !(code & DLGC_WANTMESSAGE)) {
        bool shift = get_key_state(VK_SHIFT) < 0;
        switch (msg.wparam) {
        case VK_TAB:
            if (code & DLGC_WANTTAB)
                break;
            if (Hwnd next = next_dlg_tab_item(dlg, msg.hwnd, shift))
                set_dialog_focus(next);
            return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (code & DLGC_WANTARROWS)
                break;
            bool back = msg.wparam == VK_LEFT || msg.wparam == VK_UP;
            Hwnd next = next_dlg_group_item(dlg, msg.hwnd, back);
            if (next && next != msg.hwnd) {
                set_dialog_focus(next);
                // Moving onto a radio button also clicks it, so the choice follows the arrow keys.
                if (send_message(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
                    send_message(next, BM_CLICK, 0, 0);
            }
            return true;
        }
        case VK_RETURN: {
            Hwnd button = kNoWindow;
            int id = 0;
            // On a push button, Enter presses that button instead of the dialog's default one.
            if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
                std::vector<Hwnd> list;
                collect_controls(dlg, list);
                button = control_of(dlg, msg.hwnd, list);
                id = get_dlg_ctrl_id(button);
            } else {
                // Without DC_HASDEFID in the high word the dialog names no default, and IDOK is
                // taken.
                intptr_t def = send_message(dlg, DM_GETDEFID, 0, 0);
                id = hi_word(uintptr_t(def)) == DC_HASDEFID ? int(lo_word(uintptr_t(def))) : IDOK;
                button = get_dlg_item(dlg, id);
            }
            // A disabled button swallows Enter, but a missing one does not: the command still goes
            // out with a null handle. Esc below works the same way.
            if (button && !is_window_enabled(button))
                return true;
            send_message(dlg, WM_COMMAND, make_long(uint32_t(id), 0), intptr_t(button));
            return true;
        }
        case VK_ESCAPE: {
            Hwnd cancel = get_dlg_item(dlg, IDCANCEL);
            if (cancel && !is_window_enabled(cancel))
                return true;
            send_message(dlg, WM_COMMAND, make_long(IDCANCEL, 0), intptr_t(cancel));
            return true;
        }
        default:
            break;
        }
    }
    translate_message(msg);
    dispatch_message(msg);
    return true;
}

// --- Dialog -----------------------------------------------------------------------------------------

Dialog::Dialog(DialogTemplate tpl)
    : m_template(std::move(tpl))
    , m_have_template(true)
{
}

// The id is looked up when the window is created, so a template registered in between still
// counts.
Dialog::Dialog(int template_id)
    : m_template_id(template_id)
{
}

Dialog::~Dialog()
{
    // The controls the dialog made are members: the windows go while the objects are all here.
    destroy_window();
    m_owned.clear();
}

// Bindings are read while the controls are being made, so bind before creating the dialog. A
// second binding for an id replaces the first.
void Dialog::bind_control(int id, Window& control) { m_bound[id] = &control; }

// Null for an unknown id and also for an item that got just a plain child window, which has no
// object.
Window* Dialog::control(int id) const
{
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second.get();
}

// m_base is measured from the dialog's font during creation, so call this after that.
Rect Dialog::map_dialog_rect(int x, int y, int cx, int cy) const
{
    return dialog_units_to_pixels(m_base, x, y, cx, cy);
}

// Tries a bound object, then a registered factory, then the standard control, so a factory can
// take over a standard class name. Bound objects stay with their owner; made ones go into m_owned.
// The plain window of last resort answers null, and the caller finds it by id.
Window* Dialog::make_control(const DialogItem& item, Rect px)
{
    Hwnd self = hwnd();
    const Standard* std_ctl = standard_of(item.class_name);
    // A bound object deleted before the dialog was made leaves the item to the standard control.
    auto it = m_bound.find(item.id);
    Window* bound = it == m_bound.end() ? nullptr : it->second.get();
    if (bound) {
        // A bound object's window is made without the control's own create, so the class is
        // registered here first.
        if (std_ctl)
            std_ctl->register_class();
        std::string class_name = std_ctl ? std_ctl->name : item.class_name;
        return create_child_control(bound, class_name, self, px, item.style, item.id, item.text, item.ex_style)
            ? bound
            : nullptr;
    }
    std::unique_ptr<Window> made;
    if (ControlFactory f = find_factory(item.class_name))
        made = f(self, item, px);
    else if (std_ctl)
        made = std_ctl->make(self, item, px);
    if (made && made->hwnd()) {
        Window* w = made.get();
        m_owned.push_back(std::move(made));
        return w;
    }
    if (!made) {
        // An unknown class: a plain child window keeps the item's place and id.
        std::string class_name = find_class(item.class_name) ? item.class_name : "Window";
        create_child_control(nullptr, class_name, self, px, item.style, item.id, item.text, item.ex_style);
    }
    return nullptr;
}

Hwnd Dialog::first_tab_stop() const
{
    return next_dlg_tab_item(hwnd(), kNoWindow, false);
}

bool Dialog::create_window_and_controls(Hwnd parent, bool modal)
{
    if (hwnd())
        return false;
    if (!m_have_template) {
        auto tpl = m_template_id ? find_dialog_template(m_template_id) : std::nullopt;
        if (!tpl)
            return false;
        m_template = std::move(*tpl);
        m_have_template = true;
    }
    const DialogTemplate& t = m_template;
    m_font = dialog_font(t);
    m_base = dialog_base_units(m_font);
    // The end flag and default button are reset because the object may be created again once its
    // window is gone.
    m_ended = false;
    m_def_id = IDOK;

    // The window stays hidden until its controls exist and WM_INITDIALOG has run; the template's
    // own flag is tested again below.
    uint32_t style = t.style & ~WS_VISIBLE;
    if (modal || !parent)
        style = (style & ~WS_CHILD) | WS_POPUP;
    Rect px = map_dialog_rect(t.x, t.y, t.cx, t.cy);
    Rect rect = px;
    // A child keeps coordinates relative to its parent; a popup needs screen coordinates, so the
    // parent's client origin is added. DS_CENTER ignores the template's position: a 300-pixel
    // dialog over an 800-pixel window starts 250 from its left edge.
    if (!(style & WS_CHILD)) {
        Point origin = parent ? client_to_screen(parent, { 0, 0 }) : Point {};
        rect = px.offset(origin);
        if (t.style & DS_CENTER) {
            Rect around = parent ? get_window_rect(get_top_level(parent)) : Rect { 0, 0, screen_size().cx, screen_size().cy };
            int x = around.left + (around.width() - px.width()) / 2;
            int y = around.top + (around.height() - px.height()) / 2;
            rect = Rect::from_xywh(x, y, px.width(), px.height());
        }
    }
    CreateParams p(m_kind.value_or(t.kind));
    p.class_name = kClassName;
    p.handler = this;
    p.parent = parent;
    p.style = style;
    p.ex_style = t.ex_style;
    // A pane (a child dialog made as a control) lends its controls to its parent dialog's tab order.
    if ((t.style & DS_CONTROL) && (style & WS_CHILD))
        p.ex_style |= WS_EX_CONTROLPARENT;
    p.role = t.role;
    p.rect = rect;
    p.text = t.caption;
    Hwnd self = create_window(p);
    if (!self)
        return false;
    set_font(self, m_font, false);

    for (const DialogItem& item : t.items) {
        Rect ip = map_dialog_rect(item.x, item.y, item.cx, item.cy);
        Window* w = make_control(item, ip);
        // Code run while a control is created may destroy the dialog; going on would use a dead
        // window.
        if (!is_window(self))
            return false;
        m_controls[item.id] = w;
        // An item without an object still has a window, found by its id, that needs the font.
        Hwnd ch = w ? w->hwnd() : get_dlg_item(self, item.id);
        if (ch)
            set_font(ch, m_font, false);
        if (standard_of(item.class_name) == &kStandard[0] && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            m_def_id = item.id;
    }

    Hwnd first = first_tab_stop();
    // A non-zero answer asks for the default focus. The handler may destroy the dialog or the
    // first control or call end_dialog, hence the checks that follow.
    bool focus_first = send_message(self, WM_INITDIALOG, first, 0) != 0;
    if (!is_window(self))
        return false;
    // A modal dialog is shown by do_modal, after its owner is disabled.
    if (!modal && (t.style & WS_VISIBLE) && !m_ended) {
        show_window(self, (style & WS_CHILD) ? SW_SHOW : SW_SHOWNORMAL);
        if (focus_first && first && is_window(first))
            set_dialog_focus(first);
    }
    return true;
}

bool Dialog::create(Hwnd parent)
{
    m_modal = false;
    return create_window_and_controls(parent, false);
}

// Answers the result given to end_dialog, or -1 when creation fails or the loop stops without that
// call.
int Dialog::do_modal(Hwnd owner)
{
    Hwnd top = owner ? get_top_level(owner) : kNoWindow;
    m_modal = true;
    m_result = -1;
    if (!create_window_and_controls(top ? top : owner, true)) {
        m_modal = false;
        destroy_window();
        return -1;
    }
    Hwnd self = hwnd();
    set_window_modal(self, true);
    // An owner that is already disabled is left alone and not remembered, so a nested dialog does
    // not re-enable what someone else disabled.
    if (top && is_window_enabled(top)) {
        enable_window(top, false);
        m_disabled_owner = top;
    }
    // Whatever ends the loop (the dialog, a quit, a test's LoopStuck), the owner comes back.
    struct Finish {
        Dialog& d;
        Hwnd top;
        ~Finish()
        {
            // The owner is enabled before the dialog's window goes, since a disabled window could
            // not take the activation back.
            if (d.m_disabled_owner && is_window(d.m_disabled_owner))
                enable_window(d.m_disabled_owner, true);
            d.m_disabled_owner = kNoWindow;
            if (Hwnd self = d.hwnd())
                set_window_modal(self, false);
            d.destroy_window();
            d.m_modal = false;
            if (top && is_window(top) && is_window_visible(top))
                set_active_window(top);
        }
    } finish { *this, top };
    bool ended_by_dialog = m_ended;
    // If WM_INITDIALOG already ended the dialog, it is neither shown nor run, and its result is
    // answered at once.
    if (!m_ended) {
        show_window(self, SW_SHOWNORMAL);
        run_loop([&] { return m_ended || !is_window(self); });
        ended_by_dialog = m_ended;
    }
    return ended_by_dialog ? m_result : -1;
}

// Hides the window but does not destroy it, so it is usable from the dialog's own message
// handlers. The modal loop sees m_ended and cleans up; a modeless dialog stays hidden until
// something destroys it. The owner is enabled before the hiding, and forgetting it keeps
// do_modal's cleanup from enabling it twice.
void Dialog::end_dialog(int result)
{
    m_result = result;
    m_ended = true;
    Hwnd self = hwnd();
    if (m_modal && m_disabled_owner && is_window(m_disabled_owner)) {
        enable_window(m_disabled_owner, true);
        m_disabled_owner = kNoWindow;
    }
    if (self)
        show_window(self, SW_HIDE);
}

void Dialog::on_ok() { end_dialog(IDOK); }
void Dialog::on_cancel() { end_dialog(IDCANCEL); }

// Prefers the control that last had the focus, and restores it without selecting its text; the
// first tab stop is the fallback.
void Dialog::take_focus()
{
    Hwnd self = hwnd();
    Hwnd last = get_last_focus(self);
    if (last && usable(last)) {
        set_focus(last);
        return;
    }
    if (Hwnd first = first_tab_stop(); first && usable(first)) {
        set_dialog_focus(first);
        return;
    }
    // No control of a modal dialog takes the keys: the dialog does, so that Enter and Esc still
    // reach its navigation (keys with no focus window arrive as system keys, which it leaves alone).
    if (m_modal)
        set_focus(self);
}

bool Dialog::pre_translate_message(Message& msg)
{
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST)
        return false;
    return is_dialog_message(hwnd(), msg);
}

intptr_t Dialog::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    Hwnd self = hwnd();
    switch (msg) {
    case WM_INITDIALOG:
        return on_init_dialog() ? 1 : 0;
    case WM_COMMAND:
        // Other notifications can carry the same ids, so the code is checked too; the 0 that
        // keyboard navigation sends equals BN_CLICKED.
        if (hi_word(wp) == BN_CLICKED) {
            if (lo_word(wp) == IDOK) {
                on_ok();
                return 0;
            }
            if (lo_word(wp) == IDCANCEL) {
                on_cancel();
                return 0;
            }
        }
        break;
    case WM_CLOSE:
        // Closing takes the same path as the Cancel button, so on_cancel decides what happens and
        // the window is not destroyed here.
        send_message(self, WM_COMMAND, make_long(IDCANCEL, BN_CLICKED), 0);
        return 0;
    case DM_GETDEFID:
        return intptr_t(make_long(uint32_t(m_def_id), DC_HASDEFID));
    case DM_SETDEFID:
        m_def_id = int(wp);
        return 1;
    case WM_ACTIVATE:
        if (lo_word(wp) != WA_INACTIVE) {
            Hwnd f = get_focus();
            // Focus already inside the dialog is left where it is.
            if (!(f == self || is_child(self, f)))
                take_focus();
        }
        return 0;
    case WM_SETFOCUS: {
        // The focus came back to the dialog itself: hand it on, but not to the control that just
        // lost it (it is being hidden, disabled or destroyed).
        Hwnd leaving = Hwnd(wp);
        bool from_inside = leaving && is_child(self, leaving);
        Hwnd last = get_last_focus(self);
        if (!from_inside && last && usable(last)) {
            set_focus(last);
            return 0;
        }
        // Coming from a control inside, the search goes on from that control in tab order;
        // otherwise it starts at the first tab stop. Children of the leaving control are refused,
        // as they go away with it.
        Hwnd next = next_dlg_tab_item(self, from_inside ? leaving : kNoWindow, false);
        if (next && next != leaving && !(from_inside && is_child(leaving, next)) && usable(next))
            set_dialog_focus(next);
        return 0;
    }
    default:
        break;
    }
    return Window::window_proc(msg, wp, lp);
}

} // namespace plat
