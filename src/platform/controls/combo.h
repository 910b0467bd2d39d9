#pragma once
// The drop-down combo box (CBS_DROPDOWN): a real child edit window, a drop button, and a list
// that drops as a popup window of its own, so it may reach beyond its parent (the frame pictures
// are 800 x 600). The creation rectangle's height includes the opened list: the box keeps the
// height of its field and the rest is the list's.
//
// Notification orders (the question scripts read the selection in CBN_SELCHANGE):
// - choosing with the mouse: CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE; hovering over the open list
//   only highlights;
// - Up / Down while closed: CBN_SELENDOK, then CBN_SELCHANGE;
// - Up / Down while open: one CBN_SELCHANGE for each change; Enter then closes with CBN_SELENDOK,
//   CBN_CLOSEUP, and Esc with CBN_SELENDCANCEL, CBN_CLOSEUP;
// - typing: CBN_EDITUPDATE, CBN_EDITCHANGE;
// - a press outside the open list closes it (CBN_SELENDCANCEL, CBN_CLOSEUP) and goes no further;
// - CB_SETCURSEL and WM_SETTEXT notify nothing.
// In every case the current selection is already the new one when CBN_SELCHANGE arrives; the
// edit shows the item's text right after it.
#include "platform/base/geometry.h"
#include "platform/controls/edit.h"
#include "platform/runtime/window.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class DC;

class ComboBox : public Window {
public:
    ComboBox();
    ~ComboBox() override;

    Hwnd create(Hwnd parent, Rect rect, uint32_t style, int id, uint32_t ex_style = 0);

    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;

    // The parts, for setting their font and for tests.
    Hwnd edit_hwnd() const { return m_edit.hwnd(); }
    Hwnd list_hwnd() const;
    bool dropped() const { return m_dropped; }
    int cur_sel() const { return m_cur; }
    int count() const { return int(m_items.size()); }
    std::string item_text(int index) const;
    // The highlighted entry of the open list.
    int highlighted() const { return m_hot; }
    // Screen rectangles: the open list, and one entry of it (empty when not shown).
    Rect list_rect() const;
    Rect item_rect(int index) const;
    int item_height() const;

    static constexpr const char* kClassName = "ComboBox";
    static constexpr const char* kListClassName = "ComboLBox";
    static constexpr int kEditId = 1001;
    static void register_class();

private:
    class List;
    friend class List;
    struct Item {
        std::string text;
        uintptr_t data { 0 };
    };

    int field_height() const;
    Rect button_rect() const;
    void layout_parts();
    void notify(uint32_t code);
    void set_edit_text(const std::string& text);
    void show_selection_in_edit();
    void drop();
    void close_up(bool ok);
    void choose(int index);
    void move_selection(int delta, bool page);
    int visible_items() const;
    bool list_needs_scroll() const;
    void ensure_visible(int index);
    void set_hot(int index);
    int item_at(Point screen) const;
    void mouse(uint32_t msg, Point screen);
    void key(uint32_t vk, bool alt);
    void paint(DC& dc);
    void paint_list(DC& dc);
    int find(std::string_view text, int start, bool exact) const;

    Edit m_edit;
    std::unique_ptr<List> m_list;
    std::vector<Item> m_items;
    int m_cur { -1 };
    int m_hot { -1 };
    int m_top { 0 };              // first entry shown in the open list
    int m_drop_height { 100 };    // from the creation rectangle
    bool m_dropped { false };
    bool m_button_down { false };  // the press that opened the list is still held
    bool m_sel_moved { false };    // the highlight moved while the list was open
    bool m_setting_text { false }; // our own change of the edit text: no edit notifications
};

} // namespace plat
