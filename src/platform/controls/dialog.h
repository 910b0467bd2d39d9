#pragma once
// Dialogs built from templates given as data: size and place in dialog units, style, caption,
// font, and controls with ids. A dialog runs modeless (a child pane or a popup) or modal (its own
// message loop, the owner disabled until it ends).
//
// - Creation makes the window hidden, creates every control in template order (which is the tab
//   order), gives them the dialog's font, then sends WM_INITDIALOG (on_init_dialog), and shows the
//   dialog afterwards when the template says WS_VISIBLE.
// - Keyboard navigation (is_dialog_message) works as the window system's: Tab and Shift+Tab over
//   the WS_TABSTOP controls, arrow keys within a group (a radio button reached so is clicked), Enter
//   clicks the focused push button or else the default button (IDOK unless DM_SETDEFID or a
//   BS_DEFPUSHBUTTON says otherwise), Esc sends IDCANCEL, and a control's WM_GETDLGCODE answer
//   keeps the keys it wants. Other key messages are translated and dispatched to the control.
// - A child dialog whose template has DS_CONTROL (a pane) gets WS_EX_CONTROLPARENT: its controls
//   take their places in its parent dialog's tab order.
// - A dialog taking the focus passes it to the control that had it last, or to its first tab stop.
// - IDOK and IDCANCEL commands call on_ok and on_cancel, which end the dialog; ending a modeless
//   dialog hides it.
#include "platform/base/control_codes.h"
#include "platform/base/geometry.h"
#include "platform/base/window_kinds.h"
#include "platform/runtime/window.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

class Font;
using FontRef = std::shared_ptr<const Font>;
struct Message;

struct DialogItem {
    std::string class_name; // "Button", "Edit", "ComboBox", "ScrollBar", "Static", or a factory's name
    std::string text;
    int id { 0 };
    int x { 0 };            // dialog units
    int y { 0 };
    int cx { 0 };
    int cy { 0 };
    uint32_t style { 0 };
    uint32_t ex_style { 0 };
};

// A template names the kind of the windows made from it (platform/base/window_kinds.h): a popup's
// kind, or WindowKind::child() for a template of child dialogs. There is no default.
struct DialogTemplate {
    explicit DialogTemplate(WindowKind k) : kind(k) { }

    uint32_t style { 0 };
    uint32_t ex_style { 0 };
    int x { 0 };            // dialog units; a popup's place is relative to its owner's client area
    int y { 0 };
    int cx { 0 };
    int cy { 0 };
    std::string caption;
    std::string font_face;  // empty: the default GUI font
    int font_points { 0 };
    std::vector<DialogItem> items;
    WindowRole role { WindowRole::Dialog }; // a popup's role on a desktop
    WindowKind kind;        // a popup's kind (platform/base/window_kinds.h)
};

// The program's dialog templates by resource id. The table starts with the templates the engine
// uses (129, 130, 135, 137); others are added by whoever owns them.
void register_dialog_template(int id, DialogTemplate tpl);
std::optional<DialogTemplate> find_dialog_template(int id);

// Makes the control object and window of a template item whose class is not a standard control
// (the page view, for example). The dialog keeps the object.
using ControlFactory = std::function<std::unique_ptr<Window>(Hwnd dialog, const DialogItem& item, Rect pixels)>;
void register_control_factory(std::string class_name, ControlFactory factory);

// The font's dialog base units (average character width, character height) and the conversion.
Size dialog_base_units(const FontRef& font);
Rect dialog_units_to_pixels(Size base, int x, int y, int cx, int cy);
// The font a template asks for.
FontRef dialog_font(const DialogTemplate& tpl);

// Dialog navigation for key messages aimed at dlg or one of its controls. True when the message
// was handled (navigation, or translated and dispatched to the control).
bool is_dialog_message(Hwnd dlg, Message& msg);
// The next (or previous) visible, enabled WS_TABSTOP control after `control`, wrapping around.
Hwnd next_dlg_tab_item(Hwnd dlg, Hwnd control, bool previous);
// The next (or previous) visible, enabled control of `control`'s group, wrapping within it.
Hwnd next_dlg_group_item(Hwnd dlg, Hwnd control, bool previous);

class Dialog : public Window {
public:
    Dialog() = default;
    explicit Dialog(DialogTemplate tpl);
    explicit Dialog(int template_id);
    ~Dialog() override;

    // Modeless: creates the dialog as a child of parent, or as a popup it owns, as the template's
    // style says. False when there is no template or the window cannot be made.
    bool create(Hwnd parent);
    // Modal: runs until end_dialog and returns its result; -1 when the dialog cannot be created or
    // the loop ends without it (quit, or the window destroyed).
    int do_modal(Hwnd owner);
    void end_dialog(int result);
    bool is_modal() const { return m_modal; }
    bool ended() const { return m_ended; }
    int result() const { return m_result; }

    // Gives a template item's window this object as its handler (a member control that derives
    // from the standard control of the item's class). Call before create.
    void bind_control(int id, Window& control);
    // The object behind an item's window: a bound one or one the dialog made; null for none, and
    // for a bound object that has been deleted since.
    Window* control(int id) const;

    const DialogTemplate& dialog_template() const { return m_template; }
    // The kind of window this dialog is when it is a popup, where it is not the template's (one
    // template serves several windows). Call before create.
    void set_kind(WindowKind kind) { m_kind = kind; }
    Size base_units() const { return m_base; }
    // Dialog units to pixels with this dialog's font.
    Rect map_dialog_rect(int x, int y, int cx, int cy) const;

    // Hooks. on_init_dialog runs during creation, with the controls made; returning true gives the
    // focus to the first tab stop.
    virtual bool on_init_dialog() { return true; }
    virtual void on_ok();
    virtual void on_cancel();

    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
    // Key messages of the dialog and its controls go through dialog navigation.
    bool pre_translate_message(Message& msg) override;

    static constexpr const char* kClassName = "Dialog";

protected:
    void set_template(DialogTemplate tpl) { m_template = std::move(tpl); m_have_template = true; }

private:
    bool create_window_and_controls(Hwnd parent, bool modal);
    Window* make_control(const DialogItem& item, Rect px);
    Hwnd first_tab_stop() const;
    void take_focus();

    DialogTemplate m_template { WindowKind::child() }; // none until set or found
    bool m_have_template { false };
    int m_template_id { 0 };
    std::optional<WindowKind> m_kind;
    std::map<int, WindowRef<Window>> m_bound;
    std::vector<std::unique_ptr<Window>> m_owned;
    std::map<int, WindowRef<Window>> m_controls;
    FontRef m_font;
    Size m_base { 6, 13 };
    int m_def_id { 1 };
    bool m_modal { false };
    bool m_ended { false };
    int m_result { 0 };
    Hwnd m_disabled_owner { 0 };
};

} // namespace plat
