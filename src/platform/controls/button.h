#pragma once
// The button control: push buttons (plain, default, owner-drawn), check boxes, radio buttons and
// group boxes, told apart by the type bits of the style (read at every use, so a class that changes
// them, as the picture button does, is followed at once).
//
// Rules the program depends on:
// - a press captures the mouse and shows the button pushed; moving off and on again follows; a
//   release inside gives one BN_CLICKED, a release outside gives nothing;
// - an auto check box toggles, and an auto radio button checks itself and unchecks the other auto
//   radio buttons of its group (the siblings up to the next WS_GROUP), all before BN_CLICKED;
// - BM_SETCHECK only sets the state: no notification, no effect on the group;
// - an owner-drawn button asks its parent to draw (WM_DRAWITEM) on every change of its pushed,
//   focus or enable state, with ODS_SELECTED, ODS_FOCUS and ODS_DISABLED;
// - Space pushes the focused button and its release clicks it;
// - a double click on an owner-drawn button or a plain radio button (or one with BS_NOTIFY) gives
//   BN_DOUBLECLICKED; on other buttons it is a second press.
#include "platform/base/geometry.h"
#include "platform/runtime/window.h"

#include <string_view>
#include <vector>

namespace plat {

class DC;

class Button : public Window {
public:
    // Creates the control as a child of parent (rect in the parent's client coordinates).
    Hwnd create(Hwnd parent, Rect rect, uint32_t style, int id, std::string_view text = {}, uint32_t ex_style = 0);

    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;

    uint32_t type() const;
    int check() const { return m_check; }
    bool pushed() const { return m_pushed; }

    static constexpr const char* kClassName = "Button";
    static void register_class();

protected:
    // The face of a button that is not owner-drawn.
    virtual void paint(DC& dc);

private:
    void set_pushed(bool pushed);
    void click_released();
    void redraw(uint32_t action);
    void notify(uint32_t code);
    void check_group_siblings();
    bool is_checkable() const;

    int m_check { 0 };
    bool m_pushed { false };
    bool m_tracking { false };     // the mouse is captured after a press
    bool m_space_down { false };
    bool m_focused { false };
    uint32_t m_draw_action { 0 };  // what the next owner-draw request reports
};

} // namespace plat
